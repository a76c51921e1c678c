import { describe, expect, it } from 'vitest';
import { forcaDaSenha, ROTULOS_DA_FORCA, senhaValida } from './senha';

describe('password strength and rules', () => {
  it.each([
    ['', 0, false],
    ['abc', 0, false],
    ['abcdefgh', 1, false],
    ['abcdefg1', 2, true],
    ['Abcdefg1', 3, true],
    ['Abcdefg1!xyz', 4, true],
    ['abcdefghijklm', 2, false],
  ])('"%s" scores %i (valid: %s)', (senha, forca, valida) => {
    expect(forcaDaSenha(senha)).toBe(forca);
    expect(ROTULOS_DA_FORCA[forca]).toBeDefined();
    expect(senhaValida(senha)).toBe(valida);
  });
});
