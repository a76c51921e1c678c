import { describe, expect, it } from 'vitest';
import { iniciais } from './iniciais';

describe('initials', () => {
  it.each([
    ['Mariana Teixeira', 'MT'],
    ['Dra. Helena de Vasconcelos', 'HV'],
    ['Sr. da Silva', 'SI'],
    ['Dr Sr', 'DS'],
    ['Agente de Vendas', 'AV'],
    ['Eduardo Prado (Construtora Horizonte)', 'EP'],
    ['Eduardo [cliente antigo', 'ED'],
    ['\u0041\u0302ngela Souza', 'ÂS'],
    ['joão', 'JO'],
    ['𝑀aria 𝐿ima', '𝑀𝐿'],
    ['  Ana   Lima  ', 'AL'],
    ['😀🎉', '?'],
    ['', '?'],
    [null, '?'],
  ])('%s gives %s', (nome, esperado) => expect(iniciais(nome)).toBe(esperado));

  it('gives the list picture its own mark for no initials', () => expect(iniciais('(sem nome)', '#')).toBe('#'));
});
