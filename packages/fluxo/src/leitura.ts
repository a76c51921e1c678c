// Reads any JSON value as a flow: what cannot be a step or a link is dropped, never trusted.
import type { AgentFlow, Etapa, Ligacao } from './tipos.js';

const ehObjeto = (valor: unknown): valor is Record<string, unknown> =>
  valor !== null && typeof valor === 'object' && !Array.isArray(valor);

const coordenada = (valor: unknown): number =>
  typeof valor === 'number' && Number.isFinite(valor) && valor > 0 ? valor : 0;

function lerEtapa(valor: unknown): Etapa | null {
  if (!ehObjeto(valor) || typeof valor.id !== 'string') return null;
  const posicao = ehObjeto(valor.position) ? valor.position : {};
  return {
    id: valor.id,
    type: typeof valor.type === 'string' ? valor.type : '',
    position: { x: coordenada(posicao.x), y: coordenada(posicao.y) },
    data: ehObjeto(valor.data) ? valor.data : {},
  };
}

function lerLigacao(valor: unknown): Ligacao | null {
  if (!ehObjeto(valor) || typeof valor.source !== 'string' || typeof valor.target !== 'string') return null;
  const ligacao: Ligacao = {
    id: typeof valor.id === 'string' ? valor.id : '',
    source: valor.source,
    target: valor.target,
  };
  if (typeof valor.sourceHandle === 'string' && valor.sourceHandle !== '') ligacao.sourceHandle = valor.sourceHandle;
  return ligacao;
}

export function lerFluxo(valor: unknown): AgentFlow {
  const fluxo = ehObjeto(valor) ? valor : {};
  const lista = <T>(itens: unknown, ler: (item: unknown) => T | null): T[] =>
    Array.isArray(itens) ? itens.map(ler).filter((item): item is T => item !== null) : [];
  return { nodes: lista(fluxo.nodes, lerEtapa), edges: lista(fluxo.edges, lerLigacao) };
}

/** Steps by id; with duplicate ids the first one counts, as everywhere in the engine. */
export function etapasPorId(etapas: readonly Etapa[]): Map<string, Etapa> {
  const mapa = new Map<string, Etapa>();
  for (const etapa of etapas) if (!mapa.has(etapa.id)) mapa.set(etapa.id, etapa);
  return mapa;
}

/** Links grouped by the step they leave, in link order. */
export function ligacoesPorOrigem(ligacoes: readonly Ligacao[]): Map<string, Ligacao[]> {
  const mapa = new Map<string, Ligacao[]>();
  for (const ligacao of ligacoes) {
    const lista = mapa.get(ligacao.source);
    if (lista) lista.push(ligacao);
    else mapa.set(ligacao.source, [ligacao]);
  }
  return mapa;
}
