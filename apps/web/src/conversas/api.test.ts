import { describe, expect, it } from 'vitest';
import { esquemaDaLista, mapearConversa, mapearLista, type Conversa } from './api';

const base = { id: 'c1', channel: 'whatsapp' };
const mapear = (item: Record<string, unknown>, anterior?: Conversa) => mapearConversa(esquemaDaLista.parse([item])[0]!, anterior);

describe('mapping a list item into the store', () => {
  it.each([
    ['the name trimmed', { customerName: '  Márcia Lopes ', customerPhone: '+55 11 98888-0001' }, (c: Conversa) => c.contact.name, 'Márcia Lopes'],
    ['the phone when there is no name', { customerName: '   ', customerPhone: '+55 11 98888-0001' }, (c: Conversa) => c.contact.name, '+55 11 98888-0001'],
    ['"Sem nome" without name or phone', {}, (c: Conversa) => c.contact.name, 'Sem nome'],
    ['the conversation id as contact id', {}, (c: Conversa) => c.contact.id, 'c1'],
    ['"full" visibility for a phone without one', { customerPhone: '11 9' }, (c: Conversa) => c.contact.phoneVisibility, 'full'],
    ['"absent" visibility without a phone', {}, (c: Conversa) => c.contact.phoneVisibility, 'absent'],
    ['the visibility the platform gave', { customerPhone: '(11) •••••-••21', customerPhoneVisibility: 'masked' }, (c: Conversa) => c.contact.phoneVisibility, 'masked'],
    ['"pending" as waiting', { status: 'pending' }, (c: Conversa) => c.status, 'waiting'],
    ['"closed" as closed', { status: 'closed' }, (c: Conversa) => c.status, 'closed'],
    ['anything else as in progress', { status: 'whatever' }, (c: Conversa) => c.status, 'in_progress'],
    ['lastMessageAt in ms', { lastMessageAt: '2026-03-01T12:00:00Z', updatedAt: '2026-01-01T00:00:00Z' }, (c: Conversa) => c.lastMessageAt, Date.UTC(2026, 2, 1, 12)],
    ['updatedAt without lastMessageAt', { updatedAt: '2026-01-01T00:00:00Z' }, (c: Conversa) => c.lastMessageAt, Date.UTC(2026, 0, 1)],
    ['updatedAt when lastMessageAt is unreadable', { lastMessageAt: 'ontem', updatedAt: '2026-01-01T00:00:00Z' }, (c: Conversa) => c.lastMessageAt, Date.UTC(2026, 0, 1)],
    ['0 when no date is readable', { lastMessageAt: 'ontem', updatedAt: 42 }, (c: Conversa) => c.lastMessageAt, 0],
    ['no holder without userId', { userName: 'Bruno' }, (c: Conversa) => c.responsavel, null],
    ['the holder', { userId: 'u2', userName: 'Bruno' }, (c: Conversa) => c.responsavel, { id: 'u2', nome: 'Bruno', avatarUrl: null }],
    ['the default access', {}, (c: Conversa) => c.acesso, { origem: 'linha', nivel: 'colaborar' }],
    ['an unknown temperature as none', { leadTemperature: 'morno' }, (c: Conversa) => c.leadTemperature, null],
    ['an empty preview', {}, (c: Conversa) => c.lastMessagePreview, ''],
    ['the agent', { agentId: 'a1', agentName: 'Lia', agenteResponde: true }, (c: Conversa) => [c.agenteResponde, c.agente?.nome], [true, 'Lia']],
  ])('%s', (_, campos, ler, esperado) => {
    expect(ler(mapear({ ...base, ...campos })!)).toEqual(esperado);
  });

  it('keeps local fields and the previous tags when the answer has none', () => {
    const anterior = { ...mapear({ ...base, etiquetaIds: ['vip'] })!, pinned: true, notes: ['ligar'], copilotActive: true };
    const nova = mapear({ ...base }, anterior)!;
    expect([nova.labelIds, nova.pinned, nova.notes, nova.copilotActive]).toEqual([['vip'], true, ['ligar'], true]);
    expect(mapear({ ...base, etiquetaIds: [] }, anterior)!.labelIds).toEqual([]);
  });

  it('keeps only WhatsApp items and skips unreadable ones without losing the rest', () => {
    const itens = esquemaDaLista.parse({ items: [base, { id: 'c2', channel: 'instagram' }, { semId: true }, { ...base, id: 'c3', unreadCount: 'dois' }] });
    expect(mapearLista(itens).map((c) => [c.id, c.unreadCount])).toEqual([['c1', 0], ['c3', 0]]);
  });
});
