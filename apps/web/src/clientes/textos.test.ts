import { describe, expect, it } from 'vitest';
import { textoDoUltimoContato } from './textos';

describe('the last-contact text, in calendar days of the device', () => {
  // 22:30 in São Paulo is already the next day in UTC.
  const agora = new Date('2027-01-05T01:30:00Z'); // 04/01 22:30 local
  it.each([
    ['2027-01-05T01:00:00Z', 'Hoje, 22:00'],
    ['2027-01-04T12:00:00Z', 'Hoje, 09:00'],
    ['2027-01-04T02:00:00Z', 'Ontem, 23:00'],
    ['2026-03-05T17:20:00Z', '05 março, 14:20'],
    [null, 'Sem conversa'],
    ['amanhã', 'Sem conversa'],
  ])('%s reads %s', (quando, esperado) => expect(textoDoUltimoContato(quando, agora, 'America/Sao_Paulo')).toBe(esperado));
});
