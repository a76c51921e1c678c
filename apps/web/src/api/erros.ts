// Failures of platform requests, in the forms screens and the session code test for.

export class ApiError extends Error {
  constructor(
    message: string,
    /** null: no answer (network failure or time-out). */
    readonly status: number | null,
    readonly corpo: unknown = null,
  ) {
    super(message);
    this.name = 'ApiError';
  }

  get codigo(): string | undefined {
    return campoTexto(this.corpo, 'codigo');
  }

  get code(): string | undefined {
    return campoTexto(this.corpo, 'code');
  }

  /** The platform's own message, when it sent one. */
  get mensagemDoServidor(): string | null {
    return mensagemDoCorpo(this.corpo);
  }
}

/** The platform's sentence for a failure, or the screen's own when it sent none. */
export const fraseDoServidor = (erro: unknown, padrao: string): string => (erro instanceof ApiError && erro.mensagemDoServidor) || padrao;

/**
 * The sentence for a failed write that is safe to repeat: without an answer the platform may have applied it,
 * so the person is told repeating it is safe rather than that nothing changed.
 */
export const fraseDaEscritaRepetivel = (erro: unknown, padrao: string, frase: (erro: unknown, padrao: string) => string = fraseDoServidor): string =>
  erro instanceof ApiError && erro.status === null ? 'Não foi possível confirmar o resultado — repetir é seguro.' : frase(erro, padrao);

/** The API could not be reached for a session refresh. */
export class ApiIndisponivel extends Error {
  constructor() {
    super('API indisponível');
    this.name = 'ApiIndisponivel';
  }
}

/** An answer that does not have the shape the client relies on. */
export class RespostaInvalida extends Error {
  constructor(readonly caminho: string) {
    super('Resposta inválida do servidor.');
    this.name = 'RespostaInvalida';
  }
}

function campoTexto(corpo: unknown, campo: string): string | undefined {
  if (corpo === null || typeof corpo !== 'object') return undefined;
  const v = (corpo as Record<string, unknown>)[campo];
  return typeof v === 'string' ? v : undefined;
}

export function mensagemDoCorpo(corpo: unknown): string | null {
  if (corpo === null || typeof corpo !== 'object') return null;
  const m = (corpo as { message?: unknown }).message;
  const primeira = Array.isArray(m) ? m[0] : m;
  return typeof primeira === 'string' && primeira ? primeira : null;
}

/** No answer, or a server failure: worth trying again later. */
export function ehFalhaDeServidor(erro: unknown): boolean {
  return (
    erro instanceof ApiIndisponivel ||
    (erro instanceof ApiError && (erro.status === null || erro.status >= 500))
  );
}
