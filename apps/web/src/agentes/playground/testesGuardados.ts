// Tests kept on this device: a conversation's customer lines with the flow they ran on, so a later
// flow can be checked against them. The engine replays both flows; the paths are compared step by step.
import { useCallback, useSyncExternalStore } from 'react';
import { z } from 'zod';
import { Ouvintes } from '../../lib/ouvintes';
import { executarModoGarantido, numerarEtapas, type GuaranteedFlowState } from '../fluxo';

export const LIMITE_DE_TESTES = 10;
const chave = (agenteId: string) => `vorlane.playground.testes.${agenteId}`;

const esquemaDoTeste = z.object({
  id: z.string().min(1),
  criadoEm: z.string(),
  mensagens: z.array(z.string()).min(1),
  fluxo: z.unknown(),
  foraDoRoteiro: z.enum(['tavix', 'pessoa']),
});
export type TesteGuardado = z.infer<typeof esquemaDoTeste>;

const ouvintes = new Ouvintes();
const cache = new Map<string, readonly TesteGuardado[]>();

function ler(agenteId: string): readonly TesteGuardado[] {
  const guardados = cache.get(agenteId);
  if (guardados) return guardados;
  let lista: TesteGuardado[] = [];
  try {
    const bruto: unknown = JSON.parse(window.localStorage.getItem(chave(agenteId)) ?? '[]');
    // One unreadable entry is dropped, the others stay.
    if (Array.isArray(bruto)) lista = bruto.flatMap((t) => {
      const r = esquemaDoTeste.safeParse(t);
      return r.success ? [r.data] : [];
    });
  } catch {
    // Nothing readable: no saved tests.
  }
  cache.set(agenteId, lista);
  return lista;
}

/** False when the device refused to keep it (full or blocked storage): the list stays as it was. */
function gravar(agenteId: string, lista: readonly TesteGuardado[]): boolean {
  try {
    window.localStorage.setItem(chave(agenteId), JSON.stringify(lista));
  } catch {
    return false;
  }
  cache.set(agenteId, lista);
  ouvintes.avisar();
  return true;
}

export type ResultadoDeGuardar = 'guardado' | 'cheio' | 'vazio' | 'falhou';

export function guardarTeste(agenteId: string, teste: Omit<TesteGuardado, 'id'>): ResultadoDeGuardar {
  if (teste.mensagens.length === 0) return 'vazio';
  const lista = ler(agenteId);
  if (lista.length >= LIMITE_DE_TESTES) return 'cheio';
  const novo = { ...teste, id: `${Date.now().toString(36)}-${Math.random().toString(36).slice(2, 8)}` };
  return gravar(agenteId, [...lista, novo]) ? 'guardado' : 'falhou';
}

export const apagarTeste = (agenteId: string, id: string) => gravar(agenteId, ler(agenteId).filter((t) => t.id !== id));

export function useTestesGuardados(agenteId: string): readonly TesteGuardado[] {
  return useSyncExternalStore(
    ouvintes.assinar,
    useCallback(() => ler(agenteId), [agenteId]),
  );
}

/** The steps the engine goes through for these customer lines, one conversation from a fresh state. */
export function caminhoDoTeste(fluxo: unknown, mensagens: readonly string[], foraDoRoteiro: TesteGuardado['foraDoRoteiro'], agora: Date): string[] {
  const contexto = { fusoHorario: 'America/Sao_Paulo', canal: 'whatsapp', primeiraConversa: true, chaveDeDistribuicao: 'teste-guardado', foraDoRoteiro };
  let estado: GuaranteedFlowState | undefined;
  const caminho: string[] = [];
  for (const mensagem of mensagens) {
    const r = executarModoGarantido({ fluxo, estado, mensagem, agora, contexto });
    estado = r.estado;
    caminho.push(...r.etapasPercorridas);
  }
  return caminho;
}

export interface EtapaDoCaminho {
  numero: number;
  nome: string;
}

export type Comparacao =
  | { igual: true }
  /** `depoisDe` is the last step both paths share (none when they part at the first); null on a side means its path ended there. */
  | { igual: false; depoisDe: EtapaDoCaminho | null; antes: EtapaDoCaminho | null; agora: EtapaDoCaminho | null };

function nomeador(fluxo: unknown) {
  const porId = new Map(numerarEtapas(fluxo).map((e) => [e.id, { numero: e.numero, nome: e.nome }]));
  return (id: string | undefined) => (id === undefined ? null : (porId.get(id) ?? { numero: 0, nome: id }));
}

/** Replays the saved test as the agent was when it was saved and as it is now, and finds where the paths part. */
export function repetirTeste(teste: TesteGuardado, agente: Pick<TesteGuardado, 'fluxo' | 'foraDoRoteiro'>, agora: Date): Comparacao {
  const antes = caminhoDoTeste(teste.fluxo, teste.mensagens, teste.foraDoRoteiro, agora);
  const atual = caminhoDoTeste(agente.fluxo, teste.mensagens, agente.foraDoRoteiro, agora);
  let i = 0;
  while (i < antes.length && i < atual.length && antes[i] === atual[i]) i++;
  if (i === antes.length && i === atual.length) return { igual: true };
  const doAtual = nomeador(agente.fluxo);
  return {
    igual: false,
    depoisDe: i === 0 ? null : doAtual(atual[i - 1]),
    antes: nomeador(teste.fluxo)(antes[i]),
    agora: doAtual(atual[i]),
  };
}

const nomeDa = (e: EtapaDoCaminho | null) => (e ? `“${e.nome}”` : 'o fim do caminho');

export function fraseDaComparacao(c: Comparacao): string {
  if (c.igual) return 'Mesmo caminho: o fluxo atual percorre as mesmas etapas do fluxo guardado.';
  const onde = c.depoisDe ? `depois da etapa ${c.depoisDe.numero}: ${c.depoisDe.nome}` : 'logo na primeira etapa';
  return `Os caminhos se separam ${onde}. No fluxo guardado vinha ${nomeDa(c.antes)}; no fluxo atual vem ${nomeDa(c.agora)}.`;
}
