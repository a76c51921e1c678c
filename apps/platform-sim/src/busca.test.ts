import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { buscar, ITENS_DE_BUSCA } from './busca.js';
import { oportunidadesDaSemente } from './crm/semente.js';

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

  it('opens a deal found by the search in the CRM list\'s drawer, on a deal the CRM has', () => {
    const semente = oportunidadesDaSemente(Date.now());
    const negocios = ITENS_DE_BUSCA.filter((i) => i.tipo === 'oportunidade');
    assert.ok(negocios.length > 0);
    for (const i of negocios) {
      const url = new URL(i.href, 'http://local');
      assert.equal(url.pathname, '/onboarding/app/crm/oportunidades', i.id);
      assert.deepEqual([...url.searchParams], [['abrir', i.id]], i.id);
      const o = semente.find((x) => x.id === i.id);
      assert.equal(o?.name, i.titulo, i.id);
    }
  });
});
