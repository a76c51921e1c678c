// Shell commands by name. Every answer is parsed with the caller's schema; a rejection carries the
// shell's Portuguese sentence.
import * as z from 'zod/mini';
import type { $ZodType } from 'zod/v4/core';

let modulo: Promise<typeof import('./chamada')> | null = null;

export const RESPOSTA_INVALIDA_DO_SHELL = 'resposta inválida do aplicativo';

export async function chamar<T>(comando: string, esquema: $ZodType<T>, args?: Record<string, string>): Promise<T> {
  modulo ??= import('./chamada');
  const resposta = z.safeParse(esquema, await (await modulo).invocar(comando, args));
  if (!resposta.success) throw RESPOSTA_INVALIDA_DO_SHELL;
  return resposta.data;
}

/** `info_do_app`: a field that is missing or not text reads as unknown. */
const textoOpcional = z.catch(z.optional(z.string().check(z.minLength(1))), undefined);
export const esquemaDaInfo = z.pipe(
  z.transform((bruto) => (bruto !== null && typeof bruto === 'object' ? bruto : {})),
  z.object({ versao: textoOpcional, plataforma: textoOpcional }),
);

/** The shell rejects with a plain sentence; anything else gets a neutral one. */
export function fraseDoShell(erro: unknown, padrao: string): string {
  if (typeof erro === 'string' && erro) return erro;
  if (erro instanceof Error && erro.message) return erro.message;
  return padrao;
}
