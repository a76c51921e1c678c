// Shell commands by name. Every answer is parsed with the caller's schema; a rejection carries the
// shell's Portuguese sentence.
import { z, type ZodType } from 'zod';

let modulo: Promise<typeof import('./chamada')> | null = null;

export const RESPOSTA_INVALIDA_DO_SHELL = 'resposta inválida do aplicativo';

export async function chamar<T>(comando: string, esquema: ZodType<T>, args?: Record<string, string>): Promise<T> {
  modulo ??= import('./chamada');
  const resposta = esquema.safeParse(await (await modulo).invocar(comando, args));
  if (!resposta.success) throw RESPOSTA_INVALIDA_DO_SHELL;
  return resposta.data;
}

/** `info_do_app`: a field that is missing or not text reads as unknown. */
export const esquemaDaInfo = z.preprocess(
  (bruto) => (bruto !== null && typeof bruto === 'object' ? bruto : {}),
  z.object({ versao: z.string().min(1).optional().catch(undefined), plataforma: z.string().min(1).optional().catch(undefined) }),
);

/** The shell rejects with a plain sentence; anything else gets a neutral one. */
export function fraseDoShell(erro: unknown, padrao: string): string {
  if (typeof erro === 'string' && erro) return erro;
  if (erro instanceof Error && erro.message) return erro.message;
  return padrao;
}
