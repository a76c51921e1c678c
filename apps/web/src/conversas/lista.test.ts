import { describe, expect, it } from 'vitest';
import { esquemaDaLista, mapearConversa, type Conversa } from './api';
import { abaAtiva, contarPorEscopo, escopoDe, filtrarConversas, ordenar, telefoneLegivel, textoVazio, type Filtros } from './lista';

export function conversa(id: string, campos: Record<string, unknown> = {}): Conversa {
  return mapearConversa(esquemaDaLista.parse([{ id, channel: 'whatsapp', ...campos }])[0]!)!;
}

const EU = 'u-1';
const minha = conversa('m', { userId: EU, userName: 'Eu', customerName: 'João Araújo', customerPhone: '+55 11 98765-4321', lastMessageAt: '2026-03-01T10:00:00Z' });
const daEquipe = conversa('e', { userId: 'u-2', userName: 'Bruno', customerName: 'Padaria Sol', lastMessagePreview: 'Quero o orçamento', leadTemperature: 'hot', unreadCount: 2, lastMessageAt: '2026-03-01T11:00:00Z' });
const naFila = conversa('f', { customerName: 'Cliente novo', customerPhone: '(11) •••••-••19', customerPhoneVisibility: 'masked', lastMessageAt: '2026-03-01T09:00:00Z' });
const concluida = conversa('c', { userId: EU, status: 'closed', customerName: 'Márcia', lastMessageAt: '2026-02-01T09:00:00Z' });
const todas = [minha, daEquipe, naFila, concluida];

const filtros = (f: Partial<Filtros> = {}): Filtros => ({ escopo: 'minhas', estado: 'abertas', busca: '', temperatura: null, soNaoLidas: false, ...f });
const ids = (l: Conversa[]) => l.map((c) => c.id);

describe('scopes and tabs', () => {
  it.each([
    [minha, true, 'minhas'],
    [daEquipe, true, 'equipe'],
    [naFila, true, 'fila'],
    [naFila, false, 'equipe'],
  ] as const)('%#: a conversation falls in its scope', (c, filas, esperado) => {
    expect(escopoDe(c, EU, filas)).toBe(esperado);
  });

  it('counts only conversations that are not closed', () => {
    expect(contarPorEscopo(todas, EU, true)).toEqual({ minhas: 1, equipe: 1, fila: 1 });
    expect(contarPorEscopo(todas, EU, false)).toEqual({ minhas: 1, equipe: 2, fila: 0 });
  });

  it.each([
    ['the chosen one first', 'equipe', 'fila', { minhas: 1, equipe: 0, fila: 1 }, true, 'equipe'],
    ["the open conversation's before any choice", null, 'fila', { minhas: 1, equipe: 0, fila: 1 }, true, 'fila'],
    ['the first non-empty', null, null, { minhas: 0, equipe: 0, fila: 3 }, true, 'fila'],
    ['Minhas when all are empty', null, null, { minhas: 0, equipe: 0, fila: 0 }, true, 'minhas'],
    ['Minhas instead of Fila with queues off', 'fila', null, { minhas: 0, equipe: 0, fila: 0 }, false, 'minhas'],
  ] as const)('active tab: %s', (_, escolhida, daAberta, contagens, filas, esperado) => {
    expect(abaAtiva(escolhida, daAberta, contagens, filas)).toBe(esperado);
  });
});

describe('search and filters', () => {
  it.each([
    ['joao', ['m']], // accents ignored
    ['ARAÚJO', ['m']],
    ['orçamento', ['e']], // the preview
    ['119', ['m']], // "+55 11 9…"; the queue's masked "(11) •••••-••19" holds 1119 but is never searched
    ['987', ['m']],
    ['(11) 98', ['m']], // digits of the text: "1198"
    ['11', []], // fewer than three digits: the phone is not used
    ['cliente novo', ['f']],
  ])('"%s" finds %j, ignoring the tab', (busca, esperado) => {
    expect(ids(filtrarConversas(todas, filtros({ busca }), EU, true))).toEqual(esperado);
  });

  it('the state applies while searching too', () => {
    expect(ids(filtrarConversas(todas, filtros({ busca: 'márcia', estado: 'concluidas' }), EU, true))).toEqual(['c']);
    expect(ids(filtrarConversas(todas, filtros({ busca: 'márcia' }), EU, true))).toEqual([]);
  });

  it.each([
    [{ escopo: 'minhas' }, ['m']],
    [{ escopo: 'minhas', estado: 'todas' }, ['m', 'c']],
    [{ escopo: 'minhas', estado: 'concluidas' }, ['c']],
    [{ escopo: 'equipe', temperatura: 'hot' }, ['e']],
    [{ escopo: 'equipe', temperatura: 'cold' }, []],
    [{ escopo: 'equipe', soNaoLidas: true }, ['e']],
    [{ escopo: 'fila', soNaoLidas: true }, []],
  ] as const)('%j gives %j', (f, esperado) => {
    expect(ids(filtrarConversas(todas, filtros(f), EU, true))).toEqual(esperado);
  });

  it.each([
    [0, {}, 'Nenhuma conversa ainda', 'Quando um cliente enviar mensagem para o seu WhatsApp Business, a conversa aparece aqui automaticamente.'],
    [4, { busca: 'zé' }, 'Nenhuma conversa encontrada', 'Ajuste a busca ou os filtros para ver outras conversas.'],
    [4, { escopo: 'fila' }, 'Ninguém esperando na fila', null],
    [4, { escopo: 'equipe', soNaoLidas: true }, 'Nenhuma conversa da equipe ao seu alcance', 'Ajuste a busca ou os filtros para ver outras conversas.'],
    [4, { estado: 'concluidas' }, 'Nenhuma conversa concluída', null],
    [4, {}, 'Nenhuma conversa sua em aberto', null],
  ] as const)('empty text with %i conversations and %j', (total, f, titulo, texto) => {
    expect(textoVazio(total, filtros(f))).toEqual({ titulo, texto });
  });
});

describe('order', () => {
  it('puts pinned first, then the newest; reversed on request; undated last', () => {
    const semData = conversa('s', { lastMessageAt: null, updatedAt: 'quebrada' });
    const fixada = { ...naFila, pinned: true };
    expect(ids(ordenar([minha, semData, daEquipe, fixada]))).toEqual(['f', 'e', 'm', 's']);
    expect(ids(ordenar([minha, semData, daEquipe, fixada], false))).toEqual(['f', 's', 'm', 'e']);
  });
});

describe('phones as shown', () => {
  it.each([
    ['+5511987654321', '+55 11 98765-4321'],
    ['+551133334444', '+55 11 3333-4444'],
    ['(11) •••••-••21', '(11) •••••-••21'],
    ['+14155550100', '+14155550100'],
  ])('%s reads %s', (de, para) => expect(telefoneLegivel(de)).toBe(para));
});
