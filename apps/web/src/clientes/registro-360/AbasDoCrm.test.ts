import { describe, expect, it } from 'vitest';
import { rotuloDaSituacaoDoNegocio, situacaoDaAtividade } from './AbasDoCrm';

const AGORA = Date.parse('2027-01-04T15:00:00-03:00');

describe('an activity of the customer', () => {
  it.each([
    ['pending and overdue', { status: 'pending', dueAt: '2027-01-03T10:00:00-03:00', completedAt: null }, 'venceu ontem', true],
    ['pending tomorrow', { status: 'pending', dueAt: '2027-01-05T09:00:00-03:00', completedAt: null }, 'amanhã', false],
    ['pending without a due time', { status: 'pending', dueAt: null, completedAt: null }, 'sem prazo', false],
    ['completed', { status: 'completed', dueAt: '2027-01-01T10:00:00-03:00', completedAt: '2027-01-02T12:00:00-03:00' }, 'feita 2 de janeiro', false],
    ['completed once overdue is no longer overdue', { status: 'completed', dueAt: '2026-12-01T10:00:00-03:00', completedAt: null }, 'feita', false],
    ['cancelled', { status: 'canceled', dueAt: '2026-12-01T10:00:00-03:00', completedAt: null }, 'cancelada', false],
  ])('%s', (_caso, a, texto, vencida) => {
    expect(situacaoDaAtividade(a, AGORA)).toEqual({ texto, vencida });
  });
});

describe('a deal of the customer', () => {
  it.each([
    [{ status: 'open', stage_: { name: 'Proposta', slaDays: null } }, 'Proposta'],
    [{ status: 'open', stage_: null }, 'Aberta'],
    [{ status: 'on_hold', stage_: { name: 'Proposta', slaDays: null } }, 'Pausada'],
    [{ status: 'won', stage_: { name: 'Ganha', slaDays: null } }, 'Ganha'],
    [{ status: 'lost', stage_: { name: 'Proposta', slaDays: null } }, 'Perdida'],
  ] as const)('%o reads %s', (o, rotulo) => {
    expect(rotuloDaSituacaoDoNegocio(o)).toBe(rotulo);
  });
});
