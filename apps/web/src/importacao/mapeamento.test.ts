import fc from 'fast-check';
import { describe, expect, it } from 'vitest';
import { escolherAlvo, temTelefone, valorDoAlvo, type Coluna } from './mapeamento';

const VALORES = ['', 'telefone', 'nome', 'campo:profissao', 'campo:orcamento'];

describe('escolherAlvo', () => {
  it('keeps every target on one column at most, whatever is chosen in whatever order', () => {
    const inicial: Coluna[] = ['Nome', 'Celular', 'Fone', 'Profissão'].map((coluna, indice) => ({ indice, coluna, alvo: null }));
    fc.assert(
      fc.property(fc.array(fc.tuple(fc.integer({ min: 0, max: 3 }), fc.constantFrom(...VALORES)), { maxLength: 30 }), (escolhas) => {
        let m = inicial;
        for (const [indice, valor] of escolhas) m = escolherAlvo(m, indice, valor);
        const usados = m.map((c) => valorDoAlvo(c.alvo)).filter(Boolean);
        expect(new Set(usados).size).toBe(usados.length);
        // The last choice always holds, and "Continuar" depends on a phone column only.
        const ultima = escolhas.at(-1);
        if (ultima) expect(valorDoAlvo(m[ultima[0]]!.alvo)).toBe(ultima[1]);
        expect(temTelefone(m)).toBe(usados.includes('telefone'));
      }),
    );
  });
});
