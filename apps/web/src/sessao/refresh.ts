import { ApiIndisponivel } from '../api/erros';
import { esquemaDoRefresh } from './esquemas';
import type { GuardaDeTokens } from './tokens';

export const TEMPO_LIMITE_DO_REFRESH_MS = 15_000;

type Resultado = ReturnType<typeof esquemaDoRefresh.parse> | null;

/**
 * Single-flight refresh, sent straight to the API (never through ApiClient, so a
 * failing refresh cannot trigger itself). Null: the session is over. Throws
 * ApiIndisponivel when the API could not say.
 */
export function criarRefresh(apiUrl: string, tokens: GuardaDeTokens): () => Promise<Resultado> {
  let emVoo: Promise<Resultado> | null = null;

  async function renovar(): Promise<Resultado> {
    const refreshToken = await tokens.getRefreshToken();
    if (!refreshToken) return null;
    const controle = new AbortController();
    const relogio = setTimeout(() => controle.abort(), TEMPO_LIMITE_DO_REFRESH_MS);
    let resposta: Response;
    let texto: string;
    try {
      resposta = await fetch(`${apiUrl}/auth/refresh`, {
        method: 'POST',
        headers: { 'Content-Type': 'application/json' },
        body: JSON.stringify({ refreshToken }),
        signal: controle.signal,
      });
      texto = await resposta.text();
    } catch {
      throw new ApiIndisponivel();
    } finally {
      clearTimeout(relogio);
    }
    let corpo: unknown = null;
    try {
      corpo = texto ? JSON.parse(texto) : null;
    } catch {
      corpo = null;
    }
    if (resposta.status === 401 || resposta.status === 403) {
      if ((corpo as { codigo?: unknown } | null)?.codigo === 'SESSAO_EM_OUTRO_DISPOSITIVO') tokens.notarOutroDispositivo();
      await tokens.clearSession();
      return null;
    }
    const valido = resposta.ok ? esquemaDoRefresh.safeParse(corpo) : null;
    if (!valido?.success) throw new ApiIndisponivel();
    await tokens.persistSession(valido.data.accessToken, valido.data.refreshToken ?? null, tokens.getRememberMe());
    return valido.data;
  }

  return () => {
    emVoo ??= renovar().finally(() => {
      emVoo = null;
    });
    return emVoo;
  };
}
