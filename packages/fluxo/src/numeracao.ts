// Numbering the steps in the order a conversation meets them (the playground's list).
import type { Ligacao } from './tipos.js';
import { ehInicio, nomeDaEtapa, saidasDe } from './catalogo.js';
import { etapasPorId, lerFluxo, ligacoesPorOrigem } from './leitura.js';

export interface EtapaNumerada {
  numero: number;
  id: string;
  tipo: string;
  nome: string;
  alcancada: boolean;
}

function ordenarPorSaida(ligacoes: readonly Ligacao[], ordemDasSaidas: readonly string[]): Ligacao[] {
  const posicao = (ligacao: Ligacao) => {
    const i = ligacao.sourceHandle === undefined ? -1 : ordemDasSaidas.indexOf(ligacao.sourceHandle);
    return i < 0 ? ordemDasSaidas.length : i;
  };
  return ligacoes
    .map((ligacao, ordem) => ({ ligacao, ordem, chave: posicao(ligacao) }))
    .sort((a, b) => a.chave - b.chave || a.ordem - b.ordem)
    .map((item) => item.ligacao);
}

/** Depth first from the start steps; steps never reached follow in list order. */
export function numerarEtapas(entrada: unknown): EtapaNumerada[] {
  const fluxo = lerFluxo(entrada);
  const porId = etapasPorId(fluxo.nodes);
  const porOrigem = ligacoesPorOrigem(fluxo.edges);
  let raizes = fluxo.nodes.filter((etapa) => ehInicio(etapa.type));
  if (raizes.length === 0) {
    const comEntrada = new Set(fluxo.edges.map((ligacao) => ligacao.target));
    const semEntrada = fluxo.nodes.find((etapa) => !comEntrada.has(etapa.id)) ?? fluxo.nodes[0];
    raizes = semEntrada ? [semEntrada] : [];
  }

  const resultado: EtapaNumerada[] = [];
  const numeradas = new Set<string>();
  const numerar = (id: string, alcancada: boolean) => {
    const etapa = porId.get(id)!;
    numeradas.add(id);
    resultado.push({ numero: resultado.length + 1, id, tipo: etapa.type, nome: nomeDaEtapa(etapa), alcancada });
  };
  // An explicit stack: a chain of thousands of steps must not exhaust the call stack.
  for (const raiz of raizes) {
    if (numeradas.has(raiz.id)) continue;
    numerar(raiz.id, true);
    const pilha: { seguintes: Ligacao[]; i: number }[] = [];
    const entrar = (id: string) => {
      const etapa = porId.get(id)!;
      const ordem = saidasDe(etapa).map((saida) => saida.id);
      pilha.push({ seguintes: ordenarPorSaida(porOrigem.get(id) ?? [], ordem), i: 0 });
    };
    entrar(raiz.id);
    while (pilha.length > 0) {
      const topo = pilha[pilha.length - 1]!;
      const ligacao = topo.seguintes[topo.i++];
      if (!ligacao) {
        pilha.pop();
        continue;
      }
      if (numeradas.has(ligacao.target) || !porId.has(ligacao.target)) continue;
      numerar(ligacao.target, true);
      entrar(ligacao.target);
    }
  }
  for (const etapa of fluxo.nodes) if (!numeradas.has(etapa.id)) numerar(etapa.id, false);
  return resultado;
}
