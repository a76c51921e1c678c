import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { mundoDeTeste } from '../conversas/mundoDeTeste.js';

describe('--clientes N', () => {
  const base = mundoDeTeste();
  const comMais = mundoDeTeste({ clientesExtras: 300 });
  const outroIgual = mundoDeTeste({ clientesExtras: 300 });
  const pagina = async (mundo: typeof base, filtro: Record<string, unknown>) => (await mundo.pedir('ana.souza', 'POST', '/customers/pagina', filtro)).corpo;

  it('adds N Aurora customers, the same ones for the same N, found by name and phone like any other', async () => {
    const [antes, depois] = await Promise.all([pagina(base, { limite: 40 }), pagina(comMais, { limite: 40 })]);
    assert.equal(depois.totalSemFiltro, antes.totalSemFiltro + 300);
    const porNome = async (mundo: typeof base) =>
      (await pagina(mundo, { ordem: 'nome', limite: 40 })).itens.map((c: { id: string; name: string; phoneNumber: string }) => `${c.id} ${c.name} ${c.phoneNumber}`);
    assert.deepEqual(await porNome(comMais), await porNome(outroIgual));

    const ultimo = (await pagina(comMais, { termo: '21900000300' })).itens;
    assert.deepEqual(ultimo.map((c: { id: string; phoneNumber: string }) => [c.id, c.phoneNumber]), [['cli-escala-300', '+5521900000300']]);
    const nome = ultimo[0].name as string;
    assert.ok((await pagina(comMais, { termo: nome.normalize('NFD').replace(/[\u0300-\u036f]/g, ''), limite: 100 })).itens.some((c: { id: string }) => c.id === 'cli-escala-300'));
  });

  it('gives them owners, so the CRM views count them', async () => {
    const crm = async (mundo: typeof base) => (await mundo.pedir('ana.souza', 'POST', '/crm/customers/pagina', { visao: 'todos', limite: 40 })).corpo.contagens;
    const [antes, depois] = await Promise.all([crm(base), crm(comMais)]);
    assert.equal(depois.todos, antes.todos + 300);
    assert.ok(depois.sem_responsavel > antes.sem_responsavel && depois.sem_responsavel < antes.sem_responsavel + 300);
  });
});
