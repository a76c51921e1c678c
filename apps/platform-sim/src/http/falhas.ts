// Fault switches for tests: set by start flags or through the test hooks.
export interface Falha {
  /** How many more requests it hits; -1 = until switched off. */
  vezes: number;
  /** Only requests whose path starts with this. */
  prefixo?: string;
}

export interface Falhas {
  latenciaMs: number;
  erro5xx: Falha | null;
  /** The connection is closed without an answer. */
  derrubar: Falha | null;
  /** Bearer-authenticated requests answer 401 as if the access token had lapsed. */
  tempestade401: Falha | null;
}

export const semFalhas = (): Falhas => ({ latenciaMs: 0, erro5xx: null, derrubar: null, tempestade401: null });

export type TipoDeFalha = 'erro5xx' | 'derrubar' | 'tempestade401';

/** Whether the fault applies to this request; counts the hit down. */
export function atinge(falhas: Falhas, tipo: TipoDeFalha, caminho: string): boolean {
  const falha = falhas[tipo];
  if (!falha || (falha.prefixo && !caminho.startsWith(falha.prefixo))) return false;
  if (falha.vezes > 0) falha.vezes -= 1;
  if (falha.vezes === 0) falhas[tipo] = null;
  return true;
}

function lerFalha(valor: unknown): Falha | null {
  if (valor === null || valor === false || valor === undefined) return null;
  if (valor === true) return { vezes: -1 };
  if (typeof valor === 'number' && Number.isInteger(valor) && valor !== 0) return { vezes: valor < 0 ? -1 : valor };
  if (typeof valor === 'object') {
    const { vezes = -1, prefixo } = valor as { vezes?: unknown; prefixo?: unknown };
    if (typeof vezes !== 'number' || !Number.isInteger(vezes) || vezes === 0) throw new Error('vezes deve ser um inteiro diferente de zero');
    if (prefixo !== undefined && typeof prefixo !== 'string') throw new Error('prefixo deve ser texto');
    return { vezes: vezes < 0 ? -1 : vezes, prefixo };
  }
  throw new Error('falha deve ser true, um número de vezes ou { vezes, prefixo }');
}

/** Applies a partial update: { latenciaMs?, erro5xx?, derrubar?, tempestade401? }. */
export function aplicar(falhas: Falhas, mudanca: Record<string, unknown>): void {
  if ('latenciaMs' in mudanca) {
    const ms = mudanca.latenciaMs;
    if (typeof ms !== 'number' || !(ms >= 0) || ms > 120_000) throw new Error('latenciaMs deve estar entre 0 e 120000');
    falhas.latenciaMs = ms;
  }
  for (const tipo of ['erro5xx', 'derrubar', 'tempestade401'] as const) {
    if (tipo in mudanca) falhas[tipo] = lerFalha(mudanca[tipo]);
  }
}
