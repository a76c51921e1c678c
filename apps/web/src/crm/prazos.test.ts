import { describe, expect, it } from 'vitest';
import { instanteDoAtalho, instanteDoCampo, textoDoPrazo, valorDoCampo, type Atalho } from './prazos';

const FUSO = 'America/Sao_Paulo';
const em = (local: string) => Date.parse(`${local}-03:00`);

describe('due text on a clock in São Paulo', () => {
  const oitoDaManha = em('2027-01-07T08:00:00');
  it.each([
    [null, 'sem prazo'],
    ['não é data', 'sem prazo'],
    ['2027-01-07T07:30:00-03:00', 'venceu hoje'],
    ['2027-01-06T23:00:00-03:00', 'venceu ontem'],
    ['2027-01-06T08:30:00-03:00', 'venceu ontem'],
    ['2027-01-04T09:00:00-03:00', 'venceu há 3 dias'],
    ['2026-12-09T09:00:00-03:00', 'venceu há 29 dias'],
    ['2026-12-08T09:00:00-03:00', 'venceu há 1 mês'],
    ['2026-11-01T09:00:00-03:00', 'venceu há 2 meses'],
    ['2027-01-07T14:05:00-03:00', 'hoje 14:05'],
    ['2027-01-07T23:59:00-03:00', 'hoje 23:59'],
    ['2027-01-08T00:10:00-03:00', 'amanhã'],
    ['2027-01-08T23:00:00-03:00', 'amanhã'],
    ['2027-01-09T07:00:00-03:00', '9 de janeiro'],
    ['2027-01-09T02:30:00Z', 'amanhã'],
  ])('%j reads %j', (dueAt, texto) => {
    expect(textoDoPrazo(dueAt, oitoDaManha, FUSO)).toBe(texto);
  });
});

describe('due-time shortcuts', () => {
  it.each<[string, Atalho, string]>([
    ['2027-01-07T10:00:00', 'hoje', '2027-01-07T17:00'],
    ['2027-01-07T17:00:00', 'hoje', '2027-01-07T18:00'],
    ['2027-01-07T17:30:00', 'hoje', '2027-01-07T18:00'],
    ['2027-01-07T23:30:00', 'hoje', '2027-01-08T00:00'],
    ['2027-01-07T23:30:00', 'amanha', '2027-01-08T09:00'],
    ['2027-01-31T10:00:00', 'amanha', '2027-02-01T09:00'],
    ['2027-01-07T10:00:00', 'segunda', '2027-01-11T09:00'],
    ['2027-01-04T06:00:00', 'segunda', '2027-01-11T09:00'],
    ['2027-01-10T23:59:00', 'segunda', '2027-01-11T09:00'],
    ['2027-01-20T10:00:00', 'quinzena', '2027-02-04T09:00'],
  ])('at %s "%s" is due %s', (agora, atalho, esperado) => {
    expect(valorDoCampo(instanteDoAtalho(atalho, em(agora), FUSO), FUSO)).toBe(esperado);
  });

  it.each([
    ['2027-03-02', em('2027-03-02T09:00:00')],
    ['2027-03-02T14:45', em('2027-03-02T14:45:00')],
    ['2027-13-02', null],
    ['amanhã', null],
  ])('the field %j is due at %j', (valor, instante) => {
    expect(instanteDoCampo(valor, FUSO)).toBe(instante);
  });
});
