import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { mundoDeTeste } from './mundoDeTeste.js';

// A still clock: scheduled times are compared with it exactly.
const mundo = mundoDeTeste({ agora: () => Date.parse('2026-12-15T12:00:00Z') });
const { pedir, sessoes } = mundo;
const acessoA = async (nome: string, id: string) => (await pedir(nome, 'GET', '/conversations')).corpo.find((c: { id: string }) => c.id === id)?.acesso ?? null;

describe('sharing access', () => {
  it('shares, changes the level against a revision, and unshares', async () => {
    const { status, corpo: s } = await pedir('carla.mendes', 'POST', '/compartilhamentos', { conversationId: 'conv-1', userId: 'usr-diego-lima', nivel: 'consultar' });
    assert.equal(status, 200);
    assert.deepEqual(await acessoA('diego.lima', 'conv-1'), { origem: 'compartilhamento', nivel: 'consultar' });

    const mudou = await pedir('carla.mendes', 'PUT', `/compartilhamentos/${s.id}/nivel`, { nivel: 'colaborar', baseRevisao: s.revisao });
    assert.deepEqual([mudou.status, mudou.corpo.revisao, mudou.corpo.nivel], [200, 2, 'colaborar']);
    const atrasada = await pedir('carla.mendes', 'PUT', `/compartilhamentos/${s.id}/nivel`, { nivel: 'consultar', baseRevisao: s.revisao });
    assert.deepEqual([atrasada.status, atrasada.corpo.codigo], [409, 'REVISAO_DESATUALIZADA']);
    assert.deepEqual(await acessoA('diego.lima', 'conv-1'), { origem: 'compartilhamento', nivel: 'colaborar' });

    assert.equal((await pedir('carla.mendes', 'DELETE', `/compartilhamentos/${s.id}?baseRevisao=1`)).status, 409);
    assert.equal((await pedir('carla.mendes', 'DELETE', `/compartilhamentos/${s.id}?baseRevisao=2`)).status, 204);
    assert.equal(await acessoA('diego.lima', 'conv-1'), null);
  });

  it('refuses shares only the one who answers may make, and nonsense ones', async () => {
    const casos: [nome: string, corpo: Record<string, unknown>, status: number][] = [
      ['carla.mendes', { conversationId: 'conv-2', userId: 'usr-diego-lima' }, 403],
      ['carla.mendes', { conversationId: 'conv-1', userId: 'usr-carla-mendes' }, 422],
      ['carla.mendes', { conversationId: 'conv-1', userId: 'usr-helena-costa' }, 422],
      ['carla.mendes', { conversationId: 'conv-1', userId: 'usr-diego-lima', nivel: 'dono' }, 422],
      ['diego.lima', { conversationId: 'conv-9', userId: 'usr-carla-mendes' }, 403],
    ];
    for (const [nome, corpo, status] of casos) assert.equal((await pedir(nome, 'POST', '/compartilhamentos', corpo)).status, status, `${nome} ${JSON.stringify(corpo)}`);
  });
});

describe("the AI agent's attendance", () => {
  it('pauses, is taken over and is given back', async () => {
    const estado = async () => (await pedir('bruno.carvalho', 'GET', '/conversations/conv-8/agente')).corpo.estado;
    assert.equal(await estado(), 'AGUARDANDO_RESPOSTA');
    assert.equal((await pedir('bruno.carvalho', 'POST', '/conversations/conv-8/agente/pausar')).corpo.estado, 'PAUSADO');
    assert.equal((await pedir('bruno.carvalho', 'POST', '/conversations/conv-8/agente/pausar')).status, 409, 'paused already');
    assert.equal((await pedir('bruno.carvalho', 'POST', '/conversations/conv-8/assumir')).status, 204);
    assert.equal(await estado(), 'HUMANO');
    const devolvido = await pedir('bruno.carvalho', 'POST', '/conversations/conv-8/agente/devolver');
    assert.equal(devolvido.corpo.estado, 'AGUARDANDO_RESPOSTA');
    const item = (await pedir('bruno.carvalho', 'GET', '/conversations')).corpo.find((c: { id: string }) => c.id === 'conv-8');
    assert.deepEqual([item.userId, item.agenteResponde], [null, true]);
    assert.equal((await pedir('carla.mendes', 'POST', '/conversations/conv-8/agente/pausar')).status, 403, 'read-only in the queue');
    assert.equal((await pedir('carla.mendes', 'GET', '/conversations/conv-1/agente')).status, 404, 'no agent there');
  });
});

describe('scheduled sends', () => {
  it('goes out when due, through the 24-hour rule, and can be cancelled before', async () => {
    const programar = (conversa: string, minutos: number) =>
      pedir('carla.mendes', 'POST', `/conversations/${conversa}/envios-programados`, { texto: 'Bom dia! Passando para lembrar da medição.', enviarEm: new Date(Date.parse('2026-12-15T12:00:00Z') + minutos * 60_000).toISOString() });
    const aberta = (await programar('conv-1', 10)).corpo;
    const fechada = (await programar('conv-13', 10)).corpo;
    const cancelada = (await programar('conv-1', 20)).corpo;
    assert.equal((await pedir('carla.mendes', 'DELETE', `/envios-programados/${cancelada.id}`)).status, 204);
    assert.deepEqual(await mundo.gancho('/envios-programados/disparar', {}).then((r) => r.corpo), [], 'nothing due yet');

    await mundo.gancho('/relogio', { avancarMs: 30 * 60_000 });
    sessoes.clear();
    const disparados = (await mundo.gancho('/envios-programados/disparar', {})).corpo;
    const porId = new Map(disparados.map((e: { id: string }) => [e.id, e]));
    assert.deepEqual(Object.keys(Object.fromEntries(porId)).sort(), [aberta.id, fechada.id].sort());
    const lista = (await pedir('carla.mendes', 'GET', '/conversations/conv-1/envios-programados')).corpo;
    assert.deepEqual(lista.map((e: { id: string; situacao: string }) => [e.id, e.situacao]), [[aberta.id, 'enviado'], [cancelada.id, 'cancelado']]);
    const mensagens = (await mundo.gancho('/conversas/conv-1/mensagens')).corpo;
    assert.equal(mensagens.filter((m: { chaveDeEnvio: string }) => m.chaveDeEnvio === aberta.id).length, 1);
    const naFechada = (await pedir('carla.mendes', 'GET', '/conversations/conv-13/envios-programados')).corpo[0];
    assert.equal(naFechada.situacao, 'falhou');
    assert.match(naFechada.motivo, /131047/);
  });

  it('refuses times too close or in the past', async () => {
    for (const enviarEm of ['2026-12-15T12:00:30Z', '2026-12-14T12:00:00Z', 'amanhã', '2028-12-15T12:00:00Z']) {
      const r = await pedir('carla.mendes', 'POST', '/conversations/conv-1/envios-programados', { texto: 'oi', enviarEm });
      assert.equal(r.status, 422, enviarEm);
    }
  });
});

describe('forms, sales and client records', () => {
  it('sends a published form once per key, only inside the window', async () => {
    const { corpo: publicados } = await pedir('carla.mendes', 'GET', '/formularios/publicados');
    assert.deepEqual(publicados.map((f: { id: string }) => f.id), ['form-medicao', 'form-satisfacao']);
    const enviar = (conversationId: string, formularioId = 'form-medicao') => pedir('carla.mendes', 'POST', '/whatsapp/messages/formulario', { conversationId, formularioId, chaveDeEnvio: 'f1' });
    const [a, b] = [await enviar('conv-1'), await enviar('conv-1')];
    assert.deepEqual([a.status, b.corpo.id], [200, a.corpo.id]);
    const m = (await mundo.gancho('/conversas/conv-1/mensagens')).corpo.at(-1);
    assert.deepEqual([m.messageType, m.formulario.botao], ['formulario', 'Agendar']);
    assert.equal((await enviar('conv-13')).corpo.code, '131047');
    assert.equal((await enviar('conv-12', 'form-ipe-cadastro')).status, 422);
  });

  it('records a sale with a positive amount in cents', async () => {
    const ok = await pedir('carla.mendes', 'POST', '/vendas', { conversationId: 'conv-1', valorCentavos: 1_289_000, descricao: 'Cozinha planejada' });
    assert.deepEqual([ok.status, ok.corpo.valorCentavos, ok.corpo.registradaPor], [200, 1_289_000, 'usr-carla-mendes']);
    for (const valorCentavos of [0, -5, 12.5, '100']) {
      assert.equal((await pedir('carla.mendes', 'POST', '/vendas', { conversationId: 'conv-1', valorCentavos })).status, 422, String(valorCentavos));
    }
    assert.equal((await pedir('carla.mendes', 'POST', '/vendas', { conversationId: 'conv-2', valorCentavos: 100 })).status, 403);
  });

  it('adds the customer to the clients once, never from a masked phone', async () => {
    const antes = (await pedir('carla.mendes', 'GET', '/conversations/conv-1/cliente')).corpo;
    assert.equal(antes.clienteId, null);
    const ok = await pedir('carla.mendes', 'POST', '/clientes', { conversationId: 'conv-1' });
    assert.deepEqual([ok.status, ok.corpo.nome, ok.corpo.telefone], [200, 'Mariana Teixeira', '+5511987654321']);
    assert.equal((await pedir('carla.mendes', 'GET', '/conversations/conv-1/cliente')).corpo.clienteId, ok.corpo.clienteId);
    assert.equal((await pedir('carla.mendes', 'POST', '/clientes', { conversationId: 'conv-1' })).status, 409);
    const mascarado = await pedir('diego.lima', 'POST', '/clientes', { conversationId: 'conv-4' });
    assert.deepEqual([mascarado.status, mascarado.corpo.message], [403, 'Telefone protegido para o seu perfil.']);
    assert.equal((await pedir('carla.mendes', 'POST', '/clientes', { conversationId: 'conv-14' })).status, 403, 'queue: read-only');
  });
});

describe('the sales assistant', () => {
  const base = '/agents/agt-aurora-lia/conversations/conv-8/tavix';

  it('gives guidance that goes out of date with a new message, a few alternatives, and takes feedback', async () => {
    const { corpo: o } = await pedir('bruno.carvalho', 'GET', `${base}/orientacao`);
    assert.deepEqual([o.estado, o.situacao], ['pronta', 'ativa']);
    assert.match(o.sugestao.texto, /^Oi, Tatiane!/);
    await mundo.gancho('/conversas/conv-8/cliente', { texto: 'E o prazo?' });
    assert.equal((await pedir('bruno.carvalho', 'GET', `${base}/orientacao`)).corpo.estado, 'desatualizada');

    const respostas = [];
    for (let i = 0; i < 4; i++) respostas.push(await pedir('bruno.carvalho', 'POST', `${base}/orientacao/alternativa`, {}));
    assert.deepEqual(respostas.map((r) => r.status), [200, 200, 200, 429]);
    assert.equal(respostas[3]!.corpo.message, 'Limite de novas sugestões atingido. Aguarde alguns minutos.');
    assert.equal(respostas[0]!.corpo.estado, 'pronta');
    assert.notEqual(respostas[0]!.corpo.sugestao.texto, o.sugestao.texto);

    const casos: [acao: string, corpo: Record<string, unknown>, status: number][] = [
      ['insercao', {}, 204],
      ['avaliacao', { relevante: false, motivos: ['tom_inadequado', 'ja_respondido'] }, 204],
      ['avaliacao', { relevante: false, motivos: ['<b>'] }, 422],
      ['avaliacao', { motivos: [] }, 422],
      ['apagar', {}, 404],
    ];
    for (const [acao, corpo, status] of casos) assert.equal((await pedir('bruno.carvalho', 'POST', `${base}/orientacao/${o.id}/${acao}`, corpo)).status, status, acao);
    assert.equal((await pedir('bruno.carvalho', 'GET', `${base}/orientacao`)).corpo.situacao, 'inserida');
    assert.equal((await pedir('bruno.carvalho', 'POST', `${base}/orientacao/ori-outra/dispensa`, {})).status, 404);
  });

  it('answers only for the agent linked to a conversation the person reaches', async () => {
    assert.equal((await pedir('bruno.carvalho', 'GET', '/agents/agt-outro/conversations/conv-8/tavix/estado')).status, 404);
    assert.equal((await pedir('bruno.carvalho', 'GET', '/agents/agt-aurora-lia/conversations/conv-1/tavix/estado')).status, 404);
    assert.equal((await pedir('diego.lima', 'GET', `${base}/estado`)).status, 404);
    assert.equal((await pedir('carla.mendes', 'GET', `${base}/estado`)).corpo.status, 'idle');
  });

  it('lists commercial signals of hot conversations the person answers until dismissed', async () => {
    const ids = async () => (await pedir('carla.mendes', 'GET', '/tavix/sinais')).corpo.map((s: { conversationId: string }) => s.conversationId);
    assert.deepEqual(await ids(), ['conv-1']);
    assert.equal((await pedir('carla.mendes', 'POST', '/tavix/sinais/sinal-conv-1/dispensa', {})).status, 204);
    assert.deepEqual(await ids(), []);
    assert.equal((await pedir('carla.mendes', 'POST', '/tavix/sinais/sinal-conv-6/dispensa', {})).status, 404, 'a queue conversation she only reads');
  });
});
