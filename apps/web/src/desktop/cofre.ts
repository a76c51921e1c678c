import * as z from 'zod/mini';
import { chamar } from './comandos';
import { dentroDoShell } from './shell';

// Where the remembered refresh token lives: the system's credential store inside
// the shell, this tab's session storage in a browser. None of these ever rejects.

const CHAVE_NO_NAVEGADOR = 'vorlane_refresh_token';

function sessaoDoNavegador(): Storage | null {
  try {
    return window.sessionStorage;
  } catch {
    return null;
  }
}

export const cofre = {
  async disponivel(): Promise<boolean> {
    if (!dentroDoShell()) return false;
    return chamar('secure_session_available', z.boolean()).catch(() => false);
  },

  async ler(): Promise<string | null> {
    if (dentroDoShell()) {
      return chamar('secure_session_get', z.nullable(z.string())).catch(() => null);
    }
    try {
      return sessaoDoNavegador()?.getItem(CHAVE_NO_NAVEGADOR) ?? null;
    } catch {
      return null;
    }
  },

  async gravar(valor: string): Promise<boolean> {
    if (dentroDoShell()) {
      return chamar('secure_session_set', z.boolean(), { valor }).catch(() => false);
    }
    try {
      sessaoDoNavegador()?.setItem(CHAVE_NO_NAVEGADOR, valor);
    } catch {
      // storage refused: the token lives in memory only
    }
    return false;
  },

  async limpar(): Promise<void> {
    if (dentroDoShell()) {
      await chamar('secure_session_clear', z.unknown()).catch(() => undefined);
      return;
    }
    try {
      sessaoDoNavegador()?.removeItem(CHAVE_NO_NAVEGADOR);
    } catch {
      // nothing stored
    }
  },
};

export type Cofre = typeof cofre;
