import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { mundoDeTeste } from '../conversas/mundoDeTeste.js';

const mundo = mundoDeTeste();
const gancho = mundo.gancho;
const ana = (metodo: string, caminho: string, corpo?: unknown) => mundo.pedir('ana.souza', metodo, caminho, corpo);
const ids = (lista: { id: string }[]) => lista.map((a) => a.id);
const AURORA = ['agt-aurora-lia', 'agt-aurora-pedidos', 'agt-aurora-rascunho', 'agt-aurora-pronto', 'agt-aurora-pos-venda', 'agt-aurora-campanha'];
const webhook = { id: 'w', type: 'webhook', position: { x: 0, y: 0 }, data: { url: 'https://exemplo.com.br/gancho' } };

describe('the agents of the stand-in', () => {
  it('lists each company its own agents in manual order, with readiness and execution counts', async () => {
    const { corpo: lista } = await ana('GET', '/agents');
    assert.deepEqual(ids(lista), AURORA);
    const [lia, pedidos, rascunho] = lista;
    assert.deepEqual([lia.status, lia.modoDoFluxo, lia.whatsappConnection.status, lia._count.executionTraces > 0, lia.flow.nodes.length > 0], ['active', 'roteiro', 'connected', true, true]);
    assert.deepEqual([pedidos.status, pedidos.modoDoFluxo, pedidos.whatsappConnection.status], ['paused', 'garantido', 'connected']);
    assert.deepEqual([rascunho.status, rascunho.flow], ['draft', { nodes: [], edges: [] }]);

    const { corpo: ipe } = await mundo.pedir('igor.almeida', 'GET', '/agents');
    assert.deepEqual(ipe.map((a: { id: string; whatsappConnection: { status: string } }) => [a.id, a.whatsappConnection.status]), [['agt-ipe-comercial', 'disconnected']]);
    for (const [metodo, caminho] of [['GET', '/agents/agt-ipe-comercial'], ['PATCH', '/agents/agt-ipe-comercial/deactivate'], ['DELETE', '/agents/agt-ipe-comercial'], ['GET', '/agents/agt-ipe-comercial/executions']] as const) {
      assert.equal((await ana(metodo, caminho)).status, 404, caminho);
    }
    assert.equal((await mundo.api.pedir('/agents')).status, 401);
  });

  it('the connection going down takes the channel of every agent with it', async () => {
    await gancho('/whatsapp/conexao', { status: 'DISCONNECTED' });
    assert.equal((await ana('GET', '/agents/agt-aurora-lia')).corpo.whatsappConnection.status, 'disconnected');
  });

  it('switches draft → active ⇄ paused; the guaranteed mode asks for its confirmation and refuses a flow that fails its check', async () => {
    const semFlag = await ana('PATCH', '/agents/agt-aurora-pedidos/activate');
    assert.deepEqual([semFlag.status, semFlag.corpo.code], [409, 'CONFIRMACAO_DO_MODO_GARANTIDO']);
    const comFlag = await ana('PATCH', '/agents/agt-aurora-pedidos/activate', { confirmarModoGarantido: true });
    assert.deepEqual([comFlag.status, comFlag.corpo.status], [200, 'active']);

    // An active guaranteed agent: a changed flow or a switch to the mode needs the flag again.
    const { corpo: original } = await ana('GET', '/agents/agt-aurora-pedidos');
    const outroFluxo = { ...original.flow, nodes: [...original.flow.nodes, webhook] };
    assert.equal((await ana('PATCH', '/agents/agt-aurora-pedidos', { flow: outroFluxo })).status, 409);
    const recusa = await ana('PATCH', '/agents/agt-aurora-pedidos', { flow: outroFluxo, confirmarModoGarantido: true });
    assert.equal(recusa.status, 422);
    assert.match(recusa.corpo.message, /sistema externo/);
    assert.equal((await ana('PATCH', '/agents/agt-aurora-pedidos', { description: 'Sem mudar o fluxo.' })).status, 200);
    assert.equal((await ana('PATCH', '/agents/agt-aurora-lia', { modoDoFluxo: 'garantido' })).corpo.code, 'CONFIRMACAO_DO_MODO_GARANTIDO');

    const paused = await ana('PATCH', '/agents/agt-aurora-pedidos/deactivate');
    assert.equal(paused.corpo.status, 'paused');
    const roteiro = await ana('PATCH', '/agents/agt-aurora-pronto/activate');
    assert.deepEqual([roteiro.status, roteiro.corpo.status], [200, 'active']);

    // A paused guaranteed agent whose flow fails the check stays paused, even confirmed.
    await ana('PATCH', '/agents/agt-aurora-campanha', { modoDoFluxo: 'garantido', flow: { nodes: [webhook], edges: [] } });
    const bloqueada = await ana('PATCH', '/agents/agt-aurora-campanha/activate', { confirmarModoGarantido: true });
    assert.equal(bloqueada.status, 422);
    assert.equal((await ana('GET', '/agents/agt-aurora-campanha')).corpo.status, 'paused');
  });

  it('creates drafts last, keeps unknown fields, clears a field sent as null or empty, and dates changes by its clock', async () => {
    const { status, corpo: novo } = await ana('POST', '/agents', { name: 'Nova', status: 'active', restrictions: 'Sem preços por mensagem.', instructions: 'Seja breve.', website: 'https://aurora.com.br' });
    assert.equal(status, 200);
    assert.deepEqual([novo.status, novo.restrictions, novo.flow], ['draft', 'Sem preços por mensagem.', { nodes: [], edges: [] }]);
    assert.deepEqual(ids((await ana('GET', '/agents')).corpo).at(-1), novo.id);

    await gancho('/relogio', { avancarMs: 3_600_000 });
    mundo.sessoes.clear(); // the hour took the access token with it
    const { corpo: mudado } = await ana('PATCH', `/agents/${novo.id}`, { instructions: null, website: '', topP: 0.9 });
    assert.equal('instructions' in mudado || 'website' in mudado, false);
    assert.deepEqual([mudado.restrictions, mudado.topP], ['Sem preços por mensagem.', 0.9]);
    assert.ok(Date.parse(mudado.updatedAt) - Date.parse(novo.updatedAt) >= 3_600_000);

    for (const corpo of [{}, { name: '   ' }, { name: 'x'.repeat(121) }]) assert.equal((await ana('POST', '/agents', corpo)).status, 422, JSON.stringify(corpo));
    assert.equal((await ana('POST', '/agents', { name: 'Grande', instructions: 'x'.repeat(2 * 1024 * 1024) })).status, 413);
  });

  it('keeps the delivery options and the automations within the wizard’s limits, refusing a body past them', async () => {
    const personalizada = (n: number) => ({ id: `custom-${n}`, title: 'Desconto', trigger: 'custom', action: 'transfer_human', objective: 'o cliente pedir desconto' });
    const entrega = { maxResponses: 999, replyWaitSeconds: 0, temperature: 1, messageLength: 'longas', agentTier: 'standard', respondOnTransfer: true, rules: [personalizada(1)] };
    const { corpo: novo } = await ana('POST', '/agents', { name: 'Entrega', ...entrega });
    assert.deepEqual(Object.fromEntries(Object.keys(entrega).map((k) => [k, novo[k]])), entrega);
    const dez = { rules: [{ id: 'auto-end', required: true }, ...Array.from({ length: 10 }, (_, i) => personalizada(i))] };
    assert.equal((await ana('PATCH', `/agents/${novo.id}`, dez)).status, 200);

    for (const [corpo, texto] of [
      [{ maxResponses: 0 }, 'O limite de respostas vai de 1 a 999.'],
      [{ maxResponses: 1000 }, 'O limite de respostas vai de 1 a 999.'],
      [{ maxResponses: 2.5 }, 'O limite de respostas vai de 1 a 999.'],
      [{ replyWaitSeconds: 601 }, 'A espera antes de responder vai de 0 a 600 segundos.'],
      [{ temperature: 1.1 }, 'A variação vai de 0 a 1.'],
      [{ messageLength: 'enorme' }, 'Tamanho das mensagens desconhecido.'],
      [{ agentTier: 'premium' }, 'Tipo de agente desconhecido.'],
      [{ rules: [...dez.rules, personalizada(11)] }, 'Um agente tem no máximo 10 automações personalizadas.'],
    ] as const) {
      const r = await ana('PATCH', `/agents/${novo.id}`, corpo);
      assert.deepEqual([r.status, r.corpo.message], [422, texto], JSON.stringify(corpo));
    }
    const { corpo: guardado } = await ana('GET', `/agents/${novo.id}`);
    assert.deepEqual([guardado.maxResponses, guardado.rules.length], [999, 11]);
  });

  it('reorders by the literal route, missing ids last, unknown ones refused', async () => {
    const { status, corpo } = await ana('PATCH', '/agents/reorder', { orderedIds: ['agt-aurora-campanha', 'agt-aurora-lia'] });
    assert.equal(status, 200);
    const esperado = ['agt-aurora-campanha', 'agt-aurora-lia', ...AURORA.filter((id) => id !== 'agt-aurora-campanha' && id !== 'agt-aurora-lia')];
    assert.deepEqual(ids(corpo), esperado);
    assert.deepEqual(ids((await gancho('/agentes?empresa=emp-aurora-moveis')).corpo), esperado);
    for (const orderedIds of [['agt-ipe-comercial'], ['nao-existe'], ['agt-aurora-lia', 'agt-aurora-lia']]) {
      assert.equal((await ana('PATCH', '/agents/reorder', { orderedIds })).status, 422, orderedIds.join());
    }
    assert.deepEqual(ids((await ana('GET', '/agents')).corpo), esperado);
    assert.deepEqual(ids((await gancho('/agentes?empresa=emp-ipe-alimentos')).corpo), ['agt-ipe-comercial']);
  });

  it('previews and runs a bulk deletion of agents: dependencies, the blocked one stays', async () => {
    const pedido = { recurso: 'agentes', ids: ['agt-aurora-pos-venda', 'agt-aurora-campanha', 'agt-aurora-rascunho', 'agt-ipe-comercial'] };
    const { corpo: previa } = await ana('POST', '/exclusoes/previa', pedido);
    assert.deepEqual([previa.elegiveis, previa.bloqueados, typeof previa.aviso], [2, 2, 'string']);
    assert.deepEqual(previa.itens.map((i: { id: string; elegivel: boolean }) => [i.id, i.elegivel]), [
      ['agt-aurora-pos-venda', true], ['agt-aurora-campanha', false], ['agt-aurora-rascunho', true], ['agt-ipe-comercial', false],
    ]);
    assert.equal(previa.itens[0].dependencias.length, 2);
    assert.match(previa.itens[1].motivo, /campanha/);
    assert.equal(previa.itens[3].rotulo, null);

    const { corpo: resultado } = await ana('POST', '/exclusoes', pedido);
    assert.deepEqual([resultado.excluidos, resultado.bloqueados, resultado.falhos, resultado.cancelados], [2, 2, 0, 0]);
    assert.deepEqual(ids((await ana('GET', '/agents')).corpo), ['agt-aurora-lia', 'agt-aurora-pedidos', 'agt-aurora-pronto', 'agt-aurora-campanha']);
    assert.equal((await mundo.pedir('igor.almeida', 'GET', '/agents')).corpo.length, 1);
    assert.equal((await ana('POST', '/exclusoes', { recurso: 'agentes', ids: [] })).status, 422);
  });

  it('test hooks seed any field, list in order and add executions', async () => {
    const semente = { name: 'Semeado', status: 'active', createdAt: '2026-01-02T10:00:00.000Z', updatedAt: '2026-01-03T10:00:00.000Z', flow: { nodes: [webhook], edges: [] }, numeros: ['+55 11 4002-8922'], execucoes: 2, bloqueio: 'Preso.' };
    const { corpo: { id } } = await gancho('/agentes', semente);
    const { corpo: lido } = await ana('GET', `/agents/${id}`);
    assert.deepEqual([lido.status, lido.createdAt, lido.updatedAt, lido.flow.nodes.length, lido._count.executionTraces, lido.whatsappConnection.status], ['active', semente.createdAt, semente.updatedAt, 1, 2, 'connected']);
    assert.equal('numeros' in lido || 'bloqueio' in lido, false);

    await gancho(`/agentes/${id}/execucoes`, { quantidade: 3 });
    const { corpo: total } = await gancho(`/agentes/${id}/execucoes`, { itens: [{ status: 'error', conversationId: 'conv-8' }] });
    assert.equal(total.total, 6);
    const { corpo: daConversa } = await ana('GET', `/agents/${encodeURIComponent(id)}/executions?conversationId=conv-8`);
    assert.deepEqual(daConversa.map((x: { status: string; latencyMs: number | null }) => [x.status, x.latencyMs]), [['error', null]]);
    assert.equal((await ana('GET', `/agents/${id}/executions`)).corpo.length, 6);
    assert.equal((await gancho('/agentes', { empresa: 'nao-existe' })).status, 422);
  });
});
