// The board's answer as plain data: moving a card inside it, joining a column's pages, the header's sums.
import type { Coluna, Etapa, Quadro, ResumoDaOportunidade } from './esquemas';

export interface Posicao {
  stageId: string;
  indice: number;
}

export function posicaoDe(quadro: Quadro, id: string): Posicao | null {
  for (const c of quadro.colunas) {
    const indice = c.itens.findIndex((o) => o.id === id);
    if (indice >= 0) return { stageId: c.etapa.id, indice };
  }
  return null;
}

const contaNoTotal = (o: ResumoDaOportunidade, coluna: Coluna) => (o.valor && o.valor.moeda === coluna.valorTotal.moeda ? o.valor.centavos : 0);

/**
 * The card taken out of its column and put in another at `indice` (first by default), counts and
 * values following. `comoEra` puts back the card as it was before a failed move.
 */
export function moverNoQuadro(quadro: Quadro, id: string, destino: string, indice = 0, comoEra?: ResumoDaOportunidade): Quadro {
  const origem = posicaoDe(quadro, id);
  if (!origem || origem.stageId === destino) return quadro;
  const coluna = quadro.colunas.find((c) => c.etapa.id === origem.stageId);
  const alvo = quadro.colunas.find((c) => c.etapa.id === destino);
  if (!coluna || !alvo) return quadro;
  const cartao = coluna.itens[origem.indice];
  const movido: ResumoDaOportunidade = comoEra ?? { ...cartao, stageId: destino, stage_: { name: alvo.etapa.name, slaDays: alvo.etapa.slaDays }, diasNaEtapa: 0 };
  return {
    ...quadro,
    colunas: quadro.colunas.map((c) => {
      if (c === coluna) {
        return {
          ...c,
          itens: c.itens.filter((o) => o.id !== id),
          total: Math.max(0, c.total - 1),
          valorTotal: { ...c.valorTotal, centavos: c.valorTotal.centavos - contaNoTotal(cartao, c) },
        };
      }
      if (c === alvo) {
        const itens = [...c.itens];
        itens.splice(Math.min(indice, itens.length), 0, movido);
        return { ...c, itens, total: c.total + 1, valorTotal: { ...c.valorTotal, centavos: c.valorTotal.centavos + contaNoTotal(movido, c) } };
      }
      return c;
    }),
  };
}

/** A later page appended to a column; a card already shown is kept once, where it first appeared. */
export function juntarPagina(coluna: Coluna, pagina: Coluna): Coluna {
  const vistos = new Set(coluna.itens.map((o) => o.id));
  return { ...pagina, itens: [...coluna.itens, ...pagina.itens.filter((o) => !vistos.has(o.id))] };
}

export interface Cabecalho {
  abertas: number;
  centavos: number;
  ponderadoCentavos: number;
}

/** Sums over the open columns; the weighted value uses each stage's probability, kept within 0..1. */
export function cabecalhoDoQuadro(quadro: Quadro): Cabecalho {
  return quadro.colunas
    .filter((c) => c.etapa.kind === 'open')
    .reduce(
      (s, c) => ({
        abertas: s.abertas + c.total,
        centavos: s.centavos + c.valorTotal.centavos,
        ponderadoCentavos: s.ponderadoCentavos + Math.round(c.valorTotal.centavos * Math.min(1, Math.max(0, c.etapa.probability))),
      }),
      { abertas: 0, centavos: 0, ponderadoCentavos: 0 },
    );
}

export type Soltura =
  | { tipo: 'nada' }
  /** A loss needs its reason: the drawer asks for it. */
  | { tipo: 'gaveta'; o: ResumoDaOportunidade }
  | { tipo: 'mover'; o: ResumoDaOportunidade; etapa: Etapa };

/**
 * What a card dropped on a column (or sent there by its menu) does. Only cards of open stages move,
 * only one move per card at a time, and only under the edit rule.
 */
export function decidirSoltura(
  quadro: Quadro,
  id: string,
  destino: Etapa,
  pendentes: ReadonlySet<string>,
  podeEditar: (o: ResumoDaOportunidade) => boolean,
): Soltura {
  const origem = quadro.colunas.find((c) => c.itens.some((o) => o.id === id));
  const o = origem?.itens.find((x) => x.id === id);
  if (!origem || !o || origem.etapa.id === destino.id || origem.etapa.kind !== 'open' || pendentes.has(id) || !podeEditar(o)) return { tipo: 'nada' };
  return destino.kind === 'lost' ? { tipo: 'gaveta', o } : { tipo: 'mover', o, etapa: destino };
}
