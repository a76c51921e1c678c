import { describe, expect, it } from 'vitest';
import { centavosDeReais } from './valor';

describe('a sale amount typed in reais', () => {
  it.each([
    ['1.250,00', 125_000],
    ['1250,5', 125_050],
    ['R$ 89', 8_900],
    ['1250.50', 125_050],
    ['12.345.678,90', 1_234_567_890],
    ['2.500', 250_000],
    [' 0,01 ', 1],
    ['0', null],
    ['0,00', null],
    ['-10', null],
    ['10,999', null],
    ['dez reais', null],
    ['', null],
    ['1,2,3', null],
  ])('%s', (digitado, esperado) => {
    expect(centavosDeReais(digitado)).toBe(esperado);
  });
});
