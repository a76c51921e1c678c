import type { ApiClient } from '../api/cliente';
import { ehFalhaDeServidor } from '../api/erros';
import { ehPapel } from '../lib/papeis';
import { esquemaDePermissoes } from '../lib/permissoes';
import { esquemaDaChecagem, esquemaDaEmpresa, esquemaDeUsuario } from './esquemas';
import type { SessionStore } from './store';
import type { GuardaDeTokens } from './tokens';

/** Waits before the second, third and fourth attempts. */
export const ESPERAS_DA_RESTAURACAO_MS = [800, 1_800, 3_500];

export interface DependenciasDaRestauracao {
  api: ApiClient;
  tokens: GuardaDeTokens;
  store: SessionStore;
  refresh: () => Promise<unknown | null>;
}

const INVALIDA = Symbol('sessão inválida');

async function tentar(d: DependenciasDaRestauracao, sinal: AbortSignal) {
  const seguir = (fase: Parameters<SessionStore['phase']>[0]) => {
    if (!sinal.aborted) d.store.phase(fase);
  };
  seguir('restoring');
  const temAcesso = d.tokens.getAccessToken() !== null;
  if (!temAcesso && !(await d.tokens.getRefreshToken())) return INVALIDA;
  seguir('authenticating');
  if (!temAcesso && (await d.refresh()) === null) return INVALIDA;

  const { user, access } = await d.api.get('/auth/session', esquemaDaChecagem);
  if (access.allowed === false || access.mode === 'blocked' || !ehPapel(user.role)) return INVALIDA;

  seguir('preparing');
  const company = await d.api.get('/companies/me', esquemaDaEmpresa);
  const permissions = await d.api.get('/me/permissions', esquemaDePermissoes).catch(() => null);
  if (user.companyId !== company.id || (permissions && permissions.companyId !== company.id)) return INVALIDA;
  return { user: esquemaDeUsuario.parse(user), company, permissions, accessMode: access.mode ?? 'full' };
}

function esperar(ms: number, sinal: AbortSignal): Promise<void> {
  return new Promise((resolver) => {
    const relogio = setTimeout(resolver, ms);
    sinal.addEventListener(
      'abort',
      () => {
        clearTimeout(relogio);
        resolver();
      },
      { once: true },
    );
  });
}

// The tokens and the flag are gone before the store hears it; the sign-in screen does not wait for
// the vault (inside the shell it answers only after the first paint), and a sign-in meanwhile
// writes after the clear.
async function sairSemEsperarOCofre(d: DependenciasDaRestauracao): Promise<void> {
  const limpeza = d.tokens.clearSession();
  d.store.signedOut();
  await limpeza;
}

/** Restores the sign-in session, retrying only when the platform could not answer. Stops silently when aborted. */
export async function restaurarSessao(d: DependenciasDaRestauracao, sinal: AbortSignal): Promise<void> {
  for (let tentativa = 0; ; tentativa++) {
    try {
      const r = await tentar(d, sinal);
      if (sinal.aborted) return;
      if (r === INVALIDA) {
        await sairSemEsperarOCofre(d);
      } else {
        d.store.signedIn(r.user, r.company, r.permissions, r.accessMode);
      }
      return;
    } catch (erro) {
      if (sinal.aborted) return;
      if (!ehFalhaDeServidor(erro)) {
        await sairSemEsperarOCofre(d);
        return;
      }
      const espera = ESPERAS_DA_RESTAURACAO_MS[tentativa];
      if (espera === undefined) {
        d.store.unavailable();
        return;
      }
      d.store.phase('recovering');
      await esperar(espera, sinal);
      if (sinal.aborted) return;
    }
  }
}
