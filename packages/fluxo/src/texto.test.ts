import fc from 'fast-check';
import { describe, expect, it } from 'vitest';
import { cortar, limparTexto } from './texto.js';

describe('text clean-up of flow texts', () => {
  it.each<[string, string]>([
    ['<dado campo="nome">Ana</dado>, olá', 'Ana, olá'],
    ['## Título  \r\n\r\n\r\n\r\n  # item\rfim  ', 'Título\n\nitem\nfim'],
    ['  \n\n  ', ''],
  ])('%j', (entrada, saida) => {
    expect(limparTexto(entrada)).toBe(saida);
  });

  it('cuts at 1,200 characters and says so, keeping an emoji at the edge whole', () => {
    const texto = `${'a'.repeat(1199)}😀😀`;
    expect(limparTexto(texto)).toBe(`${'a'.repeat(1199)}😀 (texto cortado)`);
    expect(limparTexto('a'.repeat(1200))).toBe('a'.repeat(1200));
  });

  it('a cut never splits a surrogate pair and never exceeds the limit', () => {
    fc.assert(
      fc.property(fc.string({ unit: 'grapheme', maxLength: 40 }), fc.nat(40), (texto, limite) => {
        const cortado = cortar(texto, limite);
        expect(texto.startsWith(cortado)).toBe(true);
        expect([...cortado].length).toBe(Math.min(limite, [...texto].length));
        expect(/[\uD800-\uDBFF]$/.test(cortado)).toBe(false);
      }),
    );
  });
});
