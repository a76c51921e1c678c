import { describe, expect, it } from 'vitest';
import type { Mensagem } from '../conversas/api';
import { linhasDoHistorico, type Extra } from './linhasDoHistorico';
import type { Local } from './locais';

const msg = (id: string, timestamp: string): Mensagem => ({
  id, sender: 'customer', content: id, timestamp, deliveryStatus: 'read', chaveDeEnvio: null, pendente: false, bruta: {},
});
const extra = (id: string, timestamp: string): Extra => ({ id, timestamp, no: null });
const chaves = (itens: Mensagem[], extras: Extra[] = [], temMais = false, locais: Record<string, Local> = {}) =>
  linhasDoHistorico(itens, extras, temMais, (m) => locais[m.id]).map((l) => (l.tipo === 'dia' ? 'dia' : l.chave));

const a1 = msg('a1', '2026-12-14T10:00:00-03:00');
const a2 = msg('a2', '2026-12-14T18:00:00-03:00');
const b1 = msg('b1', '2026-12-15T09:00:00-03:00');
const b2 = msg('b2', '2026-12-15T09:30:00-03:00');

describe('the rows of the history', () => {
  it.each([
    ['a chip before the first message of each day', [a1, a2, b1, b2], [], false, {}, ['dia', 'a1', 'a2', 'dia', 'b1', 'b2']],
    ['the button for older pages first', [b1], [], true, {}, ['anteriores', 'dia', 'b1']],
    ['no row for a message deleted for me, nor a chip for a day left empty', [a1, b1, b2], [], false, { a1: { apagada: 'mim' } }, ['dia', 'b1', 'b2']],
    ['a clip before the first newer message', [a1, b1, b2], [extra('c', '2026-12-15T09:10:00-03:00')], false, {}, ['dia', 'a1', 'dia', 'b1', 'extra:c', 'b2']],
    ['a clip newer than every message last, under its own day', [a1], [extra('c', '2026-12-15T20:00:00-03:00')], false, {}, ['dia', 'a1', 'dia', 'extra:c']],
  ] as const)('%s', (_, itens, extras, temMais, locais, esperado) => {
    expect(chaves([...itens], [...extras], temMais, locais)).toEqual(esperado);
  });

  it('a day chip keeps its key when an older page of that day comes in above it', () => {
    const chipDe = (itens: Mensagem[]) => linhasDoHistorico(itens, [], false, () => undefined).find((l) => l.tipo === 'dia')!.chave;
    expect(chipDe([b1, b2])).toBe(chipDe([msg('b0', '2026-12-15T08:00:00-03:00'), b1, b2]));
  });

  it('a day that comes back out of order gets a chip with a key of its own', () => {
    const linhas = linhasDoHistorico([a1, b1, msg('a3', '2026-12-14T15:00:00-03:00')], [], false, () => undefined);
    const dias = linhas.filter((l) => l.tipo === 'dia').map((l) => l.chave);
    expect(dias).toHaveLength(3);
    expect(new Set(dias).size).toBe(3);
  });
});
