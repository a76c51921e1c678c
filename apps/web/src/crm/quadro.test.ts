import { describe, expect, it } from 'vitest';
import { esquemaDoQuadro, type Etapa, type Quadro } from './esquemas';
import { cabecalhoDoQuadro, decidirSoltura, juntarPagina, moverNoQuadro } from './quadro';

const etapa = (id: string, kind = 'open', probability = 0.5) => ({ id, name: id.toUpperCase(), kind, probability });
const op = (id: string, valor: number | null = 100, extra: object = {}) => ({
  id, name: `Negócio ${id}`, status: 'open', pipelineId: 'p', stageId: '?', estimatedValue: valor, currency: 'BRL', ...extra,
});
const coluna = (e: ReturnType<typeof etapa>, itens: ReturnType<typeof op>[], valorTotal: number, total = itens.length) => ({
  etapa: e, itens: itens.map((i) => ({ ...i, stageId: e.id })), total, valorTotal, mediaDias: null, proximoCursor: null,
});
const QUADRO: Quadro = esquemaDoQuadro.parse({
  colunas: [
    coluna(etapa('a', 'open', 0.2), [op('1'), op('2', 50.5)], 150.5),
    coluna(etapa('b', 'open', 1.7), [op('3', 10, { currency: 'USD' })], 0, 3),
    coluna(etapa('ganha', 'won'), [op('4')], 100),
    coluna(etapa('perdida', 'lost'), [], 0),
  ],
});
const e = (id: string) => QUADRO.colunas.find((c) => c.etapa.id === id)!.etapa as Etapa;
const ids = (q: Quadro) => Object.fromEntries(q.colunas.map((c) => [c.etapa.id, c.itens.map((o) => o.id)]));

describe('what a drop does', () => {
  const todos = () => true;
  it.each([
    ['on its own column: nothing', '1', 'a', new Set<string>(), todos, 'nada'],
    ['on another open column: a move', '1', 'b', new Set<string>(), todos, 'mover'],
    ['on a won column: a move the platform settles', '1', 'ganha', new Set<string>(), todos, 'mover'],
    ['on the lost column: the drawer', '1', 'perdida', new Set<string>(), todos, 'gaveta'],
    ['of a card whose move is still out: nothing', '1', 'b', new Set(['1']), todos, 'nada'],
    ['of a card the person may not edit: nothing', '1', 'b', new Set<string>(), () => false, 'nada'],
    ['of a card from a won column: nothing', '4', 'a', new Set<string>(), todos, 'nada'],
    ['of a card no longer on the board: nothing', 'x', 'b', new Set<string>(), todos, 'nada'],
  ])('%s', (_caso, id, destino, pendentes, podeEditar, tipo) => {
    expect(decidirSoltura(QUADRO, id, e(destino), pendentes, podeEditar).tipo).toBe(tipo);
  });
});

describe('moving inside the board', () => {
  it('takes the card out of its column and puts it on top of the other, counts and BRL values following', () => {
    const q = moverNoQuadro(QUADRO, '2', 'b');
    expect(ids(q)).toMatchObject({ a: ['1'], b: ['2', '3'] });
    expect(q.colunas[0]).toMatchObject({ total: 1, valorTotal: { centavos: 10_000 } });
    expect(q.colunas[1]).toMatchObject({ total: 4, valorTotal: { centavos: 5_050 } });
    expect(q.colunas[1].itens[0]).toMatchObject({ stageId: 'b', stage_: { name: 'B' }, diasNaEtapa: 0 });
  });

  it('a deal in another currency moves without touching the BRL totals', () => {
    const q = moverNoQuadro(QUADRO, '3', 'a');
    expect(q.colunas.map((c) => c.valorTotal.centavos)).toEqual([15_050, 0, 10_000, 0]);
  });

  it('the card put back as it was, at its old place, gives the board it started from', () => {
    expect(moverNoQuadro(moverNoQuadro(QUADRO, '2', 'b'), '2', 'a', 1, QUADRO.colunas[0].itens[1])).toEqual(QUADRO);
  });

  it('a move onto its own column or of an unknown card changes nothing', () => {
    expect(moverNoQuadro(QUADRO, '1', 'a')).toBe(QUADRO);
    expect(moverNoQuadro(QUADRO, 'x', 'b')).toBe(QUADRO);
  });
});

describe('a column\'s pages', () => {
  it('a card already shown is kept once, where it first appeared', () => {
    const [a] = QUADRO.colunas;
    const pagina = { ...a, itens: [a.itens[1], { ...a.itens[0], id: '9' }], proximoCursor: 'c2' };
    const junta = juntarPagina(a, pagina);
    expect(junta.itens.map((o) => o.id)).toEqual(['1', '2', '9']);
    expect(junta.proximoCursor).toBe('c2');
  });
});

describe('the board header', () => {
  it('sums the open columns only, each weighted by its probability kept within 0..1', () => {
    expect(cabecalhoDoQuadro(QUADRO)).toEqual({ abertas: 5, centavos: 15_050, ponderadoCentavos: 3_010 });
  });
});
