import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { mundoDeTeste } from '../conversas/mundoDeTeste.js';

const mundo = mundoDeTeste();
const ficha = async (id: string) => (await mundo.pedir('ana.souza', 'GET', `/crm/organizations/${id}`)).corpo;
const nova = { legalName: 'Serra Verde Engenharia e Projetos Ltda.', cnpj: '33.445.566/0001-86', state: 'MG' };

describe('customer company writes', () => {
  it('creates with the CNPJ as 14 characters and empty fields as null, edits, and archives out of the list only', async () => {
    const criada = await mundo.pedir('ana.souza', 'POST', '/crm/organizations', { ...nova, tradeName: '', domain: null });
    assert.equal(criada.status, 200);
    const id = criada.corpo.id;
    assert.deepEqual(
      (({ cnpj, tradeName, domain, state, owner }) => ({ cnpj, tradeName, domain, state, owner }))(await ficha(id)),
      { cnpj: '33445566000186', tradeName: null, domain: null, state: 'MG', owner: { name: 'Ana Souza' } },
    );
    assert.equal((await mundo.pedir('ana.souza', 'PATCH', `/crm/organizations/${id}`, { tradeName: 'Serra Verde', city: 'Belo Horizonte' })).status, 200);
    const editada = await ficha(id);
    assert.deepEqual([editada.tradeName, editada.city, editada.legalName], ['Serra Verde', 'Belo Horizonte', nova.legalName]);

    assert.equal((await mundo.pedir('ana.souza', 'DELETE', `/crm/organizations/${id}`)).status, 204);
    const lista = (await mundo.pedir('ana.souza', 'GET', '/crm/organizations?termo=serra')).corpo;
    assert.equal(lista.total, 0);
    assert.ok((await ficha(id)).archivedAt, 'the record still opens, marked archived');
  });

  it('refuses bad bodies with 422 and a repeated CNPJ with 409, in Portuguese', async () => {
    const casos: [Record<string, unknown>, number, string][] = [
      [{ legalName: '   ' }, 422, 'Informe a razão social.'],
      [{ ...nova, cnpj: '33.445.566/0001-87' }, 422, 'CNPJ inválido.'],
      [{ ...nova, cnpj: '11111111111111' }, 422, 'CNPJ inválido.'],
      [{ ...nova, state: 'XX' }, 422, 'Estado inválido.'],
      [{ ...nova, website: 'javascript:alert(1)' }, 422, 'Site inválido.'],
      [{ ...nova, cnpj: '11.222.333/0001-81' }, 409, 'Já existe uma empresa cliente com este CNPJ.'],
      [{ ...nova, cnpj: '12.abc.345/01de-35' }, 409, 'Já existe uma empresa cliente com este CNPJ.'],
    ];
    for (const [corpo, status, texto] of casos) {
      const r = await mundo.pedir('ana.souza', 'POST', '/crm/organizations', corpo);
      assert.equal(r.status, status, JSON.stringify(corpo));
      assert.match(JSON.stringify(r.corpo.message), new RegExp(texto.replace(/[.()]/g, '\\$&')), JSON.stringify(corpo));
    }
  });

  it('checks the CRM rights on the server: no CRM, no create, no archive; another tenant\'s company is absent', async () => {
    await mundo.gancho('/crm/modulos', { empresa: 'emp-ipe-alimentos', crm: true });
    const casos: [string, string, string, unknown, number][] = [
      ['diego.lima', 'GET', '/crm/organizations', undefined, 403],
      ['diego.lima', 'GET', '/crm/organizations/org-1', undefined, 403],
      ['diego.lima', 'POST', '/crm/organizations', nova, 403],
      ['carla.mendes', 'DELETE', '/crm/organizations/org-1', undefined, 403],
      ['igor.almeida', 'PATCH', '/crm/organizations/org-1', { tradeName: 'X' }, 404],
      ['igor.almeida', 'PUT', '/crm/organizations/org-1/contacts', { customerId: 'cli-antigo' }, 404],
    ];
    for (const [quem, metodo, caminho, corpo, status] of casos) assert.equal((await mundo.pedir(quem, metodo, caminho, corpo)).status, status, `${quem} ${metodo} ${caminho}`);
    assert.equal((await mundo.pedir('carla.mendes', 'POST', '/crm/organizations', nova)).status, 200);
    assert.equal((await ficha('org-1')).tradeName, 'Construtora Horizonte');
  });

  it('links a person with the role as decision maker, updates the same link, moves them from another company and unlinks', async () => {
    const pessoas = async (id: string) => (await ficha(id)).contatos.map((c: { customerId: string; buyingRole: string; isDecisionMaker: boolean; influence: number }) => [c.customerId, c.buyingRole, c.isDecisionMaker, c.influence]);
    await mundo.pedir('ana.souza', 'PUT', '/crm/organizations/org-2/contacts', { customerId: 'cli-vip', buyingRole: 'decision_maker', isDecisionMaker: false });
    assert.deepEqual((await pessoas('org-2')).at(-1), ['cli-vip', 'decision_maker', true, 3]);
    assert.ok(!(await pessoas('org-1')).some(([id]: string[]) => id === 'cli-vip'), 'one company per person');
    await mundo.pedir('ana.souza', 'PUT', '/crm/organizations/org-2/contacts', { customerId: 'cli-vip', buyingRole: 'finance', influence: 5 });
    assert.deepEqual((await pessoas('org-2')).filter(([id]: string[]) => id === 'cli-vip'), [['cli-vip', 'finance', false, 5]]);

    assert.equal((await mundo.pedir('ana.souza', 'PUT', '/crm/organizations/org-2/contacts', { customerId: 'nao-existe' })).status, 422);
    assert.equal((await mundo.pedir('ana.souza', 'PUT', '/crm/organizations/org-2/contacts', { customerId: 'cli-vip', influence: 6 })).status, 422);
    assert.equal((await mundo.pedir('ana.souza', 'DELETE', '/crm/organizations/org-2/contacts/cli-vip')).status, 204);
    assert.equal((await mundo.pedir('ana.souza', 'DELETE', '/crm/organizations/org-2/contacts/cli-vip')).status, 404);
  });
});

describe('the company registry stand-in', () => {
  it('answers seeded companies by 14 characters, 404 for unknown ones and 400 for a bad CNPJ, without a session', async () => {
    const pedir = (cnpj: string) => mundo.api.pedir(`/api/cnpj/v1/${cnpj}`, { metodo: 'GET' });
    const achada = await pedir('33445566000186');
    assert.deepEqual([achada.status, achada.corpo.razao_social, achada.corpo.municipio, achada.corpo.uf], [200, 'Serra Verde Engenharia e Projetos Ltda.', 'Belo Horizonte', 'MG']);
    assert.equal((await pedir('ab1cd2ef000170')).corpo.nome_fantasia, 'Quadra Nova');
    assert.equal((await pedir('45723174000110')).status, 404);
    assert.equal((await pedir('33445566000187')).status, 400);
  });
});
