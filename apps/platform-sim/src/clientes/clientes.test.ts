import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { mundoDeTeste } from '../conversas/mundoDeTeste.js';

const mundo = mundoDeTeste();
const pagina = async (quem: string, filtro: Record<string, unknown> = {}) => (await mundo.pedir(quem, 'POST', '/customers/pagina', filtro)).corpo;
const nomes = (p: { itens: { name: string | null; phoneNumber: string }[] }) => p.itens.map((c) => c.name ?? c.phoneNumber);

describe('the page of customers', () => {
  it('finds by accent-free name and by phone digits, and reads conversations and hand-made customers as one list', async () => {
    const casos: [Record<string, unknown>, string[]][] = [
      [{ termo: 'sonia' }, ['Sônia Ribeiro']],
      [{ termo: '96123-4567' }, ['Otávio Ramos']],
      [{ termo: '2125550123' }, ['+12125550123']],
      [{ canal: 'instagram' }, ['Renata Duarte']],
      [{ canal: '', termo: 'carvalho' }, ['Inês Carvalho']],
      [{ campos: [{ chave: 'orcamento', operador: 'maior', valor: '40.000,00' }] }, ['Dra. Helena Vasconcelos']],
      [{ campos: [{ chave: 'orcamento', operador: 'entre', valor: ['1.000', '10.000'] }] }, []],
      [{ campos: [{ chave: 'mudanca', operador: 'menor', valor: '01/04/2027' }] }, ['Dra. Helena Vasconcelos']],
      [{ campos: [{ chave: 'acabamentos', operador: 'qualquer_uma', valor: ['opt-vidro'] }] }, ['Dra. Helena Vasconcelos']],
      [{ campos: [{ chave: 'imovel_proprio', operador: 'igual', valor: true }] }, ['Dra. Helena Vasconcelos']],
      [{ etiquetas: ['etq-vip', 'etq-corporativo'], etiquetasModo: 'todas' }, ['Dra. Helena Vasconcelos']],
    ];
    for (const [filtro, esperado] of casos) assert.deepEqual(nomes(await pagina('ana.souza', filtro)), esperado, JSON.stringify(filtro));
    const sem = await pagina('ana.souza', { etiquetas: ['etq-vip'], etiquetasModo: 'sem' });
    assert.equal(sem.total, sem.totalSemFiltro - 1);
  });

  it('lists whoever writes in after the start as a customer', async () => {
    const { corpo } = await mundo.gancho('/conversas', { nome: 'Quem Chegou Agora', telefone: '5511933332222' });
    const achado = (await pagina('ana.souza', { termo: 'Quem Chegou' })).itens[0];
    assert.equal(achado.phoneNumber, '+5511933332222');
    assert.deepEqual(achado.conversations.map((c: { id: string }) => c.id), [corpo.id]);
  });

  it('pages by cursor with both totals and the facets of the whole base', async () => {
    const primeira = await pagina('ana.souza', { limite: 5, ordem: 'nome' });
    const segunda = await pagina('ana.souza', { limite: 5, ordem: 'nome', cursor: primeira.proximoCursor });
    assert.equal(primeira.itens.length, 5);
    assert.equal(new Set([...nomes(primeira), ...nomes(segunda)]).size, 10);
    assert.equal(primeira.total, primeira.totalSemFiltro);
    const quentes = primeira.facetas.temperaturas.find((t: { temperatura: string }) => t.temperatura === 'hot').quantidade;
    assert.equal((await pagina('ana.souza', { temperatura: 'hot', limite: 200 })).total, quentes);
  });

  it('masks phones for the profiles the policy names, and their digits find nobody', async () => {
    const otavio = (await pagina('diego.lima', { termo: 'Otávio Ramos' })).itens[0];
    assert.equal(otavio.phoneVisibility, 'masked');
    assert.equal(otavio.phoneNumber, '(11) •••••-••67');
    assert.equal((await pagina('diego.lima', { termo: '961234567' })).total, 0);
    const { status } = await mundo.pedir('diego.lima', 'PATCH', '/customers/cli-antigo', { phoneNumber: '+5511961234568' });
    assert.equal(status, 403);
  });

  it('answers 404 for a customer of a conversation out of the person\'s reach', async () => {
    assert.equal((await mundo.pedir('diego.lima', 'GET', '/customers/cli-conv-1')).status, 404);
    assert.equal((await mundo.pedir('carla.mendes', 'GET', '/customers/cli-conv-1')).status, 200);
    assert.equal((await mundo.pedir('igor.almeida', 'GET', '/customers/cli-vip')).status, 404);
  });
});

describe('the CRM\'s list of people', () => {
  it('counts every view, narrows to the chosen one and carries the owner and the open deals', async () => {
    const crm = async (filtro: Record<string, unknown>) => (await mundo.pedir('ana.souza', 'POST', '/crm/customers/pagina', filtro)).corpo;
    const vip = await crm({ visao: 'vip' });
    assert.deepEqual(vip.itens.map((c: { name: string }) => c.name), ['Dra. Helena Vasconcelos']);
    assert.equal(vip.itens[0].crm.responsavel.nome, 'Carla Mendes');
    assert.equal(vip.contagens.vip, 1);
    assert.equal(vip.contagens.todos, vip.totalSemFiltro);
    const comNegocio = (await crm({ termo: 'Mariana Teixeira' })).itens[0];
    assert.ok(comNegocio.crm.oportunidadesAbertas >= 1);
    const semInteracao = await crm({ visao: 'sem_interacao' });
    assert.ok(semInteracao.itens.some((c: { id: string }) => c.id === 'cli-antigo'));
    assert.ok(!semInteracao.itens.some((c: { id: string }) => c.id === 'cli-conv-1'));
  });
});

describe('customer companies', () => {
  it('are found by name, by CNPJ with or without its marks, and count their people', async () => {
    const buscar = async (termo: string) => (await mundo.pedir('ana.souza', 'GET', `/crm/organizations?termo=${encodeURIComponent(termo)}`)).corpo;
    const casos: [string, string[]][] = [
      ['horizonte', ['org-1']],
      ['11.222.333/0001-81', ['org-1']],
      ['12.abc.345/01de-35', ['org-2']],
      ['ateliê', ['org-2']],
      ['', ['org-1', 'org-2']],
    ];
    for (const [termo, ids] of casos) assert.deepEqual((await buscar(termo)).itens.map((o: { id: string }) => o.id), ids, termo);
    assert.equal((await buscar('horizonte')).itens[0].contatos, 2);
    const { corpo } = await mundo.pedir('ana.souza', 'POST', '/crm/customers/pagina', { visao: 'empresas' });
    assert.deepEqual(corpo.itens.map((c: { crm: { organizacao: { nome: string } } }) => c.crm.organizacao.nome).sort(), ['Ateliê Norte Design de Interiores Ltda.', 'Construtora Horizonte', 'Construtora Horizonte']);
  });

  it('gives a company\'s committee and deals, and 404 for another company\'s', async () => {
    const { corpo } = await mundo.pedir('ana.souza', 'GET', '/crm/organizations/org-1');
    assert.deepEqual(corpo.contatos.map((c: { customer: { name: string } }) => c.customer.name), ['Eduardo Prado · Construtora Horizonte', 'Dra. Helena Vasconcelos']);
    assert.ok(corpo.opportunities.some((o: { id: string }) => o.id === 'op-1'));
    // Ipê with the CRM on: Aurora's company is absent there, not merely forbidden.
    await mundo.gancho('/crm/modulos', { empresa: 'emp-ipe-alimentos', crm: true });
    assert.equal((await mundo.pedir('igor.almeida', 'GET', '/crm/organizations/org-1')).status, 404);
  });
});

describe('contact writes', () => {
  it('stores the number in one form, refuses it a second time, and changes a conversation\'s customer in place', async () => {
    const { corpo: novo } = await mundo.pedir('ana.souza', 'POST', '/customers', { name: 'Nova Pessoa', phoneNumber: '+55 (11) 97777-1234' });
    assert.equal((await mundo.gancho(`/clientes/${novo.id}`)).corpo.phoneNumber, '+5511977771234');
    const repetido = await mundo.pedir('ana.souza', 'POST', '/customers', { name: 'Outra', phoneNumber: '11977771234' });
    assert.equal(repetido.status, 409);
    assert.match(repetido.corpo.message, /Nova Pessoa/);
    await mundo.pedir('ana.souza', 'PATCH', '/customers/cli-conv-1', { name: 'Mariana T. Souza' });
    const { corpo: conversas } = await mundo.pedir('ana.souza', 'GET', '/conversations');
    assert.equal(conversas.find((c: { id: string }) => c.id === 'conv-1').customerName, 'Mariana T. Souza');
  });
});

describe('custom data', () => {
  it('writes over the revision read and refuses a stale one with its reason', async () => {
    const { corpo: ficha } = await mundo.pedir('ana.souza', 'GET', '/dados-do-cliente/clientes/cli-vip');
    const revisao = (chave: string) => ficha.campos.find((c: { chave: string }) => c.chave === chave).revisao;
    await mundo.gancho('/clientes/cli-vip/dados', { chave: 'profissao', valor: 'Juíza' });
    const { corpo } = await mundo.pedir('ana.souza', 'PUT', '/dados-do-cliente/clientes/cli-vip', {
      campos: [
        { chave: 'profissao', valor: 'Promotora', revisao: revisao('profissao') },
        { chave: 'comodos', valor: '5', revisao: revisao('comodos') },
        { chave: 'resumo_ia', valor: 'outro', revisao: revisao('resumo_ia') },
        { chave: 'ambiente', valor: 'opt-escritorio', revisao: revisao('ambiente') },
      ],
    });
    assert.deepEqual(corpo.gravados, ['comodos']);
    assert.deepEqual(corpo.recusados.map((r: { chave: string }) => r.chave), ['profissao', 'resumo_ia', 'ambiente']);
    assert.equal((await mundo.gancho('/clientes/cli-vip')).corpo.dados.profissao.valor, 'Juíza');
  });
});

describe('the CRM side of a customer', () => {
  const resumo = async (quem: string, id: string) => mundo.pedir(quem, 'GET', `/crm/customers/${id}/resumo`);
  const patch = (quem: string, id: string, corpo: unknown) => mundo.pedir(quem, 'PATCH', `/crm/customers/${id}`, corpo);

  it('lets a specialist take an unowned customer for themself only, and keeps transfers and an owned customer for those who may transfer', async () => {
    assert.equal((await resumo('carla.mendes', 'cli-portugal')).corpo.cliente.owner, null);
    const casos: [string, string, Record<string, unknown>, number][] = [
      ['carla.mendes', 'cli-portugal', { ownerUserId: 'usr-ana-souza' }, 403],
      ['carla.mendes', 'cli-portugal', { ownerUserId: 'usr-carla-mendes' }, 200],
      ['carla.mendes', 'cli-portugal', { ownerUserId: 'usr-carla-mendes' }, 403],
      ['ana.souza', 'cli-portugal', { ownerUserId: 'usr-quem-nao-existe' }, 422],
      ['ana.souza', 'cli-portugal', { crmStatus: 'archived' }, 422],
      ['ana.souza', 'cli-portugal', { organizationId: 'org-que-nao-existe' }, 422],
    ];
    for (const [quem, id, corpo, status] of casos) assert.equal((await patch(quem, id, corpo)).status, status, `${quem} ${JSON.stringify(corpo)}`);
    const { corpo } = await resumo('ana.souza', 'cli-portugal');
    assert.deepEqual(corpo.cliente.owner, { name: 'Carla Mendes' });
  });

  it('links the customer to a company, moves the link, and unlinks it with null', async () => {
    for (const [organizationId, esperado] of [['org-1', 'org-1'], ['org-2', 'org-2'], [null, null]] as const) {
      assert.equal((await patch('ana.souza', 'cli-antigo', { organizationId, email: 'otavio@example.com', isVip: true, crmStatus: 'active' })).status, 200);
      const { corpo } = await resumo('ana.souza', 'cli-antigo');
      assert.equal(corpo.cliente.organizationId, esperado);
      assert.equal(corpo.cliente.email, 'otavio@example.com');
      assert.equal(corpo.cliente.crmStatus, 'active');
    }
    const { corpo: org } = await mundo.pedir('ana.souza', 'GET', '/crm/organizations/org-1');
    assert.ok(!org.contatos.some((c: { customerId: string }) => c.customerId === 'cli-antigo'));
  });

  it('answers 404 for a customer out of the person\'s reach and 403 without the CRM', async () => {
    assert.equal((await resumo('ana.souza', 'cli-que-nao-existe')).status, 404);
    await mundo.gancho('/crm/modulos', { empresa: 'emp-aurora-moveis', crm: false });
    assert.equal((await resumo('ana.souza', 'cli-vip')).status, 403);
    await mundo.gancho('/crm/modulos', { empresa: 'emp-aurora-moveis', crm: true });
  });
});

describe('the CRM timeline of a customer', () => {
  it('lists the owner change under crm and the registration under sistema, newest first, by filter', async () => {
    await mundo.pedir('ana.souza', 'PATCH', '/crm/customers/cli-eua', { ownerUserId: 'usr-carla-mendes' });
    const linha = async (filtro: string) => (await mundo.pedir('ana.souza', 'GET', `/crm/customers/cli-eua/timeline?filtro=${filtro}`)).corpo as { grupo: string; titulo: string; detalhe: string | null }[];
    const todos = await linha('todos');
    assert.deepEqual(todos.map((e) => [e.grupo, e.titulo, e.detalhe]), [['crm', 'Cliente transferido', 'Carla Mendes'], ['sistema', 'Cliente cadastrado', null]]);
    assert.deepEqual((await linha('sistema')).map((e) => e.titulo), ['Cliente cadastrado']);
    assert.deepEqual(await linha('conversas'), []);
    assert.equal((await mundo.pedir('ana.souza', 'GET', '/crm/customers/cli-eua/timeline?filtro=qualquer')).status, 422);
  });
});
