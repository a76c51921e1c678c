import { describe, expect, it } from 'vitest';
import { cnpjValido, digitosDoCnpj, formatarCnpj, limparCnpj } from './cnpj';

describe('CNPJ', () => {
  it.each([
    ['11.222.333/0001-81', true],
    ['11222333000181', true],
    ['12.ABC.345/01DE-35', true],
    ['12.abc.345/01de-35', true],
    ['11.222.333/0001-82', false],
    ['12.ABC.345/01DE-36', false],
    ['11.111.111/1111-11', false],
    ['12ABC34501DE3', false],
    ['12.ABC.345/01DE-3X', false],
    ['', false],
  ])('%s is valid: %s', (cnpj, valido) => expect(cnpjValido(cnpj)).toBe(valido));

  it('formats 2.3.3/4-2 and sends 14 characters', () => {
    expect(formatarCnpj('12abc34501de35')).toBe('12.ABC.345/01DE-35');
    expect(formatarCnpj('11222333000181')).toBe('11.222.333/0001-81');
    expect(limparCnpj(' 12.abc.345/01de-35 ')).toBe('12ABC34501DE35');
    expect(formatarCnpj('123')).toBe('123');
  });

  it('makes any base valid by its own digits, and catches one changed digit of a numeric CNPJ', () => {
    const caracteres = '0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ';
    let semente = 7;
    const sorteio = (n: number) => (semente = (semente * 1103515245 + 12345) % 2 ** 31) % n;
    for (let vez = 0; vez < 500; vez++) {
      const base = Array.from({ length: 12 }, () => caracteres[sorteio(36)]).join('');
      expect(cnpjValido(base + digitosDoCnpj(base)), base).toBe(true);
      const numerica = Array.from({ length: 12 }, () => String(sorteio(10))).join('');
      const cnpj = numerica + digitosDoCnpj(numerica);
      if (/^(\d)\1{13}$/.test(cnpj)) continue;
      const i = sorteio(14);
      const trocado = cnpj.slice(0, i) + String((Number(cnpj[i]) + 1 + sorteio(9)) % 10) + cnpj.slice(i + 1);
      expect(cnpjValido(trocado), trocado).toBe(false);
    }
  });
});
