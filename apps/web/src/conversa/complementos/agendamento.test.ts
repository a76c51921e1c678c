import { describe, expect, it } from 'vitest';
import { camposNoFuso, horarioDoEnvio } from './agendamento';

// 12:00:30 in São Paulo (UTC−3).
const AGORA = Date.parse('2026-12-15T15:00:30Z');

describe('the date and time of a scheduled send, read in the company zone', () => {
  it.each([
    ['two minutes ahead', '2026-12-15', '12:02', { instante: Date.parse('2026-12-15T15:02:00Z') }],
    ['afternoon in São Paulo is evening in UTC', '2026-12-15', '15:02', { instante: Date.parse('2026-12-15T18:02:00Z') }],
    ['blanks around the fields', ' 2026-12-16 ', ' 09:00 ', { instante: Date.parse('2026-12-16T12:00:00Z') }],
    ['under a minute ahead', '2026-12-15', '12:01', { erro: 'Escolha um horário a pelo menos 1 minuto de agora.' }],
    ['the current minute, already gone', '2026-12-15', '12:00', { erro: 'Esse horário já passou.' }],
    ['yesterday', '2026-12-14', '18:00', { erro: 'Esse horário já passou.' }],
    ['a day that does not exist', '2027-02-29', '10:00', { erro: 'Data ou hora inválida.' }],
    ['hour 24', '2026-12-16', '24:00', { erro: 'Data ou hora inválida.' }],
    ['minute 60', '2026-12-16', '10:60', { erro: 'Data ou hora inválida.' }],
    ['nothing typed', '', '', { erro: 'Informe a data e a hora do envio.' }],
    ['a time without minutes', '2026-12-16', '10', { erro: 'Informe a data e a hora do envio.' }],
    ['one year ahead, on the day', '2027-12-15', '11:59', { instante: Date.parse('2027-12-15T14:59:00Z') }],
    ['past one year', '2027-12-16', '12:00', { erro: 'Escolha um horário em até 1 ano.' }],
  ])('%s', (_caso, data, hora, esperado) => {
    expect(horarioDoEnvio(data, hora, AGORA)).toEqual(esperado);
  });

  it.each([
    ['a time skipped by the spring change does not exist', '2027-03-14', '02:30', { erro: 'Esse horário não existe no fuso da empresa (mudança de horário).' }],
    ['a time repeated by the autumn change is its first occurrence', '2027-11-07', '01:30', { instante: Date.parse('2027-11-07T05:30:00Z') }],
    ['an ordinary summer time', '2027-07-01', '09:00', { instante: Date.parse('2027-07-01T13:00:00Z') }],
  ])('zones with daylight saving: %s', (_caso, data, hora, esperado) => {
    expect(horarioDoEnvio(data, hora, Date.parse('2027-01-10T12:00:00Z'), 'America/New_York')).toEqual(esperado);
  });

  it('the fields of an instant round-trip through the rule', () => {
    const campos = camposNoFuso(Date.parse('2026-12-15T18:05:00Z'));
    expect(campos).toEqual({ data: '2026-12-15', hora: '15:05' });
    expect(horarioDoEnvio(campos.data, campos.hora, AGORA)).toEqual({ instante: Date.parse('2026-12-15T18:05:00Z') });
  });
});
