import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { buscar } from './busca.js';

describe('demo search', () => {
  it('matches title or detail ignoring case and accents, only within the company, from two letters', () => {
    const casos: [empresa: string, q: string, ids: string[]][] = [
      ['emp-aurora-moveis', 'CONCEICAO', ['cli-2', 'conv-2']],
      ['emp-aurora-moveis', 'cozinha', ['conv-1', 'op-1']],
      ['emp-ipe-alimentos', 'mariana', []],
      ['emp-aurora-moveis', 'm', []],
    ];
    for (const [empresa, q, ids] of casos) assert.deepEqual(buscar(empresa, q).map((i) => i.id), ids, q);
  });
});
