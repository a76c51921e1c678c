// Fault switches for tests: set by start flags or through the test hooks.
import { z } from 'zod';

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

const DIFERENTE_DE_ZERO = 'vezes deve ser um inteiro diferente de zero';
const FORMA_DA_FALHA = 'falha deve ser true, um número de vezes ou { vezes, prefixo }';
const vezes = z.int({ error: DIFERENTE_DE_ZERO }).refine((n) => n !== 0, { error: DIFERENTE_DE_ZERO }).transform((n) => (n < 0 ? -1 : n));

/** Off (null, false), on until switched off (true), a count of requests, or { vezes?, prefixo? }. */
const falha = z
  .union(
    [
      z.union([z.null(), z.literal(false)]).transform(() => null),
      z.literal(true).transform((): Falha => ({ vezes: -1 })),
      vezes.transform((n): Falha => ({ vezes: n })),
      z.object({ vezes: vezes.default(-1), prefixo: z.string({ error: 'prefixo deve ser texto' }).optional() }),
    ],
    { error: FORMA_DA_FALHA },
  )
  .optional();

/** A partial update of the switches: { latenciaMs?, erro5xx?, derrubar?, tempestade401? }. */
export const MudancaDeFalhas = z.object({
  latenciaMs: z.number({ error: 'latenciaMs deve estar entre 0 e 120000' }).min(0, { error: 'latenciaMs deve estar entre 0 e 120000' }).max(120_000, { error: 'latenciaMs deve estar entre 0 e 120000' }).optional(),
  erro5xx: falha,
  derrubar: falha,
  tempestade401: falha,
});
export type MudancaDeFalhas = z.output<typeof MudancaDeFalhas>;

export function aplicar(falhas: Falhas, mudanca: MudancaDeFalhas): void {
  if (mudanca.latenciaMs !== undefined) falhas.latenciaMs = mudanca.latenciaMs;
  for (const tipo of ['erro5xx', 'derrubar', 'tempestade401'] as const) {
    if (tipo in mudanca) falhas[tipo] = mudanca[tipo] ?? null;
  }
}
