// Bodies and queries read at the route through a zod schema: the value typed, or the platform's 422.
import { z } from 'zod';
import { invalido } from './erros.js';

// A schema without its own message still answers in Portuguese, naming the field.
const portugues = z.locales.ptBR().localeError!;
z.config({
  localeError: (problema) => {
    const dito = portugues(problema);
    const texto = typeof dito === 'string' ? dito : dito?.message;
    return problema.path?.length && texto ? `"${problema.path.join('.')}": ${texto}` : texto;
  },
});

/** Optional text whose wrong type reads as absent, so the handler's own rule gives the answer. */
export const talvez = z.string().optional().catch(undefined);

/** The value as `esquema` reads it; a 422 with the first problem's message otherwise. */
export function validar<T extends z.ZodType>(esquema: T, valor: unknown): z.output<T> {
  const lido = esquema.safeParse(valor);
  if (lido.success) return lido.data;
  throw invalido(lido.error.issues[0]?.message ?? 'Dados inválidos.');
}
