// "Organizar automaticamente": steps in layers from left to right along their links, no card over another.
import dagre from '@dagrejs/dagre';
import { alturaDoCartao, LARGURA_DO_CARTAO, type AgentFlow } from '../fluxo';

/** The summary, blank count and help below a card's outputs, at their tallest. */
const CORPO_DO_CARTAO = 96;
const MARGEM = 48;

export const alturaParaOrganizar = (etapa: Parameters<typeof alturaDoCartao>[0]) => alturaDoCartao(etapa) + CORPO_DO_CARTAO;

/** The same steps and links, placed anew; only positions change. Places depend on the flow's order, never on its old places. */
export function organizar(fluxo: AgentFlow): AgentFlow {
  const grafo = new dagre.graphlib.Graph({ multigraph: true });
  grafo.setGraph({ rankdir: 'LR', nodesep: 40, ranksep: 80, marginx: MARGEM, marginy: MARGEM });
  grafo.setDefaultEdgeLabel(() => ({}));
  for (const etapa of fluxo.nodes) grafo.setNode(etapa.id, { width: LARGURA_DO_CARTAO, height: alturaParaOrganizar(etapa) });
  const ids = new Set(fluxo.nodes.map((e) => e.id));
  for (const l of fluxo.edges) if (ids.has(l.source) && ids.has(l.target)) grafo.setEdge(l.source, l.target, {}, l.id);
  dagre.layout(grafo);
  const nodes = fluxo.nodes.map((etapa) => {
    const { x, y, width, height } = grafo.node(etapa.id);
    return { ...etapa, position: { x: Math.max(0, Math.round(x - width / 2)), y: Math.max(0, Math.round(y - height / 2)) } };
  });
  return { nodes, edges: fluxo.edges };
}
