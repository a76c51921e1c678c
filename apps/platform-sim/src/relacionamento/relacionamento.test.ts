import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { mundoDeTeste } from '../conversas/mundoDeTeste.js';
import { resumoDaConta, sinaisComerciais } from './inteligencia.js';

const mundo = mundoDeTeste();
const ana = (metodo: string, caminho: string, corpo?: unknown) => mundo.pedir('ana.souza', metodo, caminho, corpo);
const DIA = 86_400_000;
const resumo = async () => (await ana('GET', '/crm/customers/cli-vip/resumo')).corpo;
const linha = async (filtro: string) =>
  ((await ana('GET', `/crm/customers/cli-vip/timeline?filtro=${filtro}`)).corpo as { titulo: string; detalhe: string }[]).map((e) => [e.titulo, e.detalhe]);
const fatoresDeAtividade = async () => (await resumo()).saude.fatores.filter((f: { rotulo: string }) => /atividade/i.test(f.rotulo));
/** Another company's specialist, with the CRM on there, to see that Aurora's customer is as absent as a missing one. */
async function deOutraEmpresa() {
  await mundo.gancho('/crm/modulos', { empresa: 'emp-ipe-alimentos', crm: true, inteligencia: true });
  return (metodo: string, caminho: string, corpo?: unknown) => mundo.pedir('igor.almeida', metodo, caminho, corpo);
}

describe('activities set on a customer with no deal', () => {
  it('list with the customer, become the summary\'s next activity and score, and leave it once done', async () => {
    assert.equal((await resumo()).proximaAtividade, null);
    assert.deepEqual(await fatoresDeAtividade(), [{ rotulo: 'Sem próxima atividade agendada', efeito: -10 }]);

    const amanha = new Date(Date.now() + DIA).toISOString();
    const { status, corpo: criada } = await ana('POST', '/crm/activities', { type: 'meeting', title: 'Apresentar projeto', dueAt: amanha, customerId: 'cli-vip', criarCompromisso: true });
    assert.equal(status, 200);
    const { corpo: lista } = await ana('GET', '/crm/activities?filtro=todas&customerId=cli-vip');
    assert.deepEqual(lista.map((a: { title: string; type: string; opportunity: unknown }) => [a.title, a.type, a.opportunity]), [['Apresentar projeto', 'meeting', null]]);
    const r = await resumo();
    assert.deepEqual([r.proximaAtividade.title, r.proximaAtividade.type, r.proximaAtividade.assignee.name], ['Apresentar projeto', 'meeting', 'Ana Souza']);
    assert.deepEqual(await fatoresDeAtividade(), [{ rotulo: 'Próxima atividade agendada', efeito: 5 }]);
    await ana('POST', `/crm/activities/${criada.id}/complete`, {});
    const depois = await resumo();
    assert.equal(depois.proximaAtividade, null);
    assert.equal(r.saude.score - depois.saude.score, 15);
    assert.deepEqual(await linha('atividades'), [['Atividade concluída', 'Apresentar projeto']]);
  });

  it('count overdue ones against the score', async () => {
    const ontem = new Date(Date.now() - DIA).toISOString();
    for (const title of ['Ligar de volta', 'Mandar catálogo']) await ana('POST', '/crm/activities', { type: 'task', title, dueAt: ontem, customerId: 'cli-vip' });
    assert.deepEqual(await fatoresDeAtividade(), [{ rotulo: '2 atividades vencidas', efeito: -15 }]);
  });

  it('refuse a body with neither deal nor customer, and a customer out of reach as absent', async () => {
    assert.equal((await ana('POST', '/crm/activities', { type: 'task', title: 'Solta' })).status, 422);
    const igor = await deOutraEmpresa();
    assert.equal((await igor('POST', '/crm/activities', { type: 'task', title: 'Alheia', customerId: 'cli-vip' })).status, 404);
    assert.deepEqual((await ana('GET', '/crm/activities?filtro=todas&customerId=cli-vip')).corpo, []);
  });
});

describe('files attached to a customer', () => {
  async function enviar(nome: string) {
    const form = new FormData();
    form.set('escopo', 'empresa');
    form.append('files', new File(['Proposta revisada'], nome));
    const sessao = await mundo.como('ana.souza');
    const r = await fetch(mundo.api.url('/arquivos'), { method: 'POST', headers: { Authorization: `Bearer ${sessao.accessToken}` }, body: form });
    return (JSON.parse(await r.text()) as { criados: { id: string }[] }).criados[0]!.id;
  }
  const listar = async () => (await ana('GET', '/crm/documents?tipo=crm_cliente&refId=cli-vip')).corpo;

  it('attach once per file, list newest first, and come off by their reference', async () => {
    const proposta = await enviar('proposta.pdf');
    const planta = await enviar('planta.txt');
    const primeiro = (await ana('POST', '/crm/documents', { tipo: 'crm_cliente', refId: 'cli-vip', arquivoId: proposta })).corpo;
    await ana('POST', '/crm/documents', { tipo: 'crm_cliente', refId: 'cli-vip', arquivoId: planta });
    const repetido = (await ana('POST', '/crm/documents', { tipo: 'crm_cliente', refId: 'cli-vip', arquivoId: proposta })).corpo;
    assert.equal(repetido.referenciaId, primeiro.referenciaId);
    assert.deepEqual((await listar()).map((d: { id: string; nome: string }) => [d.id, d.nome]), [[planta, 'planta.txt'], [proposta, 'proposta.pdf']]);
    assert.equal((await ana('DELETE', `/crm/documents/${primeiro.referenciaId}`)).status, 204);
    assert.deepEqual((await listar()).map((d: { nome: string }) => d.nome), ['planta.txt']);
    assert.deepEqual(await linha('documentos'), [['Documento anexado', 'planta.txt']]);
    // The deal's attachments still come off through the same path.
    assert.equal((await ana('DELETE', '/crm/documents/ref-op-1-planta')).status, 204);
  });

  it('refuse another kind, a file not in the centre, and another company\'s customer', async () => {
    const casos: [string, string, unknown, number][] = [
      ['GET', '/crm/documents?tipo=crm_oportunidade&refId=cli-vip', undefined, 422],
      ['POST', '/crm/documents', { tipo: 'crm_cliente', refId: 'cli-vip', arquivoId: 'arq-que-nao-existe' }, 404],
      ['POST', '/crm/documents', { tipo: 'crm_cliente', refId: 'cli-que-nao-existe', arquivoId: await enviar('x.md') }, 404],
    ];
    for (const [metodo, caminho, corpo, status] of casos) assert.equal((await ana(metodo, caminho, corpo)).status, status, `${metodo} ${caminho}`);
    const igor = await deOutraEmpresa();
    assert.equal((await igor('GET', '/crm/documents?tipo=crm_cliente&refId=cli-vip')).status, 404);
  });
});

describe('the intelligence tab', () => {
  it('reads the customer\'s memories and summarises the account from what is recorded', async () => {
    const { corpo: memorias } = await ana('GET', '/crm/intelligence/memories?customerId=cli-vip');
    assert.deepEqual(memorias.map((m: { content: string; source: string }) => [m.content.slice(0, 20), m.source]), [
      ['Prefere reuniões por', 'Conversas'],
      ['<img src=x onerror="', 'Conversas'],
    ]);
    await ana('POST', '/crm/notes', { customerId: 'cli-vip', body: 'Achou a proposta cara, quer rever acabamentos.' });
    await ana('POST', '/crm/activities', { type: 'task', title: 'Reenviar proposta', dueAt: new Date(Date.now() + DIA).toISOString(), customerId: 'cli-vip' });
    const { corpo: conta } = await ana('POST', '/crm/intelligence/summary/cli-vip', {});
    assert.match(conta.resumo, /^Dra\. Helena Vasconcelos /);
    assert.ok(conta.situacao.some((s: string) => s.startsWith('Próxima atividade: Reenviar proposta')), conta.situacao.join(' | '));
    assert.equal(conta.ultimaObjecao, 'Achou a proposta cara, quer rever acabamentos.');
    assert.equal(conta.proximoPasso, 'Reenviar proposta');
  });

  it('signals a customer asking for a price until a deal is open for them', async () => {
    const { corpo: conversa } = await mundo.gancho('/conversas', { nome: 'Paula Prado', telefone: '5511944443333', responsavel: 'ana.souza@demo.vorlane.com.br' });
    await mundo.gancho(`/conversas/${conversa.id}/cliente`, { texto: 'Oi! Quanto custa uma cozinha de 3 metros?' });
    const sinais = async () => ((await ana('GET', '/crm/intelligence/suggestions')).corpo as { cliente: { id: string }; resumo: string }[]).filter((s) => s.resumo.includes('3 metros'));
    const [sinal] = await sinais();
    assert.ok(sinal, 'no signal for the price question');
    const criada = await ana('POST', '/crm/opportunities', { customerId: sinal.cliente.id, name: 'Cozinha 3 m' });
    assert.equal(criada.status, 200, JSON.stringify(criada.corpo));
    assert.deepEqual(await sinais(), []);
  });

  it('answers 403 while the company\'s intelligence is off, and 404 for a customer out of reach', async () => {
    const igor = await deOutraEmpresa();
    assert.equal((await igor('POST', '/crm/intelligence/summary/cli-vip', {})).status, 404);
    await mundo.gancho('/crm/modulos', { empresa: 'emp-aurora-moveis', inteligencia: false });
    for (const [metodo, caminho] of [['GET', '/crm/intelligence/memories?customerId=cli-vip'], ['POST', '/crm/intelligence/summary/cli-vip'], ['GET', '/crm/intelligence/suggestions']])
      assert.equal((await ana(metodo!, caminho!, metodo === 'POST' ? {} : undefined)).status, 403, caminho);
  });

  it('quotes no objection it did not find, and cuts a long message', () => {
    const conta = resumoDaConta({ nome: 'Rui', abertas: [], ganhas: 0, ultimaConversa: null, proximaAtividade: null, saude: { score: 50, nivel: 'atencao' }, textos: ['Gostou de tudo.'] });
    assert.deepEqual([conta.ultimaObjecao, conta.proximoPasso, conta.situacao.at(-1)], [null, null, 'Nada agendado com este cliente.']);
    const [s] = sinaisComerciais([{ id: 'c1', customerId: 'k1', ultimaDoCliente: `Qual o preço? ${'x'.repeat(300)}` }], new Set());
    assert.equal(s!.resumo.length, 160);
  });
});
