import { beforeAll, describe, expect, it } from 'vitest';
import { botoesDoPlano, corpoDaPerda, janela, participacao, prazoAoMeioDia, textoDaJanela, textoDosTotais, textoDoValor, type RascunhoDaPerda } from './regras';

beforeAll(() => {
  // Node reads TZ again when it changes: the window is a matter of local days.
  process.env.TZ = 'America/Sao_Paulo';
});

describe('shares', () => {
  it.each([
    [1, 3, '33%'],
    [2, 3, '67%'],
    [5, 5, '100%'],
    [0, 4, '0%'],
    [0, 0, '—'],
  ])('%i of %i reads %s', (parte, total, texto) => expect(participacao(parte, total)).toBe(texto));
});

describe('money', () => {
  it.each<[string, { moeda: string; valor: unknown }[], string]>([
    ['one currency', [{ moeda: 'BRL', valor: 1234.56 }], 'R$\u00a01.234,56'],
    ['two currencies side by side, never summed', [{ moeda: 'BRL', valor: 10 }, { moeda: 'USD', valor: 5 }], 'R$\u00a010,00 · US$\u00a05,00'],
    ['an odd code does not throw', [{ moeda: 'R$', valor: 7200 }], '7.200,00 R$'],
    ['empty', [], '—'],
    ['a non-number is left out', [{ moeda: 'BRL', valor: 'muito' }], '—'],
  ])('%s', (_caso, totais, texto) => expect(textoDosTotais(totais)).toBe(texto));

  it.each<[unknown, string | null, string]>([
    [null, 'BRL', 'Sem valor informado'],
    ['12', 'BRL', '—'],
    [Number.NaN, 'BRL', '—'],
    [99.9, null, '99,90'],
  ])('%s %s reads %s', (valor, moeda, texto) => expect(textoDoValor(valor, moeda)).toBe(texto));
});

describe('the period window, in São Paulo', () => {
  it('prints and sends N calendar days ending today', () => {
    const agora = new Date('2027-01-04T15:00:00-03:00');
    const j = janela('30', agora);
    expect(textoDaJanela(j)).toBe('06/12/2026 a 04/01/2027');
    expect(j.de.toISOString()).toBe('2026-12-06T03:00:00.000Z');
    expect(j.ate.toISOString()).toBe('2027-01-05T02:59:59.999Z');
  });

  it('a date chosen for a deadline is its own day at noon', () => {
    expect(prazoAoMeioDia('2027-03-10')).toBe('2027-03-10T15:00:00.000Z');
    expect(prazoAoMeioDia('10/03/2027')).toBeNull();
  });
});

describe('plan transitions to buttons', () => {
  it.each<[string, boolean, string[]]>([
    ['rascunho', true, ['Enviar para revisão', 'Cancelar']],
    ['em_revisao', true, ['Aprovar (não envia)', 'Voltar ao rascunho', 'Cancelar']],
    ['em_revisao', false, ['Voltar ao rascunho', 'Cancelar']],
    ['aprovado', false, ['Marcar como agendado', 'Registrar contato feito', 'Devolver para revisão', 'Cancelar']],
    ['contato_realizado', true, ['Cliente respondeu', 'Sem retorno', 'Encerrar']],
    ['bloqueado', true, ['Reavaliar', 'Cancelar']],
    ['ganho', true, []],
    ['estado_novo', true, []],
  ])('%s (aprovar: %s)', (status, aprovar, rotulos) => expect(botoesDoPlano(status, aprovar).map((b) => b.rotulo)).toEqual(rotulos));
});

describe('the loss dialog body', () => {
  const base: RascunhoDaPerda = { motivoId: 'mot-preco', naoIdentificado: false, comentario: '', concorrente: '', condicao: '', conversa: '' };
  it.each<[string, Partial<RascunhoDaPerda>, string[], Record<string, unknown> | null]>([
    ['a reason', {}, [], { lostReasonId: 'mot-preco', naoIdentificado: false, lostNotes: null, lostCompetitor: null, condicaoDeRetomada: null, conversationId: null }],
    ['"Não identificado" sends no reason', { naoIdentificado: true }, [], { naoIdentificado: true, lostNotes: null, lostCompetitor: null, condicaoDeRetomada: null, conversationId: null }],
    ['no reason at all cannot be sent', { motivoId: '' }, [], null],
    ['a single conversation is chosen by itself', { conversa: '' }, ['conv-1'], expect.objectContaining({ conversationId: 'conv-1' })],
    ['of several, the one picked', { conversa: 'conv-2' }, ['conv-1', 'conv-2'], expect.objectContaining({ conversationId: 'conv-2' })],
    ['of several, "Não sei / nenhuma"', { conversa: '' }, ['conv-1', 'conv-2'], expect.objectContaining({ conversationId: null })],
    ['texts trimmed', { comentario: '  caro ', condicao: ' câmbio ' }, [], expect.objectContaining({ lostNotes: 'caro', condicaoDeRetomada: 'câmbio' })],
    ['a comment over 1000 characters', { comentario: 'a'.repeat(1001) }, [], null],
    ['a competitor over 200', { concorrente: 'a'.repeat(201) }, [], null],
    ['a condition over 500', { condicao: 'a'.repeat(501) }, [], null],
  ])('%s', (_caso, muda, conversas, esperado) => {
    const corpo = corpoDaPerda({ ...base, ...muda }, conversas);
    if (esperado === null) expect(corpo).toBeNull();
    else expect(corpo).toEqual(esperado);
    if (muda.naoIdentificado) expect(corpo).not.toHaveProperty('lostReasonId');
  });
});
