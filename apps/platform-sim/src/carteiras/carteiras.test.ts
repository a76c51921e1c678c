import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { mundoDeTeste } from '../conversas/mundoDeTeste.js';

const mundo = mundoDeTeste();
type Item = { id: string; nome: string; minha: boolean; dono: { nome: string }; totalClientes: number };
const onde = async (quem: string, busca = '') => (await mundo.pedir(quem, 'GET', `/carteiras/onde-posso-adicionar${busca}`)).corpo as { itens: Item[]; proximoCursor: string | null };
const adicionar = (quem: string, id: string, customerIds: string[]) => mundo.pedir(quem, 'POST', `/carteiras/${id}/clientes`, { customerIds, origem: 'clientes' });
const guardados = async (id: string) => ((await mundo.gancho(`/carteiras/${id}`)).corpo as { clienteIds: string[] }).clienteIds;

describe('customer portfolios', () => {
  it('lists where each person may add: own first, shared for editing, every active one for management', async () => {
    const ana = await onde('ana.souza');
    assert.deepEqual(ana.itens.map((i) => [i.id, i.minha, i.dono.nome]), [
      ['cart-estrategicos', true, 'Ana Souza'],
      ['cart-piloto', false, 'Bruno Carvalho'],
      ['cart-carla-vendas', false, 'Carla Mendes'],
    ]);
    assert.equal(ana.itens[0]!.totalClientes, 1);
    assert.deepEqual((await onde('carla.mendes')).itens.map((i) => i.id), ['cart-carla-vendas', 'cart-estrategicos']);
    assert.deepEqual((await onde('igor.almeida')).itens.map((i) => i.id), ['cart-atacado-sul']);
  });

  it('searches without accents or case and pages by cursor', async () => {
    assert.deepEqual((await onde('ana.souza', '?q=REATIVACAO')).itens.map((i) => i.id), ['cart-piloto']);
    assert.deepEqual((await onde('ana.souza', '?q=nada+disso')).itens, []);
    const primeira = await onde('ana.souza', '?limit=2');
    assert.equal(primeira.itens.length, 2);
    const segunda = await onde('ana.souza', `?limit=2&cursor=${primeira.proximoCursor}`);
    assert.deepEqual([segunda.itens.map((i) => i.id), segunda.proximoCursor], [['cart-carla-vendas'], null]);
    assert.equal((await mundo.pedir('ana.souza', 'GET', '/carteiras/onde-posso-adicionar?cursor=x')).status, 422);
  });

  it('adds each customer on its own: already in, blocked and unknown are told apart, and a repeat adds nothing', async () => {
    const pedido = ['cli-vip', 'cli-portugal', 'cli-bloqueado', 'nao-existe', 'cli-portugal'];
    const { status, corpo } = await adicionar('ana.souza', 'cart-estrategicos', pedido);
    assert.equal(status, 200);
    assert.deepEqual([corpo.adicionados, corpo.jaIncluidos, corpo.semVaga], [1, 1, 0]);
    assert.deepEqual(corpo.falhas, [
      { customerId: 'cli-bloqueado', motivo: 'Contato bloqueado.' },
      { customerId: 'nao-existe', motivo: 'Cliente não encontrado.' },
    ]);
    const repetido = (await adicionar('ana.souza', 'cart-estrategicos', pedido)).corpo;
    assert.deepEqual([repetido.adicionados, repetido.jaIncluidos], [0, 2]);
    assert.deepEqual(await guardados('cart-estrategicos'), ['cli-vip', 'cli-portugal']);
  });

  it('stops at the portfolio limit and counts who did not fit', async () => {
    const { corpo } = await adicionar('bruno.carvalho', 'cart-piloto', ['cli-portugal', 'cli-antigo']);
    assert.deepEqual([corpo.adicionados, corpo.semVaga], [1, 1]);
    assert.deepEqual(await guardados('cart-piloto'), ['cli-sem-nome', 'cli-eua', 'cli-portugal']);
  });

  it('refuses on the server whoever may not add there', async () => {
    for (const [caso, quem, id, corpo, esperado] of [
      ['without portfolio.view_own', 'diego.lima', 'cart-estrategicos', ['cli-portugal'], 403],
      ["a specialist on another's unshared portfolio", 'carla.mendes', 'cart-piloto', ['cli-portugal'], 403],
      ["another company's portfolio", 'carla.mendes', 'cart-atacado-sul', ['cli-portugal'], 404],
      ['an archived portfolio', 'ana.souza', 'cart-campanha-2025', ['cli-portugal'], 422],
      ['nobody selected', 'ana.souza', 'cart-estrategicos', [], 422],
    ] as const) {
      assert.equal((await adicionar(quem, id, [...corpo])).status, esperado, caso);
    }
    assert.deepEqual(await guardados('cart-piloto'), ['cli-sem-nome', 'cli-eua']);
    assert.equal((await mundo.pedir('diego.lima', 'GET', '/carteiras/onde-posso-adicionar')).status, 403);
    assert.equal((await mundo.pedir('diego.lima', 'POST', '/carteiras', { nome: 'Minha', customerIds: [] })).status, 403);
    // A specialist adds to one shared for editing.
    assert.equal((await adicionar('carla.mendes', 'cart-estrategicos', ['cli-portugal'])).corpo.adicionados, 1);
  });

  it('creates a portfolio of the person\'s own with the selected customers', async () => {
    const { status, corpo } = await mundo.pedir('carla.mendes', 'POST', '/carteiras', { nome: '  Reativar em março  ', customerIds: ['cli-antigo', 'nao-existe'] });
    assert.equal(status, 200);
    assert.deepEqual([corpo.nome, corpo.minha, corpo.totalClientes, corpo.adicao.falhas.length], ['Reativar em março', true, 1, 1]);
    assert.deepEqual(await guardados(corpo.id), ['cli-antigo']);
    assert.ok((await onde('carla.mendes', '?q=marco')).itens.some((i) => i.id === corpo.id));
    assert.equal((await mundo.pedir('carla.mendes', 'POST', '/carteiras', { nome: '   ', customerIds: [] })).status, 422);
  });
});

const NOMES: Record<string, string> = { 'cart-estrategicos': 'Clientes estratégicos', 'cart-piloto': 'Piloto de reativação' };

describe("the portfolios in a customer's follow-up context", () => {
  const contexto = (quem: string, id: string) => mundo.pedir(quem, 'GET', `/busca/contexto/cliente/${id}`);

  it('names the active portfolios holding the customer that the person reaches', async () => {
    for (const [caso, quem, cliente, esperadas] of [
      ['the owner', 'ana.souza', 'cli-vip', ['cart-estrategicos']],
      ['an editor it is shared with', 'carla.mendes', 'cli-vip', ['cart-estrategicos']],
      ["management, on another's portfolio", 'ana.souza', 'cli-eua', ['cart-piloto']],
      ["a specialist, on another's unshared portfolio", 'carla.mendes', 'cli-eua', []],
      ['without portfolio.view_own', 'diego.lima', 'cli-vip', []],
    ] as const) {
      const { status, corpo } = await contexto(quem, cliente);
      assert.equal(status, 200, caso);
      assert.deepEqual(corpo.carteiras, { fonte: 'carteiras que você alcança', itens: esperadas.map((id) => ({ id, nome: NOMES[id] })) }, caso);
    }
  });

  it('shows a portfolio the customer was just added to, and answers 404 for a customer out of reach', async () => {
    await adicionar('carla.mendes', 'cart-carla-vendas', ['cli-vip']);
    assert.deepEqual((await contexto('carla.mendes', 'cli-vip')).corpo.carteiras.itens.map((i: { id: string }) => i.id), ['cart-estrategicos', 'cart-carla-vendas']);
    assert.equal((await contexto('ana.souza', 'nao-existe')).status, 404);
  });
});
