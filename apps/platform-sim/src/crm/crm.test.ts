import assert from 'node:assert/strict';
import { after, before, beforeEach, describe, it } from 'node:test';
import { Cliente, subir, type Servidor, type Sessao } from '../clienteDeTeste.js';
import { celula, totalDaLinha } from './crm.js';

const ANA = 'ana.souza@demo.vorlane.com.br';
const CARLA = 'carla.mendes@demo.vorlane.com.br';
const DIEGO = 'diego.lima@demo.vorlane.com.br';
const IGOR = 'igor.almeida@demo.vorlane.com.br';
const DIA = 86_400_000;

let servidor: Servidor;
let api: Cliente;
const sessoes = new Map<string, Sessao>();

before(async () => {
  servidor = await subir();
  api = new Cliente(servidor);
});
after(() => servidor.fechar());
beforeEach(async () => {
  await api.pedir('/__test/reiniciar', { metodo: 'POST' });
  sessoes.clear();
});

async function como(email: string) {
  let sessao = sessoes.get(email);
  if (!sessao) sessoes.set(email, (sessao = await api.entrar(email)));
  return {
    get: (caminho: string) => api.pedir(caminho, { sessao }),
    post: (caminho: string, corpo: unknown = {}) => api.pedir(caminho, { metodo: 'POST', corpo, sessao }),
    apagar: (caminho: string) => api.pedir(caminho, { metodo: 'DELETE', sessao }),
    bruto: (caminho: string) => fetch(api.url(caminho), { headers: { Authorization: `Bearer ${sessao.accessToken}` } }),
  };
}

const quadro = async (email: string, colunaCursor: Record<string, string> = {}, porColuna = 25) =>
  (await (await como(email)).post('/crm/pipelines/pip-vendas/kanban', { porColuna, colunaCursor })).corpo as {
    colunas: { etapa: { id: string }; itens: { id: string; owner: { id: string } | null; diasNaEtapa: number; atividadeVencida: boolean }[]; total: number; proximoCursor: string | null }[];
  };
const coluna = (q: Awaited<ReturnType<typeof quadro>>, id: string) => q.colunas.find((c) => c.etapa.id === id)!;

describe('answers per role', () => {
  it('management sees every deal, a specialist her own and the unowned, a collaborator nothing', async () => {
    const todos = (await quadro(ANA)).colunas.flatMap((c) => c.itens);
    const daCarla = (await quadro(CARLA)).colunas.flatMap((c) => c.itens);
    assert.ok(todos.some((o) => o.owner?.id === 'usr-bruno-carvalho'));
    assert.ok(daCarla.length > 0 && daCarla.length < todos.length);
    assert.ok(daCarla.every((o) => o.owner === null || o.owner.id === 'usr-carla-mendes'));

    const diego = await como(DIEGO);
    assert.equal((await diego.get('/crm/workspace')).corpo.capacidades.escopo, 'nenhum');
    assert.equal((await diego.post('/crm/pipelines/pip-vendas/kanban')).status, 403);
  });

  for (const [caso, email, pedido, status] of [
    ['another\'s deal under own scope is absent', CARLA, ['GET', '/crm/opportunities/op-1'], 404],
    ['moving another\'s deal under own scope is absent too', CARLA, ['POST', '/crm/opportunities/op-1/stage', { stageId: 'etp-novo' }], 404],
    ['a specialist moves an unowned deal', CARLA, ['POST', '/crm/opportunities/op-6/stage', { stageId: 'etp-medicao' }], 200],
    ['a specialist may not export', CARLA, ['GET', '/crm/opportunities/export.csv'], 403],
    ['a specialist may not archive', CARLA, ['POST', '/crm/opportunities/op-3/archive', {}], 403],
    ['a company with the CRM off refuses the board', IGOR, ['POST', '/crm/pipelines/pip-vendas/kanban', {}], 403],
    ['a stage of another pipeline is refused', ANA, ['POST', '/crm/opportunities/op-1/stage', { stageId: 'etp-instalacao' }], 422],
  ] as const) {
    it(caso, async () => {
      const p = await como(email);
      const [metodo, caminho, corpo] = pedido as readonly [string, string, unknown?];
      const r = metodo === 'GET' ? await p.bruto(caminho) : await p.post(caminho, corpo);
      assert.equal(r.status, status);
    });
  }

  it('the workspace says when the company has the CRM off', async () => {
    assert.equal((await (await como(IGOR)).get('/crm/workspace')).corpo.enabled, false);
  });
});

describe('the board', () => {
  it('a later page under a cursor neither repeats nor skips cards after a move into the column', async () => {
    const primeira = coluna(await quadro(ANA, {}, 1), 'etp-qualificacao');
    assert.equal(primeira.total, 2);
    assert.ok(primeira.proximoCursor);
    await (await como(ANA)).post('/crm/opportunities/op-3/stage', { stageId: 'etp-qualificacao' });
    const segunda = coluna(await quadro(ANA, { 'etp-qualificacao': primeira.proximoCursor! }, 1), 'etp-qualificacao');
    const vistos = [...primeira.itens, ...segunda.itens].map((o) => o.id);
    assert.deepEqual(new Set(vistos).size, vistos.length);
    assert.deepEqual([...vistos].sort(), ['op-4', 'op-6']);
    assert.equal(coluna(await quadro(ANA, {}, 1), 'etp-qualificacao').itens[0]!.id, 'op-3');
  });

  it('days in the stage and overdue activities follow the clock', async () => {
    const antes = coluna(await quadro(ANA), 'etp-medicao').itens.find((o) => o.id === 'op-2')!;
    assert.equal(antes.diasNaEtapa, 16);
    assert.equal(antes.atividadeVencida, false);
    await api.pedir('/__test/relogio', { metodo: 'POST', corpo: { avancarMs: 2 * DIA } });
    sessoes.clear(); // the access token lapsed with the clock
    const depois = coluna(await quadro(ANA), 'etp-medicao').itens.find((o) => o.id === 'op-2')!;
    assert.equal(depois.diasNaEtapa, 18);
    assert.equal(depois.atividadeVencida, true);
  });

  it('a move resets the days in the stage and records where the deal came from', async () => {
    const ana = await como(ANA);
    assert.equal((await ana.post('/crm/opportunities/op-2/stage', { stageId: 'etp-proposta' })).corpo.diasNaEtapa, 0);
    const { corpo } = await ana.get('/crm/opportunities/op-2');
    assert.deepEqual([corpo.historico[0].fromValue, corpo.historico[0].toValue, corpo.historico[0].metadata.durationDays], ['Medição', 'Proposta enviada', 16]);
  });
});

describe('winning', () => {
  it('a deal whose sale is on record asks first, and wins once the sale is said to be additional', async () => {
    const ana = await como(ANA);
    const recusa = await ana.post('/crm/opportunities/op-5/win', { wonReasonId: null, registrarVenda: true, vendaAdicional: false });
    assert.equal(recusa.status, 409);
    assert.equal((await api.pedir('/__test/crm/oportunidades/op-5')).corpo.status, 'open');
    const ganho = await ana.post('/crm/opportunities/op-5/win', { wonReasonId: null, registrarVenda: true, vendaAdicional: true });
    assert.equal(ganho.status, 200);
    assert.deepEqual(
      (({ status, stageId }) => ({ status, stageId }))((await api.pedir('/__test/crm/oportunidades/op-5')).corpo),
      { status: 'won', stageId: 'etp-ganha' },
    );
  });
});

describe('the export', () => {
  it('is UTF-8 with a byte-order mark, ";"-separated, one row per visible deal', async () => {
    const r = await (await como(ANA)).bruto('/crm/opportunities/export.csv?status=open&pipelineId=pip-vendas&termo=cozinha');
    assert.equal(r.status, 200);
    const bytes = Buffer.from(await r.arrayBuffer());
    assert.deepEqual([...bytes.subarray(0, 3)], [0xef, 0xbb, 0xbf]);
    const linhas = bytes.subarray(3).toString('utf8').trim().split('\r\n');
    assert.equal(linhas[0], 'Oportunidade;Cliente;Etapa;Status;Valor;Moeda;Responsável');
    assert.deepEqual(linhas.slice(1).map((l) => l.split(';')[0]).sort(), ['Cozinha completa — Construtora Horizonte', 'Cozinha gourmet']);
    assert.ok(linhas.some((l) => l.includes(';48900,00;BRL;')));
  });

  for (const [valor, celulaEsperada] of [
    ['=HYPERLINK("x")', `"'=HYPERLINK(""x"")"`],
    ['+55 11', "'+55 11"],
    ['-3', "'-3"],
    ['@soma', "'@soma"],
    ['\tcolado', "'\tcolado"],
    ['\rlinha', `"'\rlinha"`],
    ['Sala; cozinha', '"Sala; cozinha"'],
    ['Quarto', 'Quarto'],
  ] as const) {
    it(`writes ${JSON.stringify(valor)} as ${JSON.stringify(celulaEsperada)}`, () => {
      assert.equal(celula(valor), celulaEsperada);
    });
  }
});

describe('item totals', () => {
  for (const [linha, total] of [
    [{ centavos: 29, milesimos: 1_000, descontoCentesimos: 5_000 }, 15],
    [{ centavos: 100_010, milesimos: 7_000, descontoCentesimos: 1_500 }, 595_060],
  ] as const) {
    it(`${JSON.stringify(linha)} totals ${total} cents`, () => assert.equal(totalDaLinha(linha), total));
  }
});

describe('the opportunity list', () => {
  const nomes = async (email: string, corpo: object) =>
    ((await (await como(email)).post('/crm/opportunities/pagina', { limite: 60, ...corpo })).corpo as { itens: { id: string }[] }).itens.map((o) => o.id);

  for (const [caso, email, corpo, esperado] of [
    ['open deals by value, largest first', ANA, { status: ['open'], ordem: 'valor', pipelineId: 'pip-vendas' }, ['op-1', 'op-5', 'op-8', 'op-2', 'op-7', 'op-4', 'op-6', 'op-3', 'op-9']],
    ['a search over names and companies', ANA, { status: ['open'], termo: 'horizonte' }, ['op-1']],
    ['a value range in reais', ANA, { status: ['open'], valorMin: 15_000, valorMax: 20_000, ordem: 'valor' }, ['op-2', 'op-7']],
    ['days without interaction, never counting as recent', ANA, { status: ['open'], semInteracaoDias: 14 }, ['op-9', 'op-4']],
    ['won and lost tabs', ANA, { status: ['won', 'lost'], ordem: 'nome' }, ['op-10', 'op-11']],
    ['another owner\'s filter means nothing under own scope', CARLA, { status: ['open'], ownerUserId: 'usr-bruno-carvalho', ordem: 'nome' }, ['op-7', 'op-2', 'op-3', 'op-6']],
  ] as const) {
    it(caso, async () => assert.deepEqual(await nomes(email, corpo), esperado));
  }
});

describe('writes', () => {
  it('items are saved in whole numbers and the value follows their total', async () => {
    const ana = await como(ANA);
    const itens = [
      { productId: null, description: 'Puxador', quantity: 1, unitPrice: 0.29, discount: 50, billingType: 'one_time' },
      { productId: 'prd-manutencao', description: null, quantity: 7, unitPrice: 1_000.1, discount: 15, billingType: 'monthly' },
    ];
    assert.equal((await api.pedir('/crm/opportunities/op-3/items', { metodo: 'PUT', corpo: { itens, recalcularValor: true }, sessao: sessoes.get(ANA) })).status, 200);
    const salvo = (await api.pedir('/__test/crm/oportunidades/op-3')).corpo;
    assert.deepEqual(salvo.itens.map((i: { totalCentavos: number }) => i.totalCentavos), [15, 595_060]);
    assert.equal(salvo.valorCentavos, 595_075);
    const { corpo } = await ana.get('/crm/opportunities/op-3');
    assert.deepEqual(corpo.itensDetalhados.map((i: { total: number; description: string }) => [i.description, i.total]), [['Puxador', 0.15], ['Plano de manutenção', 5_950.6]]);
  });

  for (const [caso, item, mensagem] of [
    ['an item without product or description', { productId: null, description: '  ', quantity: 1, unitPrice: 1 }, 'Descreva o item ou escolha um produto.'],
    ['a quantity under 0,001', { description: 'x', quantity: 0.0001, unitPrice: 1 }, 'Quantidade mínima: 0,001.'],
    ['a discount over 100 %', { description: 'x', quantity: 1, unitPrice: 1, discount: 120 }, 'O desconto vai de 0 a 100%.'],
  ] as const) {
    it(`${caso} is refused`, async () => {
      await como(ANA);
      const r = await api.pedir('/crm/opportunities/op-3/items', { metodo: 'PUT', corpo: { itens: [item] }, sessao: sessoes.get(ANA) });
      assert.equal(r.status, 422);
      assert.match(r.corpo.message, new RegExp(mensagem.replace(/[.()%]/g, '\\$&')));
    });
  }

  it('a specialist creates deals for herself only, and shares no view', async () => {
    const carla = await como(CARLA);
    const novo = { customerId: 'cli-conv-1', name: 'Armário da lavanderia', estimatedValue: 3_500, stageId: null };
    const criada = await carla.post('/crm/opportunities', novo);
    assert.equal(criada.status, 200);
    assert.deepEqual([criada.corpo.owner.id, criada.corpo.stageId, criada.corpo.estimatedValue], ['usr-carla-mendes', 'etp-novo', 3_500]);
    assert.equal((await carla.post('/crm/opportunities', { ...novo, ownerUserId: 'usr-bruno-carvalho' })).status, 403);
    assert.equal((await carla.post('/crm/views', { entity: 'opportunities', name: 'Minhas', filter: {}, shared: true })).status, 403);
    assert.equal((await carla.post('/crm/opportunities', { ...novo, customerId: 'cli-de-outra-empresa' })).status, 422);
  });

  it('a deal made for a customer company shows on that company\'s record; an unknown company is refused', async () => {
    const ana = await como(ANA);
    const novo = { customerId: 'cli-conv-1', name: 'Reforma do escritório', estimatedValue: 12_000, stageId: null, organizationId: 'org-1' };
    const criada = await ana.post('/crm/opportunities', novo);
    assert.equal(criada.status, 200);
    assert.equal(criada.corpo.organization.id, 'org-1');
    const empresa = await ana.get('/crm/organizations/org-1');
    assert.ok(empresa.corpo.opportunities.some((o: { id: string }) => o.id === criada.corpo.id));
    const recusada = await ana.post('/crm/opportunities', { ...novo, organizationId: 'org-que-nao-existe' });
    assert.deepEqual([recusada.status, recusada.corpo.message], [422, 'Empresa cliente não encontrada.']);
  });
});

describe('the linked conversation', () => {
  it('links only a conversation of the deal\'s customer, and unlinks', async () => {
    const ana = await como(ANA);
    const pedir = (conversationId: string | null) => api.pedir('/crm/opportunities/op-2/conversation', { metodo: 'PUT', corpo: { conversationId }, sessao: sessoes.get(ANA) });
    assert.equal((await pedir(null)).corpo.primaryConversationId, null);
    assert.deepEqual((await ana.get('/crm/opportunities/op-2')).corpo.conversas.map((c: { id: string }) => c.id), ['conv-1']);
    assert.equal((await pedir('conv-2')).status, 422);
    assert.equal((await pedir('conv-1')).corpo.primaryConversationId, 'conv-1');
  });
});

describe('one customer across deals', () => {
  it('lists the customer\'s deals and activities, and keeps notes written on the customer', async () => {
    const ana = await como(ANA);
    const pagina = (await ana.post('/crm/opportunities/pagina', { customerId: 'cli-conv-1', status: ['open', 'on_hold', 'won', 'lost'], limite: 50 })).corpo as { itens: { id: string }[] };
    assert.deepEqual(pagina.itens.map((o) => o.id), ['op-2']);
    const atividades = (await ana.get('/crm/activities?filtro=todas&customerId=cli-conv-1&limite=100')).corpo as { title: string; opportunity: { id: string } }[];
    assert.deepEqual(atividades.map((a) => [a.title, a.opportunity.id]), [['Ligar para confirmar medição', 'op-2']]);
    assert.equal((await ana.get('/crm/activities?filtro=qualquer')).status, 422);

    const casos: [string, unknown, number][] = [
      ['a blank note', { body: '   ', customerId: 'cli-conv-1' }, 422],
      ['a note on nobody', { body: 'Oi' }, 422],
      ['a note on a customer nobody reaches', { body: 'Oi', customerId: 'cli-nao-existe' }, 404],
      ['a note on the customer', { body: '  Prefere <b>WhatsApp</b>  ', customerId: 'cli-conv-1' }, 200],
    ];
    for (const [caso, corpo, status] of casos) assert.equal((await ana.post('/crm/notes', corpo)).status, status, caso);
    const linha = (await ana.get('/crm/customers/cli-conv-1/timeline?filtro=crm')).corpo as { tipo: string; titulo: string; detalhe: string }[];
    assert.deepEqual(linha.filter((e) => e.tipo === 'nota').map((e) => [e.titulo, e.detalhe]), [['Nota interna · Ana Souza', 'Prefere <b>WhatsApp</b>']]);
    const outra = (await (await como(IGOR)).post('/crm/notes', { body: 'Oi', customerId: 'cli-conv-1' })).status;
    assert.equal(outra, 403);
  });
});

describe('deleting a note', () => {
  it('is for its author or management, on a deal or customer the person reaches', async () => {
    const [ana, carla] = [await como(ANA), await como(CARLA)];
    const nota = async (quem: typeof ana, corpo: object) => ((await quem.post('/crm/notes', { body: 'Ligar amanhã', ...corpo })).corpo as { id: string }).id;
    const daAnaNoSemDono = await nota(ana, { opportunityId: 'op-6' });
    const daAnaNoDoBruno = await nota(ana, { opportunityId: 'op-1' });
    const daCarla = await nota(carla, { opportunityId: 'op-6' });
    const daAnaNoCliente = await nota(ana, { customerId: 'cli-conv-1' });
    const casos: [string, typeof ana, string, number][] = [
      ['a colleague\'s note under own scope', carla, daAnaNoSemDono, 403],
      ['a note on a deal she does not see', carla, daAnaNoDoBruno, 404],
      ['no such note', ana, 'nota-nao-existe', 404],
      ['a collaborator', await como(DIEGO), daCarla, 403],
      ['her own note', carla, daCarla, 204],
      ['twice', carla, daCarla, 404],
      ['management, anyone\'s', ana, daAnaNoSemDono, 204],
      ['a note on the customer', ana, daAnaNoCliente, 204],
    ];
    for (const [caso, quem, id, status] of casos) assert.equal((await quem.apagar(`/crm/notes/${id}`)).status, status, caso);

    const op6 = (await ana.get('/crm/opportunities/op-6')).corpo as { notas: { id: string }[] };
    assert.deepEqual(op6.notas.map((n) => n.id), []);
    const op1 = (await ana.get('/crm/opportunities/op-1')).corpo as { notas: { id: string }[] };
    assert.deepEqual(op1.notas.map((n) => n.id), [daAnaNoDoBruno]);
    const linha = (await ana.get('/crm/customers/cli-conv-1/timeline?filtro=crm')).corpo as { tipo: string }[];
    assert.equal(linha.filter((e) => e.tipo === 'nota').length, 0);
  });
});

describe('detaching a document', () => {
  it('takes the file off the deal under its edit rule, once', async () => {
    const documentos = async () => ((await (await como(ANA)).get('/crm/opportunities/op-1')).corpo as { documentos: { referenceId: string; fileId: string }[] }).documentos;
    assert.deepEqual((await documentos()).map((d) => d.fileId), ['arq-planta-cozinha']);
    const casos: [string, string, string, number][] = [
      ['a specialist, on another\'s deal', CARLA, 'ref-op-1-planta', 404],
      ['a collaborator', DIEGO, 'ref-op-1-planta', 403],
      ['no such reference', ANA, 'ref-nenhuma', 404],
      ['management', ANA, 'ref-op-1-planta', 204],
      ['twice', ANA, 'ref-op-1-planta', 404],
    ];
    for (const [caso, email, ref, status] of casos) assert.equal((await (await como(email)).apagar(`/crm/documents/${ref}`)).status, status, caso);
    assert.deepEqual(await documentos(), []);
  });
});
