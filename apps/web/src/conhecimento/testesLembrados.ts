// The last answer tests asked of each base on this device, so they can be asked again after a publication
// and the answers whose supporting passages changed can be pointed out.
import { z } from 'zod';

export const MAXIMO_DE_TESTES = 10;
const chave = (baseId: string) => `vorlane.conhecimento.testes.${baseId}`;

const esquema = z.array(z.object({ pergunta: z.string(), agenteId: z.string(), apoio: z.array(z.string()), em: z.number() }));
export type TesteLembrado = z.infer<typeof esquema>[number];

/** What supported an answer: each source with its revision, in one order. */
export const apoioDe = (trechos: readonly { fonteId: string; revisao?: number | null }[]) =>
  [...new Set(trechos.map((t) => `${t.fonteId}@${t.revisao ?? '-'}`))].sort();

export const apoioMudou = (antes: readonly string[], depois: readonly string[]) =>
  antes.length !== depois.length || antes.some((a, i) => a !== depois[i]);

type Armazenamento = Pick<Storage, 'getItem' | 'setItem'>;

export function lerTestes(baseId: string, armazenamento: Armazenamento | undefined = globalThis.localStorage): TesteLembrado[] {
  try {
    const r = esquema.safeParse(JSON.parse(armazenamento?.getItem(chave(baseId)) ?? '[]'));
    return r.success ? r.data.slice(0, MAXIMO_DE_TESTES) : [];
  } catch {
    return [];
  }
}

/** The test goes first; the same question to the same agent is kept once; the oldest beyond ten are dropped. */
export function lembrarTeste(baseId: string, teste: TesteLembrado, armazenamento: Armazenamento | undefined = globalThis.localStorage): TesteLembrado[] {
  const mesma = (t: TesteLembrado) => t.agenteId === teste.agenteId && t.pergunta.trim().toLowerCase() === teste.pergunta.trim().toLowerCase();
  const lista = [teste, ...lerTestes(baseId, armazenamento).filter((t) => !mesma(t))].slice(0, MAXIMO_DE_TESTES);
  try {
    armazenamento?.setItem(chave(baseId), JSON.stringify(lista));
  } catch {
    // Nowhere to keep them: the tests are simply not offered again.
  }
  return lista;
}
