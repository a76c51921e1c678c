import { describe, expect, it } from 'vitest';
import { iniciais, textoDoUltimoContato } from './textos';

describe('initials', () => {
  it.each([
    ['Mariana Teixeira', 'MT'],
    ['Dra. Helena de Vasconcelos', 'HV'],
    ['Sr. da Silva', 'SI'],
    ['Dr Sr', 'DS'],
    ['Eduardo Prado (Construtora Horizonte)', 'EP'],
    ['Eduardo [cliente antigo', 'ED'],
    ['\u0041\u0302ngela Souza', 'ÂS'],
    ['joão', 'JO'],
    ['😀🎉', '?'],
    ['', '?'],
    [null, '?'],
  ])('%s gives %s', (nome, esperado) => expect(iniciais(nome)).toBe(esperado));

  it('gives the list picture its own mark for no initials', () => expect(iniciais('(sem nome)', '#')).toBe('#'));
});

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
