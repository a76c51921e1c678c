import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { aplicar, atinge, MudancaDeFalhas, semFalhas, type Falhas } from './falhas.js';
import { validar } from './validar.js';

const ligada = (): Falhas => ({ ...semFalhas(), erro5xx: { vezes: 9 } });

describe('fault switches', () => {
  // [body, erro5xx after it (from 9 hits left), derrubar after it]
  for (const [corpo, erro5xx, derrubar] of [
    [{ erro5xx: true }, { vezes: -1 }, null],
    [{ erro5xx: 3 }, { vezes: 3 }, null],
    [{ derrubar: -5 }, { vezes: 9 }, { vezes: -1 }],
    [{ erro5xx: { prefixo: '/auth' } }, { vezes: -1, prefixo: '/auth' }, null],
    [{ erro5xx: { vezes: 2, prefixo: '/x' } }, { vezes: 2, prefixo: '/x' }, null],
    [{ erro5xx: null }, null, null],
    [{ erro5xx: false }, null, null],
    [{}, { vezes: 9 }, null],
  ] as const) {
    it(`applies ${JSON.stringify(corpo)}`, () => {
      const falhas = ligada();
      aplicar(falhas, validar(MudancaDeFalhas, corpo));
      assert.deepEqual([falhas.erro5xx, falhas.derrubar], [erro5xx, derrubar]);
    });
  }

  for (const [corpo, mensagem] of [
    [{ erro5xx: 0 }, 'falha deve ser true, um número de vezes ou { vezes, prefixo }'],
    [{ erro5xx: 'sempre' }, 'falha deve ser true, um número de vezes ou { vezes, prefixo }'],
    [{ erro5xx: { vezes: 0 } }, 'vezes deve ser um inteiro diferente de zero'],
    [{ latenciaMs: -1 }, 'latenciaMs deve estar entre 0 e 120000'],
    [{ latenciaMs: 120_001 }, 'latenciaMs deve estar entre 0 e 120000'],
  ] as const) {
    it(`refuses ${JSON.stringify(corpo)} and changes nothing`, () => {
      const falhas = ligada();
      assert.throws(() => aplicar(falhas, validar(MudancaDeFalhas, corpo)), { status: 422, message: mensagem });
      assert.deepEqual(falhas, ligada());
    });
  }

  it('counts hits down and switches off after the last, only under its prefix', () => {
    const falhas = ligada();
    aplicar(falhas, validar(MudancaDeFalhas, { erro5xx: { vezes: 2, prefixo: '/auth' } }));
    assert.deepEqual(['/users/me', '/auth/login', '/auth/login', '/auth/login'].map((c) => atinge(falhas, 'erro5xx', c)), [false, true, true, false]);
    assert.equal(falhas.erro5xx, null);
  });
});
