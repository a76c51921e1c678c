// Attaching plain links of steps with named outputs to their free outputs.
import type { AgentFlow, Ligacao } from './tipos.js';
import { saidasDe } from './catalogo.js';
import { etapasPorId } from './leitura.js';

/**
 * Each plain link leaving a step with named outputs takes, in link order, the first output no
 * other link of that step uses; with none free it stays plain. Targets never change.
 */
export function normalizarLigacoes(fluxo: AgentFlow): AgentFlow {
  const porId = etapasPorId(fluxo.nodes);
  const usadas = new Map<string, Set<string>>();
  for (const ligacao of fluxo.edges) {
    if (ligacao.sourceHandle === undefined) continue;
    const conjunto = usadas.get(ligacao.source) ?? new Set<string>();
    conjunto.add(ligacao.sourceHandle);
    usadas.set(ligacao.source, conjunto);
  }
  const edges = fluxo.edges.map((ligacao): Ligacao => {
    const origem = porId.get(ligacao.source);
    if (ligacao.sourceHandle !== undefined || !origem) return ligacao;
    const conjunto = usadas.get(ligacao.source) ?? new Set<string>();
    const livre = saidasDe(origem).find((saida) => !conjunto.has(saida.id));
    if (!livre) return ligacao;
    conjunto.add(livre.id);
    usadas.set(ligacao.source, conjunto);
    return { ...ligacao, sourceHandle: livre.id };
  });
  return { nodes: fluxo.nodes, edges };
}
