import assert from 'node:assert/strict';
import { after, before, beforeEach, describe, it } from 'node:test';
import { Cliente, subir, type LeitorDeFluxo, type Servidor } from '../clienteDeTeste.js';

const CARLA = 'carla.mendes@demo.vorlane.com.br';
const DIEGO = 'diego.lima@demo.vorlane.com.br';
const ANA = 'ana.souza@demo.vorlane.com.br';
const BRUNO = 'bruno.carvalho@demo.vorlane.com.br';

let servidor: Servidor;
let api: Cliente;
const abertos: LeitorDeFluxo[] = [];

async function abrir(email: string) {
  const sessao = await api.entrar(email);
  const fluxo = await api.fluxo(sessao);
  abertos.push(fluxo);
  return { sessao, fluxo };
}

const hook = (caminho: string, corpo?: unknown) => api.pedir(`/__test${caminho}`, { metodo: 'POST', corpo });

before(async () => {
  servidor = await subir({ batidaMs: 50 });
  api = new Cliente(servidor);
});
after(() => servidor.fechar());

describe('the real-time stream', () => {
  beforeEach(async () => {
    for (const f of abertos.splice(0)) f.cancelar();
    await hook('/reiniciar');
  });

  it('answers an uncached event stream, and 401 without a session', async () => {
    const { fluxo } = await abrir(CARLA);
    assert.equal(fluxo.resposta.status, 200);
    assert.match(fluxo.resposta.headers.get('content-type')!, /^text\/event-stream/);
    assert.equal(fluxo.resposta.headers.get('cache-control'), 'no-cache');
    const semSessao = await fetch(api.url('/realtime/stream'));
    assert.equal(semSessao.status, 401);
    assert.match(semSessao.headers.get('content-type')!, /json/);
  });

  it('sends each event only to the people who reach the conversation', async () => {
    const carla = await abrir(CARLA);
    const diego = await abrir(DIEGO);
    const ana = await abrir(ANA);
    await hook('/conversas/conv-1/cliente', { texto: 'Consigo pagar metade no Pix?' });
    await hook('/conversas/conv-4/cliente', { texto: 'O montador vem amanhã?' });

    const paraCarla = await carla.fluxo.evento('message.received', 'conv-1');
    assert.equal(typeof paraCarla.data.messageId, 'string');
    assert.match(paraCarla.data._evento.eventId, /^evt-/);
    await diego.fluxo.evento('message.received', 'conv-4');
    await ana.fluxo.esperar((l) => l.eventos.filter((e) => e.name === 'message.received').length === 2);
    // Both events were written to every stream in the same order, so one missing is a filter.
    assert.deepEqual(carla.fluxo.eventos.map((e) => e.data.conversationId), ['conv-1']);
    assert.deepEqual(diego.fluxo.eventos.map((e) => e.data.conversationId), ['conv-4']);

    const { corpo: nova } = await hook('/conversas', { nome: 'Cláudia Reis', responsavel: DIEGO });
    await diego.fluxo.evento('conversation.created', nova.id);
    // A later event to everyone shows that the creation was left out of Carla's stream, not still on its way.
    await hook('/eventos', { name: 'marca', data: {} });
    await carla.fluxo.evento('marca');
    assert.ok(!carla.fluxo.eventos.some((e) => e.name === 'conversation.created'));

    const { corpo: lista } = await api.pedir('/conversations', { sessao: carla.sessao });
    const c1 = lista.find((i: { id: string }) => i.id === 'conv-1');
    assert.deepEqual([c1.unreadCount, c1.lastMessagePreview], [3, 'Consigo pagar metade no Pix?']);
    // The event carries the same list fields the reload answers, for the client to patch its row.
    const resumo = paraCarla.data.conversa as Record<string, unknown>;
    assert.deepEqual(resumo, Object.fromEntries(Object.keys(resumo).map((campo) => [campo, c1[campo]])));
    assert.ok(['lastMessagePreview', 'lastMessageAt', 'updatedAt', 'unreadCount', 'status'].every((campo) => campo in resumo));
    assert.equal(lista[0].id === 'conv-1' || Date.parse(c1.lastMessageAt) >= Date.parse(lista[0].lastMessageAt), true);
  });

  it('bursts of customer messages arrive as one event each, the same sequence after every reset', async () => {
    const ana = await abrir(ANA);
    const { corpo } = await hook('/conversas/rajada', { quantidade: 50 });
    assert.equal(corpo.conversas.length, 50);
    await ana.fluxo.esperar((l) => l.eventos.filter((e) => e.name === 'message.received').length === 50);
    assert.deepEqual(ana.fluxo.eventos.map((e) => e.data.conversationId), corpo.conversas);
    await hook('/reiniciar');
    assert.deepEqual((await hook('/conversas/rajada', { quantidade: 50 })).corpo.conversas, corpo.conversas);
    assert.equal((await hook('/conversas/rajada', { quantidade: 501 })).status, 422);
  });

  it('tells the previous holder when a colleague assumes, and moves the conversation to their sector view', async () => {
    const carla = await abrir(CARLA);
    const bruno = await api.entrar(BRUNO);
    assert.equal((await api.pedir('/conversations/conv-1/assumir', { metodo: 'POST', sessao: bruno })).status, 204);
    const evento = await carla.fluxo.evento('conversation.updated', 'conv-1');
    assert.equal(evento.data.userId, 'usr-bruno-carvalho');
    const { corpo } = await api.pedir('/conversations', { sessao: carla.sessao });
    assert.deepEqual(corpo.find((i: { id: string }) => i.id === 'conv-1').acesso, { origem: 'setor', nivel: 'consultar' });

    // A specialist cannot take a conversation someone else holds.
    const { status, corpo: erro } = await api.pedir('/conversations/conv-2/assumir', { metodo: 'POST', sessao: carla.sessao });
    assert.deepEqual([status, erro.codigo], [409, 'RESPONSAVEL_MUDOU']);
  });

  it('beats every interval with a comment, and silence stops even that', async () => {
    const { fluxo } = await abrir(CARLA);
    await fluxo.esperar((l) => l.texto.includes(': batida\n\n'));
    assert.deepEqual((await hook('/tempo-real/silenciar')).corpo, { silenciados: 1 });
    const lidoAoSilenciar = fluxo.texto.length;
    await hook('/eventos', { name: 'conversation.updated', data: { conversationId: 'conv-1' } });
    // A fresh stream still works (a reconnect after silence must succeed) and sees its heartbeats.
    const outro = await abrir(CARLA);
    await outro.fluxo.esperar((l) => l.texto.split(': batida').length > 3);
    await hook('/tempo-real/derrubar');
    await fluxo.fim();
    assert.equal(fluxo.texto.length, lidoAoSilenciar);
    assert.equal(fluxo.terminou, true);
  });

  it('closes when the session ends: sign-out, another device, the session lapsing', async () => {
    const casos: [nome: string, encerrar: (s: { refreshToken: string }) => Promise<unknown>][] = [
      ['sign-out', (s) => api.pedir('/auth/logout', { metodo: 'POST', corpo: { refreshToken: s.refreshToken } })],
      ['another device', () => api.entrar(CARLA)],
      ['the clock passing the session lifetime', () => hook('/relogio', { avancarMs: 31 * 86_400_000 })],
    ];
    for (const [nome, encerrar] of casos) {
      await hook('/reiniciar');
      const { sessao, fluxo } = await abrir(CARLA);
      await fluxo.esperar((l) => l.texto.includes(': conectado'));
      await encerrar(sessao);
      await fluxo.fim();
      assert.equal(fluxo.terminou, true, nome);
    }
  });

  it('injects raw events: duplicates, malformed text, unknown names, a character split across writes', async () => {
    const { fluxo } = await abrir(CARLA);
    const dado = { conversationId: 'conv-1', _evento: { eventId: 'evt-fixo' } };
    await hook('/eventos', { name: 'conversation.updated', data: dado });
    await hook('/eventos', { name: 'conversation.updated', data: dado });
    await hook('/eventos', { name: 'algo.desconhecido', data: {} });
    await hook('/eventos', { bruto: 'data: {"name": "quebrado"\n\n' });
    const bruto = 'data: {"name":"conversation.updated","data":{"nome":"Sônia"}}\n\n';
    const corte = Buffer.from(bruto).indexOf(Buffer.from('ô')) + 1;
    assert.deepEqual((await hook('/eventos', { bruto, dividirNoByte: corte, para: CARLA })).corpo, { destinos: 1 });
    await fluxo.esperar((l) => l.eventos.some((e) => e.data.nome === 'Sônia'));
    assert.deepEqual(
      fluxo.eventos.map((e) => [e.name, e.data._evento?.eventId ?? null]).slice(0, 2),
      [['conversation.updated', 'evt-fixo'], ['conversation.updated', 'evt-fixo']],
    );
    assert.ok(fluxo.texto.includes('data: {"name": "quebrado"\n\n'));
    assert.ok(fluxo.eventos.some((e) => e.name === 'algo.desconhecido'));
    assert.equal((await hook('/eventos', { bruto: 'x', dividirNoByte: 5 })).status, 422);
  });
});
