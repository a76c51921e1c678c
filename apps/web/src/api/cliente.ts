// The core type takes both the full zod schemas of the features and the light ones of the first screen.
import { safeParse } from 'zod/mini';
import type { $ZodType } from 'zod/v4/core';
import { ApiError, mensagemDoCorpo, RespostaInvalida } from './erros';

export const TEMPO_LIMITE_MS = 30_000;

// Paths whose 401 means "wrong credentials", never "expired session".
export const CAMINHOS_SEM_REFRESH = [
  '/auth/login',
  '/auth/login-start',
  '/auth/verify-otp',
  '/auth/otp/verify',
  '/auth/activate',
  '/auth/resend-otp',
  '/auth/refresh',
  '/auth/logout',
  '/auth/forgot-password',
  '/auth/verify-reset',
  '/auth/reset-password',
  '/auth/verify-email',
  '/auth/verify-email/resend',
  '/auth/verify-email/confirm',
  '/auth/activation/inspect',
  '/auth/activation/complete',
  '/auth/activation/resend',
];

const TEXTO_EM_VERIFICACAO =
  'Arquivo em verificação de segurança. O download será liberado assim que a verificação for concluída.';
const TEXTO_RECUSADO = 'Arquivo bloqueado pela verificação de segurança e indisponível para download.';

export type Metodo = 'GET' | 'POST' | 'PUT' | 'PATCH' | 'DELETE';
export type Consulta = Record<string, string | number | boolean | null | undefined>;

export interface Pedido {
  method: Metodo;
  path: string;
  query?: Consulta;
  /** A plain value is sent as JSON; FormData goes as a multipart upload. */
  body?: unknown;
  resposta?: 'json' | 'blob';
  signal?: AbortSignal;
  /** For writes the platform takes long to finish (imports); the client's own limit otherwise. */
  tempoLimiteMs?: number;
}

export interface OpcoesDoCliente {
  baseUrl: string;
  getAccessToken: () => string | null;
  getDeviceId: () => string | null;
  /** New tokens, null when the session is over; throws when the API is unreachable. */
  refreshSession: () => Promise<unknown | null>;
  clearSession: () => Promise<void>;
  notarOutroDispositivo: () => void;
  onUnauthorized?: () => void;
  pedirVerificacaoRecente?: () => Promise<boolean>;
  timeout?: number;
}

interface Tentativa {
  refrescado: boolean;
  verificado: boolean;
}
const NOVA: Tentativa = { refrescado: false, verificado: false };

export class ApiClient {
  private readonly escritasEmVoo = new Map<string, Promise<unknown>>();

  constructor(private readonly opcoes: OpcoesDoCliente) {}

  get baseUrl(): string {
    return this.opcoes.baseUrl;
  }

  /** Set by the application root once the router exists. */
  definirTratadores(t: Pick<OpcoesDoCliente, 'onUnauthorized' | 'pedirVerificacaoRecente'>): void {
    Object.assign(this.opcoes, t);
  }

  get<T>(path: string, esquema: $ZodType<T>, query?: Consulta): Promise<T> {
    return this.request({ method: 'GET', path, query }, esquema);
  }

  post<T>(path: string, body: unknown, esquema: $ZodType<T>): Promise<T> {
    return this.request({ method: 'POST', path, body }, esquema);
  }

  put<T>(path: string, body: unknown, esquema: $ZodType<T>): Promise<T> {
    return this.request({ method: 'PUT', path, body }, esquema);
  }

  patch<T>(path: string, body: unknown, esquema: $ZodType<T>): Promise<T> {
    return this.request({ method: 'PATCH', path, body }, esquema);
  }

  delete<T>(path: string, esquema: $ZodType<T>): Promise<T> {
    return this.request({ method: 'DELETE', path }, esquema);
  }

  /** Every answer is parsed with the caller's schema; `z.unknown()` is the explicit untyped path. */
  async request<T>(pedido: Pedido, esquema: $ZodType<T>): Promise<T> {
    const corpo =
      pedido.body === undefined || pedido.body instanceof FormData ? pedido.body : JSON.stringify(pedido.body);
    const chave = pedido.method !== 'GET' && !(corpo instanceof FormData) ? this.chaveDeEscrita(pedido, corpo) : null;
    const emVoo = chave === null ? undefined : this.escritasEmVoo.get(chave);
    if (emVoo) return validar(await emVoo, pedido.path, esquema);

    const promessa = this.executar(pedido.path, (token) => this.enviar(pedido, corpo as BodyInit | undefined, token), NOVA);
    if (chave !== null) {
      this.escritasEmVoo.set(chave, promessa);
      promessa.then(
        () => this.escritasEmVoo.delete(chave),
        () => this.escritasEmVoo.delete(chave),
      );
    }
    return validar(await promessa, pedido.path, esquema);
  }

  private chaveDeEscrita(p: Pedido, corpo: unknown): string {
    const consulta = p.query ? JSON.stringify(p.query) : 'null';
    return `${p.method.toLowerCase()} ${this.opcoes.baseUrl}${p.path} ${consulta} ${corpo ?? ''}`;
  }

  /** Another transport's request under this session: the token and device headers, recent verification and
   *  one refresh on 401 with one repeat. `tentar` sends once and throws `ApiError` for a failure answer. */
  comSessao(path: string, tentar: (cabecalhos: Record<string, string>) => Promise<unknown>): Promise<unknown> {
    return this.executar(path, (token) => tentar(this.cabecalhos(token)), NOVA);
  }

  private cabecalhos(token: string | null): Record<string, string> {
    const headers: Record<string, string> = {};
    if (token) headers.Authorization = `Bearer ${token}`;
    const dispositivo = this.opcoes.getDeviceId();
    if (dispositivo) headers['x-device-id'] = dispositivo;
    return headers;
  }

  private async executar(path: string, tentar: (token: string | null) => Promise<unknown>, t: Tentativa): Promise<unknown> {
    const tokenUsado = this.opcoes.getAccessToken();
    try {
      return await tentar(tokenUsado);
    } catch (erro) {
      if (!(erro instanceof ApiError)) throw erro;
      if (erro.status === 403 && erro.code === 'VERIFICACAO_RECENTE_EXIGIDA' && !t.verificado) {
        const confirmou = (await this.opcoes.pedirVerificacaoRecente?.()) ?? false;
        if (!confirmou) throw erro;
        return this.executar(path, tentar, { ...t, verificado: true });
      }
      if (erro.status === 401) return this.aposNaoAutorizado(path, tentar, t, erro, tokenUsado);
      throw erro;
    }
  }

  private async aposNaoAutorizado(
    path: string,
    tentar: (token: string | null) => Promise<unknown>,
    t: Tentativa,
    erro: ApiError,
    tokenUsado: string | null,
  ): Promise<unknown> {
    if (CAMINHOS_SEM_REFRESH.some((c) => path.includes(c))) throw erro;
    if (!t.refrescado) {
      // A refresh that finished while this request was out already left a new token.
      const atual = this.opcoes.getAccessToken();
      let renovou = atual !== null && atual !== tokenUsado;
      if (!renovou) {
        try {
          renovou = (await this.opcoes.refreshSession()) !== null;
        } catch {
          throw erro; // unreachable API: the session stays
        }
      }
      if (renovou) return this.executar(path, tentar, { ...t, refrescado: true });
    }
    if (erro.codigo === 'SESSAO_EM_OUTRO_DISPOSITIVO') this.opcoes.notarOutroDispositivo();
    await this.opcoes.clearSession();
    this.opcoes.onUnauthorized?.();
    throw erro;
  }

  private async enviar(p: Pedido, corpo: BodyInit | undefined, token: string | null): Promise<unknown> {
    const url = new URL(this.opcoes.baseUrl + p.path);
    for (const [k, v] of Object.entries(p.query ?? {})) if (v !== undefined && v !== null) url.searchParams.set(k, String(v));
    const headers = this.cabecalhos(token);
    if (!(corpo instanceof FormData)) headers['Content-Type'] = 'application/json';

    const controle = new AbortController();
    const relogio = setTimeout(() => controle.abort(), p.tempoLimiteMs ?? this.opcoes.timeout ?? TEMPO_LIMITE_MS);
    const cancelar = () => controle.abort();
    p.signal?.addEventListener('abort', cancelar);
    try {
      let resposta: Response;
      try {
        resposta = await fetch(url, { method: p.method, headers, body: corpo, signal: controle.signal });
      } catch {
        throw new ApiError(
          controle.signal.aborted && !p.signal?.aborted
            ? 'O servidor demorou demais para responder.'
            : 'Não foi possível falar com o servidor.',
          null,
        );
      }
      if (!resposta.ok) throw await erroDaResposta(resposta);
      if (p.resposta === 'blob') return await resposta.blob();
      const texto = await resposta.text();
      return texto ? JSON.parse(texto) : null;
    } finally {
      clearTimeout(relogio);
      p.signal?.removeEventListener('abort', cancelar);
    }
  }
}

export function validar<T>(valor: unknown, path: string, esquema: $ZodType<T>): T {
  const r = safeParse(esquema, valor);
  if (!r.success) throw new RespostaInvalida(path);
  return r.data;
}

export async function erroDaResposta(resposta: Response): Promise<ApiError> {
  let corpo: unknown = null;
  let leituraFalhou = false;
  try {
    const texto = await resposta.text();
    try {
      corpo = texto ? JSON.parse(texto) : null;
    } catch {
      corpo = null;
    }
  } catch {
    leituraFalhou = true;
  }
  const doServidor = mensagemDoCorpo(corpo);
  const code = corpo !== null && typeof corpo === 'object' ? (corpo as { code?: unknown }).code : undefined;
  let mensagem = doServidor ?? (leituraFalhou ? 'Falha ao ler o corpo do erro.' : `Falha na requisição (${resposta.status}).`);
  if (resposta.status === 423 && (corpo === null || code === 'ARQUIVO_EM_VERIFICACAO')) {
    mensagem = doServidor ?? TEXTO_EM_VERIFICACAO;
  } else if (resposta.status === 410 && (corpo === null || code === 'ARQUIVO_RECUSADO_NA_VERIFICACAO')) {
    mensagem = doServidor ?? TEXTO_RECUSADO;
  }
  return new ApiError(mensagem, resposta.status, corpo);
}
