import assert from 'node:assert/strict';
import { beforeEach, describe, it } from 'node:test';
import type { LeitorDeFluxo } from '../clienteDeTeste.js';
import { emailDemo as email, mundoDeTeste } from './mundoDeTeste.js';

const H = 3_600_000;

interface Guardada {
  id: string;
  content: string;
  status: string;
  chaveDeEnvio: string | null;
  direction: string;
  messageType: string;
}

// A still clock, so the 24-hour boundary is exact; the relogio hook moves it.
const mundo = mundoDeTeste({ agora: () => Date.parse('2026-12-15T12:00:00Z') });
const { como, gancho, sessoes } = mundo;
const fluxos: LeitorDeFluxo[] = [];
beforeEach(() => {
  for (const f of fluxos.splice(0)) f.cancelar();
});

const post = (nome: string, caminho: string, corpo: unknown) => mundo.pedir(nome, 'POST', caminho, corpo);
const get = (nome: string, caminho: string) => mundo.pedir(nome, 'GET', caminho);
/** Moves the stand-in's clock; the access tokens lapse with it, so everyone signs in again. */
async function avancar(ms: number) {
  await gancho('/relogio', { avancarMs: ms });
  sessoes.clear();
}
const guardadas = async (id: string): Promise<Guardada[]> => (await gancho(`/conversas/${id}/mensagens`)).corpo;
const texto = (nome: string, conversationId: string, chaveDeEnvio: string, text = 'Posso ajudar em algo mais?') =>
  post(nome, '/whatsapp/messages', { conversationId, text, origem: 'human', chaveDeEnvio });

async function abrirFluxo(nome: string) {
  const f = await mundo.api.fluxo(await como(nome));
  await f.esperar((l) => l.texto.includes(': conectado'));
  fluxos.push(f);
  return f;
}

describe('text sends, one message per send key', () => {
  it('stores a key once: a repeat, a concurrent repeat and a retry after a failure', async () => {
    const primeira = await texto('carla.mendes', 'conv-1', 'pending_a');
    const repetida = await texto('carla.mendes', 'conv-1', 'pending_a');
    assert.equal(primeira.status, 200);
    assert.deepEqual(repetida.corpo, primeira.corpo);

    // In flight: the second request waits for the first one's outcome instead of sending again.
    await gancho('/envios', { processamentoMs: 150 });
    const juntas = await Promise.all([texto('carla.mendes', 'conv-1', 'pending_b'), texto('carla.mendes', 'conv-1', 'pending_b')]);
    assert.deepEqual(juntas.map((r) => r.status), [200, 200]);
    assert.equal(juntas[0].corpo.id, juntas[1].corpo.id);

    // A failure stores nothing and forgets the key; the retry really sends, once.
    await gancho('/envios', { processamentoMs: 0, falharEnvios: 1 });
    const falhou = await texto('carla.mendes', 'conv-1', 'pending_c');
    assert.equal(falhou.status, 502);
    assert.equal(falhou.corpo.code, '131000');
    const tentouDeNovo = await texto('carla.mendes', 'conv-1', 'pending_c');
    assert.equal(tentouDeNovo.status, 200);

    const porChave = new Map<string, number>();
    for (const m of await guardadas('conv-1')) if (m.chaveDeEnvio) porChave.set(m.chaveDeEnvio, (porChave.get(m.chaveDeEnvio) ?? 0) + 1);
    assert.deepEqual(Object.fromEntries(porChave), { pending_a: 1, pending_b: 1, pending_c: 1 });
  });

  it('keeps keys apart per conversation and echoes the key on the stored message', async () => {
    const a = await texto('carla.mendes', 'conv-1', 'mesma');
    const b = await texto('carla.mendes', 'conv-12', 'mesma');
    assert.notEqual(a.corpo.id, b.corpo.id);
    const { corpo } = await get('carla.mendes', '/conversations/conv-1/messages?limite=1');
    assert.deepEqual([corpo.items[0].id, corpo.items[0].chaveDeEnvio, corpo.items[0].status, corpo.items[0].origem], [a.corpo.id, 'mesma', 'SENT', 'human']);
  });

  it('refuses what cannot be sent', async () => {
    const casos: [nome: string, corpo: Record<string, unknown>, status: number][] = [
      ['carla.mendes', { conversationId: 'conv-1', text: '   ', chaveDeEnvio: 'k' }, 422],
      ['carla.mendes', { conversationId: 'conv-1', text: 'x'.repeat(4097), chaveDeEnvio: 'k' }, 422],
      ['carla.mendes', { conversationId: 'conv-1', text: 'oi' }, 422],
      ['carla.mendes', { conversationId: 'conv-1', text: 'oi', chaveDeEnvio: 'k', origem: 'robo' }, 422],
      ['carla.mendes', { conversationId: 'conv-2', text: 'oi', chaveDeEnvio: 'k' }, 403],
      ['diego.lima', { conversationId: 'conv-1', text: 'oi', chaveDeEnvio: 'k' }, 404],
    ];
    for (const [nome, corpo, status] of casos) assert.equal((await post(nome, '/whatsapp/messages', corpo)).status, status, JSON.stringify(corpo));
    assert.equal((await guardadas('conv-1')).filter((m) => m.chaveDeEnvio).length, 0);
  });
});

describe('the 24-hour window', () => {
  it('closes exactly 24 h after the newest customer message, on the server clock', async () => {
    const { corpo: recebida } = await gancho('/conversas/conv-12/cliente', { texto: 'Ainda tem o painel?' });
    const lista = (await get('carla.mendes', '/conversations')).corpo as { id: string; lastCustomerMessageAt: string | null }[];
    assert.equal(lista.find((c) => c.id === 'conv-12')!.lastCustomerMessageAt, recebida.timestamp);

    await avancar(24 * H - 60_000);
    assert.equal((await texto('carla.mendes', 'conv-12', 'k1')).status, 200);
    await avancar(60_000);
    const fechada = await texto('carla.mendes', 'conv-12', 'k2');
    assert.equal(fechada.status, 422);
    assert.equal(fechada.corpo.code, '131047');
    assert.match(fechada.corpo.message, /24 hours/);
    // A template is always allowed, and does not reopen the window.
    const modelo = await post('carla.mendes', '/whatsapp/messages/template', { conversationId: 'conv-12', templateId: 'mod-boas-vindas', variables: [], chaveDeEnvio: 'k3' });
    assert.equal(modelo.status, 200);
    assert.equal((await texto('carla.mendes', 'conv-12', 'k4')).status, 422);
    // The customer writing again opens it.
    await gancho('/conversas/conv-12/cliente', { texto: 'Oi?' });
    assert.equal((await texto('carla.mendes', 'conv-12', 'k4')).status, 200);
  });

  it('the events carry the row as it now is, with the customer\'s newest message and the labels', async () => {
    const fluxo = await abrirFluxo('carla.mendes');
    const { corpo: recebida } = await gancho('/conversas/conv-12/cliente', { texto: 'Voltei, ainda tem?' });
    const chegou = await fluxo.evento('message.received', 'conv-12');
    assert.equal((chegou.data.conversa as Record<string, unknown>).lastCustomerMessageAt, recebida.timestamp);
    await post('carla.mendes', '/etiquetas/conversas/conv-12', { etiquetaId: 'etq-urgente' });
    const mudou = await fluxo.evento('conversation.updated', 'conv-12');
    const linha = (await get('carla.mendes', '/conversations')).corpo.find((c: { id: string }) => c.id === 'conv-12');
    // Everything but the access, which is each person's own.
    const resumo = mudou.data.conversa as Record<string, unknown>;
    assert.equal(resumo.acesso, undefined);
    for (const [campo, valor] of Object.entries(resumo)) assert.deepEqual(linha[campo], valor, campo);
    assert.ok((resumo.etiquetaIds as string[]).includes('etq-urgente'));
  });

  it('is closed in the seed for a conversation of every person who answers', async () => {
    const casos: [nome: string, conversa: string][] = [
      ['carla.mendes', 'conv-13'],
      ['bruno.carvalho', 'conv-2'],
      ['diego.lima', 'conv-15'],
    ];
    for (const [nome, conversa] of casos) {
      const r = await texto(nome, conversa, 'k');
      assert.deepEqual([r.status, r.corpo.code], [422, '131047'], `${nome} ${conversa}`);
    }
    const semCliente = await gancho('/conversas', { responsavel: email('carla.mendes') });
    const r = await texto('carla.mendes', semCliente.corpo.id, 'k');
    assert.equal(r.status, 200, 'a conversation the hook opens has a fresh customer message');
  });
});

describe('delivery receipts', () => {
  const recibos = (f: LeitorDeFluxo, messageId: string) => f.eventos.filter((e) => e.name === 'message.status.updated' && e.data.messageId === messageId);

  it('goes sent → delivered → read, with events, and only forward when they come out of order', async () => {
    await gancho('/envios', { entregaMs: 20, leituraMs: 60 });
    const fluxo = await abrirFluxo('carla.mendes');
    const { corpo } = await texto('carla.mendes', 'conv-1', 'k1');
    await fluxo.esperar((l) => recibos(l, corpo.id).length === 2);
    assert.deepEqual(recibos(fluxo, corpo.id).map((e) => e.data.status), ['DELIVERED', 'READ']);
    assert.equal((await guardadas('conv-1')).find((m) => m.id === corpo.id)!.status, 'READ');

    await gancho('/envios', { foraDeOrdem: true, duplicar: true });
    const { corpo: outra } = await texto('carla.mendes', 'conv-1', 'k2');
    await fluxo.esperar((l) => recibos(l, outra.id).length === 4);
    const eventos = recibos(fluxo, outra.id);
    assert.deepEqual(eventos.map((e) => e.data.status), ['READ', 'READ', 'DELIVERED', 'DELIVERED']);
    assert.equal(eventos[0]!.data._evento.eventId, eventos[1]!.data._evento.eventId, 'a duplicate carries the same event id');
    assert.equal((await guardadas('conv-1')).find((m) => m.id === outra.id)!.status, 'READ');
  });

  it('can announce the message before the POST answers', async () => {
    await gancho('/envios', { eventoAntesDaResposta: true, entregaMs: 10, leituraMs: 10_000 });
    const fluxo = await abrirFluxo('carla.mendes');
    const resposta = texto('carla.mendes', 'conv-1', 'k1');
    const anunciada = await fluxo.evento('message.sent', 'conv-1');
    const entregue = await fluxo.evento('message.status.updated', 'conv-1');
    const { corpo } = await resposta;
    assert.deepEqual([anunciada.data.messageId, entregue.data.messageId], [corpo.id, corpo.id]);
  });

  it('a hook moves a stored message to failed, delivered or read, with the event the platform would send', async () => {
    await gancho('/envios', { entregaMs: 150, leituraMs: 200 });
    const fluxo = await abrirFluxo('carla.mendes');
    const { corpo } = await texto('carla.mendes', 'conv-1', 'k-falha');
    const falhou = await gancho(`/conversas/conv-1/mensagens/${corpo.id}/status`, { status: 'FAILED' });
    assert.equal(falhou.corpo.status, 'FAILED');
    await fluxo.esperar((l) => recibos(l, corpo.id).some((e) => e.data.status === 'FAILED'));
    assert.equal((await guardadas('conv-1')).find((m) => m.id === corpo.id)!.status, 'FAILED');
    // The receipts due later never deliver a failed message.
    await new Promise((r) => setTimeout(r, 300));
    assert.equal((await guardadas('conv-1')).find((m) => m.id === corpo.id)!.status, 'FAILED');
    assert.ok(!recibos(fluxo, corpo.id).some((e) => e.data.status !== 'FAILED'));
    // The same key still names that failed message: a real retry needs a new one.
    assert.equal((await texto('carla.mendes', 'conv-1', 'k-falha')).corpo.id, corpo.id);

    const doCliente = (await guardadas('conv-1')).find((m) => m.direction === 'INBOUND')!;
    const casos: [caminho: string, corpo: unknown, status: number][] = [
      [`/conversas/conv-1/mensagens/${corpo.id}/status`, { status: 'SENDING' }, 422],
      ['/conversas/conv-1/mensagens/nao-existe/status', { status: 'READ' }, 404],
      [`/conversas/conv-1/mensagens/${doCliente.id}/status`, { status: 'READ' }, 422],
    ];
    for (const [caminho, pedido, status] of casos) assert.equal((await gancho(caminho, pedido)).status, status, caminho);
  });

  it('rejects switches it does not know', async () => {
    for (const corpo of [{ entregaMs: -1 }, { duplicar: 'sim' }, { inventado: true }, { erroDeModelo: 1 }]) {
      assert.equal((await gancho('/envios', corpo)).status, 422, JSON.stringify(corpo));
    }
  });
});

describe('templates', () => {
  const enviarModelo = (templateId: string, variables: unknown, chaveDeEnvio = 'm1', conversationId = 'conv-13') =>
    post('carla.mendes', '/whatsapp/messages/template', { conversationId, templateId, variables, chaveDeEnvio });

  it('lists the company templates, usable only when approved', async () => {
    const { corpo } = await get('carla.mendes', '/whatsapp/templates');
    const porId = new Map<string, { usable: boolean; status: string; variableCount: number }>(corpo.map((m: { id: string }) => [m.id, m]));
    assert.deepEqual([porId.get('mod-retomada')!.usable, porId.get('mod-retomada')!.variableCount], [true, 2]);
    assert.deepEqual(['mod-promocao', 'mod-recusado', 'mod-pausado'].map((id) => porId.get(id)!.usable), [false, false, false]);
    assert.ok(!porId.has('mod-ipe-pedido'), 'another company\'s template');
  });

  it('fills the variables after trimming and refuses what Meta refuses', async () => {
    const ok = await enviarModelo('mod-retomada', ['  Juliana\u00a0', 'Carla  Mendes']);
    assert.equal(ok.status, 200);
    const guardada = (await guardadas('conv-13')).find((m) => m.id === ok.corpo.id)!;
    assert.equal(guardada.content, 'Olá, Juliana! Aqui é Carla  Mendes, da Aurora Móveis. Podemos continuar o seu atendimento?');
    assert.deepEqual((await enviarModelo('mod-retomada', ['outra', 'coisa'])).corpo, ok.corpo, 'same key, same message');

    const casos: [templateId: string, variables: unknown, status: number, code: string][] = [
      ['mod-retomada', ['Juliana'], 422, '132000'],
      ['mod-retomada', ['Juliana', ' \u00a0 '], 422, '132000'],
      ['mod-retomada', ['Juliana', 'linha\nquebrada'], 422, '132018'],
      ['mod-retomada', ['Juliana', 'com\ttab'], 422, '132018'],
      ['mod-retomada', ['Juliana', 'cinco     brancos'], 422, '132018'],
      ['mod-retomada', ['Juliana', 'x'.repeat(1025)], 422, '132005'],
      ['mod-retomada', 'Juliana', 422, 'DADOS_INVALIDOS'],
      ['mod-promocao', ['10%'], 422, '132015'],
      ['mod-ipe-pedido', ['1', '2'], 422, '132001'],
      ['nao-existe', [], 422, '132001'],
    ];
    for (const [i, [templateId, variables, status, code]] of casos.entries()) {
      const r = await enviarModelo(templateId, variables, `erro-${i}`);
      assert.deepEqual([r.status, r.corpo.code ?? r.corpo.codigo], [status, code], `${templateId} ${JSON.stringify(variables)}`);
    }
  });

  it('fails once with the Meta error asked for, and the same key then goes through', async () => {
    await gancho('/envios', { erroDeModelo: 131026 });
    const falhou = await enviarModelo('mod-boas-vindas', [], 'k');
    assert.deepEqual([falhou.status, falhou.corpo.code], [422, '131026']);
    assert.match(falhou.corpo.message, /^\(#131026\) /);
    const depois = await enviarModelo('mod-boas-vindas', [], 'k');
    assert.equal(depois.status, 200);
    assert.equal((await guardadas('conv-13')).filter((m) => m.chaveDeEnvio === 'k').length, 1);
  });
});

describe('media', () => {
  const baixar = async (messageId: string) => fetch(mundo.api.url(`/whatsapp/media/${messageId}`), { headers: { Authorization: `Bearer ${(await como('carla.mendes')).accessToken}` } });
  const enviar = async (chaveDeEnvio: string) => {
    const form = new FormData();
    form.set('conversationId', 'conv-1');
    form.set('chaveDeEnvio', chaveDeEnvio);
    form.set('file', new Blob([Buffer.alloc(64, 1)], { type: 'image/png' }), 'foto.png');
    const r = await fetch(mundo.api.url('/whatsapp/messages/media'), { method: 'POST', body: form, headers: { Authorization: `Bearer ${(await como('carla.mendes')).accessToken}` } });
    return (await r.json()) as { id: string };
  };

  it('never serves the SVG fixture as something a browser renders', async () => {
    const resposta = await baixar('conv-5-m4');
    assert.equal(resposta.status, 200);
    assert.equal(resposta.headers.get('content-type'), 'application/octet-stream');
    assert.match(resposta.headers.get('content-disposition')!, /^attachment/);
    assert.match(resposta.headers.get('content-security-policy')!, /sandbox/);
    assert.match(await resposta.text(), /<script>/, 'the fixture really carries a script');
    const { corpo } = await get('carla.mendes', '/conversations/conv-5/messages');
    assert.equal(corpo.items.find((m: { id: string }) => m.id === 'conv-5-m4').mediaMimeType, 'image/svg+xml');
  });

  it('stores concurrent uploads with one key once', async () => {
    await como('carla.mendes');
    const [a, b] = await Promise.all([enviar('mesma'), enviar('mesma')]);
    assert.equal(a.id, b.id);
    assert.equal((await guardadas('conv-1')).filter((m) => m.chaveDeEnvio === 'mesma').length, 1);
  });

  it('keeps an upload pending while it is checked, then stored or refused', async () => {
    const fluxo = await abrirFluxo('carla.mendes');
    await gancho('/envios', { analiseDeMidiaMs: 30 });
    const guardada = await enviar('k1');
    assert.equal((await baixar(guardada.id)).status, 423);
    await fluxo.esperar((l) => l.eventos.find((e) => e.data.messageId === guardada.id && e.data.motivo === 'midia'));
    assert.equal((await baixar(guardada.id)).status, 200);

    await gancho('/envios', { recusarMidia: true });
    const recusada = await enviar('k2');
    await fluxo.esperar((l) => l.eventos.find((e) => e.data.messageId === recusada.id && e.data.motivo === 'midia'));
    assert.equal((await baixar(recusada.id)).status, 410);
    assert.equal((await guardadas('conv-1')).find((m) => m.id === recusada.id)!.messageType, 'midia');
  });
});
