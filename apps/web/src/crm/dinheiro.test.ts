import { describe, expect, it } from 'vitest';
import { formatarCompacto, formatarDinheiro, lerCentavos, lerDecimal, textoDosCentavos, totalDaLinha, totalDosItens } from './dinheiro';

const semEspacosDuros = (t: string) => t.replace(/[\u00a0\u202f]/g, ' ');

describe('money typed the Brazilian way', () => {
  it.each([
    ['1.500,00', 150_000],
    ['1.500', 150_000],
    ['1500', 150_000],
    ['R$ 1.234,5', 123_450],
    ['  0,29 ', 29],
    ['12.345.678,90', 1_234_567_890],
    ['', null],
  ])('%j reads as %j cents', (texto, centavos) => {
    expect(lerCentavos(texto)).toBe(centavos);
  });

  it.each(['1.50,0', 'abc', '-1', '1,234', '1.5', '1,', ',5', '1.500.00', '1 500,00x'])('%j is refused', (texto) => {
    expect(lerCentavos(texto)).toBeUndefined();
  });

  it.each([0, 1, 29, 150_000, 99_999_999, 123_456_789_012])('the formatted %d cents read back the same', (centavos) => {
    expect(lerCentavos(formatarDinheiro({ centavos, moeda: 'BRL' }))).toBe(centavos);
    expect(lerCentavos(textoDosCentavos(centavos))).toBe(centavos);
  });

  it('quantities keep three decimals and no more', () => {
    expect(lerDecimal('1,5', 3)).toBe(1_500);
    expect(lerDecimal('0,001', 3)).toBe(1);
    expect(lerDecimal('0,0001', 3)).toBeUndefined();
  });
});

describe('money written out', () => {
  it.each([
    [{ centavos: 123_456, moeda: 'BRL' }, 'R$ 1.234,56'],
    [{ centavos: 100_000, moeda: 'USD' }, 'US$ 1.000,00'],
    [{ centavos: 123_456, moeda: 'xyz' }, '1.234,56 xyz'],
    [{ centavos: 123_456, moeda: 'REAIS' }, '1.234,56 REAIS'],
    [{ centavos: 123_456, moeda: '' }, '1.234,56'],
  ])('%j reads %j', (valor, texto) => {
    expect(semEspacosDuros(formatarDinheiro(valor))).toBe(texto);
  });

  it.each([
    [99_949_900, '999k'],
    [99_950_000, '1,0M'],
    [99_995_000, '1,0M'],
    [104_999_900, '1,0M'],
    [125_000_000, '1,3M'],
    [99_950, '1k'],
    [83_000, '830'],
    [0, '0'],
    [-99_995_000, '-1,0M'],
  ])('%d cents in compact form is %j', (centavos, texto) => {
    expect(formatarCompacto(centavos)).toBe(texto);
  });
});

describe('item lines in whole numbers', () => {
  it.each([
    [{ centavos: 29, milesimos: 1_000, descontoCentesimos: 5_000 }, 15],
    [{ centavos: 100_010, milesimos: 7_000, descontoCentesimos: 1_500 }, 595_060],
    [{ centavos: 333, milesimos: 3_333, descontoCentesimos: 0 }, 1_110],
    [{ centavos: 1, milesimos: 500, descontoCentesimos: 0 }, 1],
    [{ centavos: 1, milesimos: 499, descontoCentesimos: 0 }, 0],
    [{ centavos: 999_999, milesimos: 1_000, descontoCentesimos: 10_000 }, 0],
  ])('%j totals %d cents', (linha, total) => {
    expect(totalDaLinha(linha)).toBe(total);
  });

  it('the items total is the sum of rounded lines', () => {
    const linhas = [
      { centavos: 29, milesimos: 1_000, descontoCentesimos: 5_000 },
      { centavos: 29, milesimos: 1_000, descontoCentesimos: 5_000 },
    ];
    expect(totalDosItens(linhas)).toBe(30);
  });
});
