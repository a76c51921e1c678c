import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { emailDemo as email, mundoDeTeste } from './mundoDeTeste.js';

const mundo = mundoDeTeste();
const { como, sessoes } = mundo;
const post = (nome: string, caminho: string, corpo: unknown = {}) => mundo.pedir(nome, 'POST', caminho, corpo);
const get = (nome: string, caminho: string) => mundo.pedir(nome, 'GET', caminho);
const responsavel = async (id: string) => (await get('ana.souza', '/conversations')).corpo.find((c: { id: string }) => c.id === id).userId;

describe('quick replies', () => {
  it('finds replies by shortcut among those the person may use', async () => {
    const atalhos = async (nome: string, prefixo: string) => (await get(nome, `/respostas/atalho?prefixo=${encodeURIComponent(prefixo)}`)).corpo.map((r: { atalho: string }) => r.atalho);
    assert.deepEqual(await atalhos('carla.mendes', '/p'), ['pedido', 'pix', 'prazo']);
    assert.deepEqual(await atalhos('carla.mendes', 'vis'), ['visita'], 'her own');
    assert.deepEqual(await atalhos('bruno.carvalho', 'vis'), [], "someone else's");
    assert.deepEqual(await atalhos('carla.mendes', 'gar'), [], 'another sector only');
    assert.deepEqual(await atalhos('diego.lima', 'gar'), ['garantia']);
    assert.deepEqual(await atalhos('carla.mendes', 'natal'), [], 'archived');
    assert.equal((await get('carla.mendes', '/respostas/atalho?prefixo=%3Cscript')).status, 422);
  });

  it('resolves what the server knows and lists the rest as pending', async () => {
    const casos: [resposta: string, conversa: string, texto: string, pendentes: string[]][] = [
      ['rr-ola', 'conv-1', 'Olá, Mariana! Aqui é Carla Mendes, da Aurora Móveis Planejados. Como posso ajudar?', []],
      ['rr-pedido', 'conv-1', 'Seu pedido {numero_pedido} foi atualizado hoje (', ['numero_pedido']],
      ['rr-prazo', 'conv-14', 'O prazo de entrega é de 30 dias úteis depois da aprovação do projeto, {primeiro_nome}.', ['primeiro_nome']],
    ];
    for (const [resposta, conversa, texto, pendentes] of casos) {
      const { status, corpo } = await post('carla.mendes', `/respostas/${resposta}/resolver`, { conversationId: conversa });
      assert.equal(status, 200, resposta);
      assert.ok(corpo.texto.startsWith(texto), corpo.texto);
      assert.deepEqual(corpo.pendentes.map((p: { chave: string }) => p.chave), pendentes);
    }
  });

  it('refuses archived, unavailable and out-of-reach replies', async () => {
    const casos: [nome: string, resposta: string, conversa: string, status: number, mensagem?: string][] = [
      ['carla.mendes', 'rr-natal', 'conv-1', 410, 'Esta resposta foi arquivada e não pode mais ser inserida.'],
      ['bruno.carvalho', 'rr-carla-visita', 'conv-2', 403, 'Esta resposta não está mais disponível para você.'],
      ['carla.mendes', 'rr-ola', 'conv-4', 404],
      ['carla.mendes', 'rr-ipe-ola', 'conv-1', 404],
    ];
    for (const [nome, resposta, conversa, status, mensagem] of casos) {
      const r = await post(nome, `/respostas/${resposta}/resolver`, { conversationId: conversa });
      assert.equal(r.status, status, `${nome} ${resposta}`);
      if (mensagem) assert.equal(r.corpo.message, mensagem);
    }
  });

  it('puts the most used first among the suggestions', async () => {
    await post('carla.mendes', '/respostas/rr-pix/uso');
    await post('carla.mendes', '/respostas/rr-pix/uso');
    const { corpo } = await get('carla.mendes', '/respostas/sugestoes?conversationId=conv-1');
    assert.deepEqual([corpo[0].id, corpo[0].usos], ['rr-pix', 2]);
    assert.equal(corpo.find((r: { id: string }) => r.id === 'rr-audio').audio.mimeType, 'audio/ogg');
    assert.equal((await get('carla.mendes', '/respostas/sugestoes?conversationId=conv-4')).status, 404);
  });
});

describe('assume and transfer', () => {
  it('lets one of two people who assume a queue conversation at once win; the other gets 409', async () => {
    // Gabriel, a second specialist of Sales, on his first access.
    const { corpo: desafio } = await mundo.api.pedir('/auth/login', { metodo: 'POST', corpo: { email: email('gabriel.martins'), password: 'Provisoria#2026' } });
    const { corpo: codigo } = await mundo.api.pedir(`/__test/emails/ultimo?para=${encodeURIComponent(email('gabriel.martins'))}`);
    const { corpo: gabriel } = await mundo.api.pedir('/auth/activate', { metodo: 'POST', corpo: { activationChallenge: desafio.challengeId, otp: codigo.codigo, newPassword: 'Nova#Senha2026' } });
    sessoes.set('gabriel.martins', gabriel);
    await como('carla.mendes');
    const corrida = await Promise.all([post('carla.mendes', '/conversations/conv-3/assumir'), post('gabriel.martins', '/conversations/conv-3/assumir')]);
    assert.deepEqual(corrida.map((r) => r.status).sort(), [204, 409]);
    const perdeu = corrida.find((r) => r.status === 409)!;
    assert.equal(perdeu.corpo.message, 'Outra pessoa assumiu antes.');
    const venceu = corrida[0]!.status === 204 ? 'usr-carla-mendes' : 'usr-gabriel-martins';
    assert.equal(await responsavel('conv-3'), venceu);
    assert.equal((await post(venceu === 'usr-carla-mendes' ? 'carla.mendes' : 'gabriel.martins', '/conversations/conv-3/assumir')).status, 204, 'again by the holder: nothing changes');
  });

  it('sends two concurrent transfers of one conversation: one moves it, the other gets 409', async () => {
    await como('carla.mendes');
    const [a, b] = await Promise.all([
      post('carla.mendes', '/transfer', { conversationId: 'conv-1', destinationType: 'attendant', toUserId: 'usr-bruno-carvalho', reason: 'gestao' }),
      post('carla.mendes', '/transfer', { conversationId: 'conv-1', destinationType: 'attendant', toUserId: 'usr-ana-souza', reason: 'gestao' }),
    ]);
    assert.deepEqual([a.status, b.status], [200, 409]);
    assert.equal(b.corpo.message, 'A conversa mudou de responsável enquanto você transferia.');
    assert.equal(await responsavel('conv-1'), 'usr-bruno-carvalho');
  });

  it('moves the conversation to a person, a team or the queue, keeping read access when asked', async () => {
    const casos: [corpo: Record<string, unknown>, userId: string | null, status: string][] = [
      [{ destinationType: 'attendant', toUserId: 'usr-diego-lima', reason: 'outro_setor', note: 'Cliente quer assistência', manterAcesso: true }, 'usr-diego-lima', 'open'],
      [{ destinationType: 'queue' }, null, 'pending'],
      [{ destinationType: 'sector', toSectorId: 'set-aurora-pos-venda', reason: 'suporte' }, 'usr-diego-lima', 'open'],
    ];
    for (const [corpo, userId, status] of casos) {
      await mundo.api.pedir('/__test/reiniciar', { metodo: 'POST' });
      sessoes.clear();
      const r = await post('carla.mendes', '/transfer', { conversationId: 'conv-1', ...corpo });
      assert.equal(r.status, 200, JSON.stringify(r.corpo));
      assert.deepEqual([r.corpo.userId, r.corpo.status], [userId, status]);
    }
    // The last case: the team's first free attendant takes it, and it belongs to that team now.
    const item = (await get('ana.souza', '/conversations')).corpo.find((c: { id: string }) => c.id === 'conv-1');
    assert.equal(item.sectorId, 'set-aurora-pos-venda');
  });

  it('leaves the former holder a read-only view only when asked, and records the note for the team', async () => {
    await post('carla.mendes', '/transfer', { conversationId: 'conv-1', destinationType: 'attendant', toUserId: 'usr-diego-lima', note: 'Cliente quer assistência', manterAcesso: true });
    const item = (await get('carla.mendes', '/conversations')).corpo.find((c: { id: string }) => c.id === 'conv-1');
    assert.deepEqual(item.acesso, { origem: 'compartilhamento', nivel: 'consultar' });
    const todas = (await mundo.api.pedir('/__test/conversas/conv-1/mensagens')).corpo.slice(-2);
    assert.deepEqual(todas.map((m: { messageType: string; senderType: string }) => [m.messageType, m.senderType]), [['texto', 'system'], ['nota_interna', 'seller']]);
    assert.equal(todas[1].content, 'Cliente quer assistência');
    const [ultima] = (await get('diego.lima', '/conversations/conv-1/transferencias')).corpo;
    assert.deepEqual(
      [ultima.fromUserId, ultima.fromUserName, ultima.toUserId, ultima.toUserName, ultima.reasonLabel, ultima.note, ultima.reverted],
      ['usr-carla-mendes', 'Carla Mendes', 'usr-diego-lima', 'Diego Lima', 'Solicitação do cliente', 'Cliente quer assistência', false],
    );
    assert.equal((await get('diego.lima', '/conversations/conv-2/transferencias')).status, 404, 'out of reach');

    await post('bruno.carvalho', '/transfer', { conversationId: 'conv-2', destinationType: 'attendant', toUserId: 'usr-diego-lima' });
    const lista = (await get('bruno.carvalho', '/conversations')).corpo.find((c: { id: string }) => c.id === 'conv-2');
    assert.equal(lista.acesso.origem, 'empresa', 'management still sees it by the company policy, not by a share');
  });

  it('tells the person a transfer or a share reaches, and only them', async () => {
    const fluxos = await Promise.all(['diego.lima', 'bruno.carvalho'].map(async (nome) => mundo.api.fluxo(await como(nome))));
    try {
      await Promise.all(fluxos.map((f) => f.esperar((l) => l.texto.includes(': conectado'))));
      const [diego, bruno] = fluxos as [(typeof fluxos)[number], (typeof fluxos)[number]];
      await post('carla.mendes', '/compartilhamentos', { conversationId: 'conv-1', userId: 'usr-bruno-carvalho', nivel: 'consultar' });
      await post('carla.mendes', '/transfer', { conversationId: 'conv-1', destinationType: 'attendant', toUserId: 'usr-diego-lima' });
      const paraDiego = await diego.evento('aviso.interno', 'conv-1');
      const paraBruno = await bruno.evento('aviso.interno', 'conv-1');
      assert.deepEqual([paraDiego.data.origem, paraDiego.data.titulo], ['transferencia', 'Carla Mendes transferiu uma conversa para você']);
      assert.deepEqual([paraBruno.data.origem, paraBruno.data.titulo], ['compartilhamento', 'Carla Mendes compartilhou uma conversa com você']);
      assert.equal(typeof paraDiego.data.at, 'string');
      assert.equal(diego.eventos.filter((e) => e.name === 'aviso.interno').length, 1, 'the share was not for Diego');
      assert.equal(bruno.eventos.filter((e) => e.name === 'aviso.interno').length, 1, 'the transfer was not for Bruno');
    } finally {
      fluxos.forEach((f) => f.cancelar());
    }
  });

  it('refuses a transfer that makes no sense or comes from someone who does not answer it', async () => {
    const casos: [nome: string, corpo: Record<string, unknown>, status: number][] = [
      ['carla.mendes', { conversationId: 'conv-1', destinationType: 'attendant' }, 422],
      ['carla.mendes', { conversationId: 'conv-1', destinationType: 'attendant', toUserId: 'usr-helena-costa' }, 422],
      ['carla.mendes', { conversationId: 'conv-1', destinationType: 'sector' }, 422],
      ['carla.mendes', { conversationId: 'conv-1', destinationType: 'planeta' }, 422],
      ['carla.mendes', { conversationId: 'conv-1', destinationType: 'queue', reason: 'preguica' }, 422],
      ['carla.mendes', { conversationId: 'conv-2', destinationType: 'queue' }, 409],
      ['carla.mendes', { conversationId: 'conv-3', destinationType: 'queue' }, 403],
      ['diego.lima', { conversationId: 'conv-1', destinationType: 'queue' }, 404],
    ];
    for (const [nome, corpo, status] of casos) assert.equal((await post(nome, '/transfer', corpo)).status, status, `${nome} ${JSON.stringify(corpo)}`);
    assert.equal(await responsavel('conv-1'), 'usr-carla-mendes');
  });

  it('offers the people and teams, a free person of the team recommended', async () => {
    const { corpo } = await get('carla.mendes', '/transfer/targets?conversationId=conv-1');
    const ids = corpo.pessoas.map((p: { id: string }) => p.id);
    assert.ok(!ids.includes('usr-carla-mendes') && !ids.includes('usr-helena-costa') && ids.includes('usr-diego-lima'), ids.join());
    assert.ok(corpo.setores.some((s: { id: string }) => s.id === 'set-aurora-pos-venda'));
    assert.equal(corpo.pessoas.find((p: { id: string }) => p.id === corpo.recommendedUserId)?.sectorId, 'set-aurora-vendas');
  });
});
