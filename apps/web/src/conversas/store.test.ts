import { QueryClient, QueryObserver } from '@tanstack/react-query';
import { http, HttpResponse } from 'msw';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { ApiClient } from '../api/cliente';
import { SessionStore } from '../sessao/store';
import type { Assinante, CorrenteDeTempoReal } from '../tempo-real/corrente';
import { API, empresa, servidor, usarServidor, usuario } from '../testes/servidor';
import { chavesDeConversas, requisicoesDeConversas, type Conversa, type JanelaDeMensagens, type Mensagem } from './api';
import { ArmazemDeConversas, mesclarMensagens } from './store';

usarServidor();

const montados: ArmazemDeConversas[] = [];
afterEach(() => {
  montados.splice(0).forEach((a) => a.reiniciar());
  servidor.events.removeAllListeners();
});

const item = (id: string, extra: Record<string, unknown> = {}) => ({ id, channel: 'whatsapp', customerName: `Cliente ${id}`, ...extra });

/** Answers held until the test releases them, one per request, in order. */
function respostasAdiadas() {
  const pendentes: ((corpo: unknown) => void)[] = [];
  return {
    responder: () => new Promise<unknown>((r) => pendentes.push(r)).then((corpo) => HttpResponse.json(corpo as object)),
    soltar: async (corpo: unknown) => {
      await vi.waitFor(() => expect(pendentes.length).toBeGreaterThan(0));
      pendentes.shift()!(corpo);
    },
    get esperando() {
      return pendentes.length;
    },
  };
}

function montar() {
  const api = new ApiClient({
    baseUrl: API,
    getAccessToken: () => 'acesso',
    getDeviceId: () => null,
    refreshSession: async () => null,
    clearSession: async () => undefined,
    notarOutroDispositivo: () => undefined,
  });
  const consultas = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  let assinante: Assinante | null = null;
  const corrente = { assinar: (a: Assinante) => ((assinante = a), () => (assinante = null)) };
  const armazem = new ArmazemDeConversas(consultas, requisicoesDeConversas(api), corrente as unknown as CorrenteDeTempoReal);
  montados.push(armazem);
  const sessao = new SessionStore();
  sessao.signedIn(usuario as never, empresa as never, null, 'full');
  const emitir = (name: string, data: Record<string, unknown> = {}, eventId: string | null = null) => assinante?.aoEvento({ name, data, eventId });
  const ids = () => armazem.lista().map((c: Conversa) => c.id);
  return { armazem, consultas, sessao, emitir, ids, assinado: () => assinante !== null, conectar: () => assinante?.aoConectar?.() };
}

function contarPedidos(caminho: string) {
  const vistos: string[] = [];
  servidor.events.on('request:start', ({ request }) => {
    const url = new URL(request.url);
    if (url.pathname.startsWith(caminho)) vistos.push(request.method + ' ' + url.pathname + url.search);
  });
  return vistos;
}

const semEtiquetas = http.get(`${API}/etiquetas/disponiveis`, () => HttpResponse.json([]));

describe('the conversation store', () => {
  it('reloads that overlap: one in flight plus one queued, the newest answer applied', async () => {
    const adiadas = respostasAdiadas();
    servidor.use(semEtiquetas, http.get(`${API}/conversations`, adiadas.responder));
    const pedidos = contarPedidos('/conversations');
    const { armazem, emitir, ids, sessao } = montar();
    armazem.iniciar('u-1', sessao);
    await adiadas.soltar([item('a')]);
    await vi.waitFor(() => expect(ids()).toEqual(['a']));

    emitir('message.received', { conversationId: 'a' });
    emitir('message.received', { conversationId: 'b' });
    emitir('conversation.created', {});
    emitir('message.sent', { conversationId: 'a' });
    await adiadas.soltar([item('a'), item('b')]); // answers the first reload, which predates the last events
    await vi.waitFor(() => expect(ids()).toEqual(['a', 'b']));
    await adiadas.soltar([item('c'), item('a'), item('b')]);
    await vi.waitFor(() => expect(ids()).toEqual(['c', 'a', 'b']));
    expect(pedidos).toHaveLength(3);
    expect(adiadas.esperando).toBe(0);
  });

  it('patches the row from a message event and reloads only what it cannot apply', async () => {
    const adiadas = respostasAdiadas();
    servidor.use(semEtiquetas, http.get(`${API}/conversations`, adiadas.responder));
    const pedidos = contarPedidos('/conversations');
    const { armazem, emitir, sessao } = montar();
    armazem.iniciar('u-1', sessao);
    const as = (minuto: number) => `2026-03-01T10:0${minuto}:00Z`;
    await adiadas.soltar([item('a', { lastMessageAt: as(1), unreadCount: 0, status: 'closed' }), item('b', { lastMessageAt: as(2) })]);
    await vi.waitFor(() => expect(armazem.lista()).toHaveLength(2));
    const linha = () => {
      const a = armazem.conversa('a')!;
      return [a.lastMessagePreview, a.lastMessageAt, a.unreadCount, a.status];
    };
    const resumo = (minuto: number, texto: string, unreadCount: number) =>
      ({ lastMessagePreview: texto, lastMessageAt: as(minuto), updatedAt: as(minuto), unreadCount, status: 'pending' });

    emitir('message.received', { conversationId: 'a', conversa: resumo(3, 'Chegou?', 1) });
    expect(linha()).toEqual(['Chegou?', Date.parse(as(3)), 1, 'waiting']);
    emitir('message.received', { conversationId: 'a', conversa: resumo(2, 'antiga', 9) }); // late: ignored
    expect(linha()).toEqual(['Chegou?', Date.parse(as(3)), 1, 'waiting']);
    expect(pedidos).toHaveLength(1);

    for (const [conversationId, conversa] of [
      ['nova', resumo(4, 'oi', 1)], // unknown conversation
      ['a', { ...resumo(4, 'oi', 1), unreadCount: -1 }], // unreadable summary
      ['a', { ...resumo(4, 'oi', 1), lastMessageAt: 'ontem', updatedAt: null }], // no readable time
      ['a', undefined], // a platform that sends none
    ] as const) {
      emitir('message.received', { conversationId, conversa });
    }
    // A reload that left before the next event answers without it: the event's values stay.
    emitir('message.sent', { conversationId: 'a', conversa: resumo(5, 'Sim, chegou.', 0) });
    await adiadas.soltar([item('a', { lastMessageAt: as(1), lastMessagePreview: 'velha' }), item('b', { lastMessageAt: as(2) }), item('nova')]);
    await vi.waitFor(() => expect(armazem.conversa('nova')).toBeDefined());
    expect(linha()).toEqual(['Sim, chegou.', Date.parse(as(5)), 0, 'waiting']);
    await adiadas.soltar([item('a', { lastMessageAt: as(6), lastMessagePreview: 'mais nova', status: 'open' })]);
    await vi.waitFor(() => expect(linha()).toEqual(['mais nova', Date.parse(as(6)), 0, 'in_progress']));
    expect(pedidos).toHaveLength(3); // the four unusable events share one in flight plus one queued
  });

  it('"conversation.updated" patches the row from its summary; a new holder, a share or a deletion reload the list', async () => {
    servidor.use(semEtiquetas, http.get(`${API}/conversations`, () => HttpResponse.json([item('a', { lastMessageAt: '2026-03-01T10:01:00Z', unreadCount: 3, userId: 'u-1', etiquetaIds: ['e1'] })])));
    const pedidos = contarPedidos('/conversations');
    const { armazem, emitir, sessao } = montar();
    armazem.iniciar('u-1', sessao);
    await vi.waitFor(() => expect(armazem.conversa('a')).toBeDefined());
    const resumo = { lastMessagePreview: 'oi', lastMessageAt: '2026-03-01T10:01:00Z', lastCustomerMessageAt: '2026-03-01T10:00:00Z', unreadCount: 0, status: 'open', userId: 'u-1', userName: 'Eu', etiquetaIds: ['e1', 'e2'] };

    emitir('conversation.updated', { conversationId: 'a', motivo: 'lida', conversa: resumo });
    emitir('conversation.updated', { conversationId: 'a', motivo: 'etiquetas', conversa: resumo });
    const a = armazem.conversa('a')!;
    expect([a.unreadCount, a.labelIds, a.ultimaDoCliente, a.responsavel?.nome]).toEqual([0, ['e1', 'e2'], Date.parse('2026-03-01T10:00:00Z'), 'Eu']);
    expect(pedidos).toHaveLength(1);

    const casos: [string, Record<string, unknown>][] = [
      ['another holder', { motivo: 'assumida', conversa: { ...resumo, userId: 'u-2' } }],
      ['back to the queue', { motivo: 'transferida', conversa: { ...resumo, userId: null } }],
      ['a share', { motivo: 'compartilhamento', conversa: resumo }],
      ['a deletion', { motivo: 'excluida', excluida: true, conversa: resumo }],
      ['no summary', { motivo: 'etiquetas' }],
    ];
    for (const [caso, data] of casos) {
      const antes = pedidos.length;
      emitir('conversation.updated', { conversationId: 'a', ...data });
      await vi.waitFor(() => expect(pedidos.length, caso).toBe(antes + 1));
      await armazem.recarregarLista();
    }
  });

  it('resets when the session ends or another person signs in: every copy, the notices and its subscription', async () => {
    const adiadas = respostasAdiadas();
    servidor.use(semEtiquetas, http.get(`${API}/conversations`, adiadas.responder));
    for (const fim of ['signedOut', 'outraPessoa'] as const) {
      const { armazem, consultas, sessao, assinado, emitir, ids } = montar();
      armazem.iniciar('u-1', sessao);
      expect(assinado()).toBe(true);
      await adiadas.soltar([item('a')]);
      await vi.waitFor(() => expect(ids()).toEqual(['a']));
      emitir('crm.aviso', { descricao: 'Proposta vence hoje' }, 'ev-1');
      consultas.setQueryData(chavesDeConversas.mensagens('a'), { itens: [], cursor: null, temMais: false });
      emitir('message.received', { conversationId: 'a' }); // its answer arrives after the reset

      if (fim === 'signedOut') sessao.signedOut();
      else sessao.signedIn({ ...usuario, id: 'u-9' } as never, empresa as never, null, 'full');
      await adiadas.soltar([item('a'), item('segredo')]);

      expect(assinado()).toBe(false);
      expect(consultas.getQueryCache().findAll({ queryKey: chavesDeConversas.todas })).toHaveLength(0);
      expect(armazem.avisosDeAtencao()).toEqual([]);
      expect(armazem.pessoaAtual).toBeNull();
      await new Promise((r) => setTimeout(r, 20));
      expect(ids()).toEqual([]);
    }
  });

  it('"Marcar como não lida" rides on every copy the store writes, a reload or a stale mark, until a newer message', async () => {
    let versao = 1;
    servidor.use(semEtiquetas, http.get(`${API}/conversations`, () => HttpResponse.json([item('a', { lastMessageAt: `2026-03-01T10:0${versao}:00Z` })])));
    const { armazem, consultas, sessao } = montar();
    armazem.iniciar('u-1', sessao);
    await vi.waitFor(() => expect(armazem.conversa('a')).toBeDefined());
    const naoLidas = () => armazem.conversa('a')?.unreadCount;
    expect(naoLidas()).toBe(0);

    armazem.marcarNaoLida(armazem.conversa('a')!);
    expect(naoLidas()).toBe(1);
    await armazem.recarregarLista();
    expect(naoLidas()).toBe(1);
    const observador = new QueryObserver(consultas, { queryKey: chavesDeConversas.lista, queryFn: () => armazem.buscarLista(), staleTime: Infinity });
    const parar = observador.subscribe(() => undefined);
    await consultas.invalidateQueries({ queryKey: chavesDeConversas.todas });
    expect(observador.getCurrentResult().data?.[0]?.unreadCount).toBe(1);

    versao = 2;
    await armazem.recarregarLista();
    expect(naoLidas()).toBe(0);
    versao = 1;
    await armazem.recarregarLista();
    expect(naoLidas()).toBe(0); // the mark went with the newer message
    parar();
  });

  it('marking ["conversations"] stale reloads the list it holds', async () => {
    let versao = 0;
    servidor.use(semEtiquetas, http.get(`${API}/conversations`, () => HttpResponse.json([item(`v${++versao}`)])));
    const { armazem, consultas, sessao, ids } = montar();
    const observador = new QueryObserver(consultas, { queryKey: chavesDeConversas.lista, queryFn: () => armazem.buscarLista(), staleTime: Infinity });
    const parar = observador.subscribe(() => undefined);
    armazem.iniciar('u-1', sessao);
    await vi.waitFor(() => expect(ids()).toEqual(['v1']));
    await consultas.invalidateQueries({ queryKey: ['conversations'] });
    await vi.waitFor(() => expect(ids()).toEqual(['v2']));
    expect(observador.getCurrentResult().data?.map((c) => c.id)).toEqual(['v2']);
    parar();
  });

  it('reloads the open conversation on its events only, keeping older pages and pending sends', async () => {
    const paginas: Record<string, unknown[]> = { recente: [{ id: 'm3', direction: 'INBOUND', content: 'oi', createdAt: '2026-03-01T10:03:00Z' }] };
    const pedidos = contarPedidos('/conversations/a');
    servidor.use(
      semEtiquetas,
      http.get(`${API}/conversations`, () => HttpResponse.json([item('a'), item('b')])),
      http.get(`${API}/conversations/a/messages`, ({ request }) => {
        const antes = new URL(request.url).searchParams.get('antesDe');
        if (antes === 'k2') return HttpResponse.json({ items: [{ id: 'm1', createdAt: '2026-03-01T10:01:00Z' }], cursor: null, temMais: false });
        return HttpResponse.json({ items: paginas.recente, cursor: 'k2', temMais: true });
      }),
    );
    const { armazem, consultas, sessao, emitir } = montar();
    armazem.iniciar('u-1', sessao);
    await armazem.buscarMensagens('a');
    await Promise.all([armazem.carregarAnteriores('a'), armazem.carregarAnteriores('a')]);
    const pendente: Mensagem = { id: 'tmp-1', sender: 'seller', content: 'já volto', timestamp: '2026-03-01T10:04:00Z', deliveryStatus: 'sending', chaveDeEnvio: 'k-1', pendente: true, bruta: {} };
    consultas.setQueryData<JanelaDeMensagens>(chavesDeConversas.mensagens('a'), (j) => j && { ...j, itens: [...j.itens, pendente] });

    paginas.recente = [...paginas.recente!, { id: 'm4', direction: 'INBOUND', content: 'e aí?', createdAt: '2026-03-01T10:05:00Z' }];
    emitir('message.received', { conversationId: 'b' });
    emitir('message.received', { conversationId: 'a' });
    await vi.waitFor(() => expect(armazem.mensagens('a')?.itens.map((m) => m.id)).toEqual(['m1', 'm3', 'm4', 'tmp-1']));
    expect(armazem.mensagens('a')?.temMais).toBe(false);
    expect(pedidos.filter((p) => p.startsWith('GET /conversations/a/messages'))).toEqual([
      'GET /conversations/a/messages',
      'GET /conversations/a/messages?antesDe=k2',
      'GET /conversations/a/messages',
    ]);
    expect(pedidos.some((p) => p.includes('/conversations/b/'))).toBe(false);
  });

  it('pages back until a quoted message is held, and gives up at the first page', async () => {
    const pagina = (n: number) => ({ items: [{ id: `m${n}`, createdAt: `2026-03-01T10:0${n}:00Z` }], cursor: `m${n}`, temMais: n > 1 });
    servidor.use(
      semEtiquetas,
      http.get(`${API}/conversations`, () => HttpResponse.json([item('a')])),
      http.get(`${API}/conversations/a/messages`, ({ request }) => {
        const antes = new URL(request.url).searchParams.get('antesDe');
        return HttpResponse.json(pagina(antes ? Number(antes.slice(1)) - 1 : 4));
      }),
    );
    const { armazem, sessao } = montar();
    armazem.iniciar('u-1', sessao);
    await armazem.buscarMensagens('a');
    expect(await armazem.carregarAteMensagem('a', 'm2')).toBe(true);
    expect(armazem.mensagens('a')?.itens.map((m) => m.id)).toEqual(['m2', 'm3', 'm4']);
    expect(await armazem.carregarAteMensagem('a', 'nao-existe')).toBe(false);
    expect(armazem.mensagens('a')?.temMais).toBe(false);
  });

  it('moves a delivery status only forward', () => {
    const { armazem, consultas, emitir, sessao } = montar();
    servidor.use(semEtiquetas, http.get(`${API}/conversations`, () => HttpResponse.json([])));
    armazem.iniciar('u-1', sessao);
    const m = (id: string): Mensagem => ({ id, sender: 'seller', content: '', timestamp: '', deliveryStatus: 'sent', chaveDeEnvio: null, pendente: false, bruta: {} });
    consultas.setQueryData(chavesDeConversas.mensagens('a'), { itens: [m('x')], cursor: null, temMais: false });
    const status = () => armazem.mensagens('a')!.itens[0]!.deliveryStatus;
    for (const [novo, esperado] of [['read', 'read'], ['delivered', 'read'], ['SENT', 'read'], ['failed', 'failed'], ['bogus', 'failed']]) {
      emitir('message.status.updated', { conversationId: 'a', messageId: 'x', status: novo });
      expect(status()).toBe(esperado);
    }
  });

  it('keeps the last 20 notices with safe links and stable keys', () => {
    const { armazem, emitir, sessao } = montar();
    servidor.use(semEtiquetas, http.get(`${API}/conversations`, () => HttpResponse.json([])));
    armazem.iniciar('u-1', sessao);
    vi.spyOn(Date, 'now').mockReturnValue(1_000);
    emitir('espera.aviso', { conversationId: 'c 1', at: '2026-03-01T10:00:00Z', href: '//malicioso.example/x' }, 'e1');
    emitir('espera.aviso', { conversationId: 'c 1', at: '2026-03-01T10:00:00Z' }, 'e2'); // same key
    emitir('aviso.interno', { conversationId: 'c2', origem: 'transferencia', href: '/onboarding/app/inbox/c2?de=aviso' }, 'e3');
    emitir('aviso.interno', { conversationId: 'c3', href: 'javascript:alert(1)' });
    emitir('carteira.aviso', { carteiraId: 'k/9' }, 'e5');
    emitir('crm.aviso', { descricao: 'Proposta vence hoje', titulo: 'Proposta' }, 'e6');
    expect(armazem.avisosDeAtencao().map((a) => [a.origem, a.chave, a.titulo, a.href])).toEqual([
      ['crm', 'crm::e6', 'Proposta', '/onboarding/app/crm'],
      ['carteira', 'carteira::e5', 'Uma carteira foi compartilhada com você', '/onboarding/app/carteiras/k%2F9'],
      ['compartilhamento', 'compartilhamento:c3:1000', 'Você recebeu acesso a uma conversa', '/onboarding/app/inbox/c3'],
      ['transferencia', 'transferencia:c2:e3', 'Você recebeu acesso a uma conversa', '/onboarding/app/inbox/c2?de=aviso'],
      ['espera', 'espera:c 1:2026-03-01T10:00:00Z', 'Cliente aguardando', '/onboarding/app/inbox/c%201'],
    ]);
    for (let i = 0; i < 30; i++) emitir('retomada.aviso', { conversationId: `r${i}` }, `r${i}`);
    expect(armazem.avisosDeAtencao()).toHaveLength(20);
    expect(armazem.avisosDeAtencao()[0]!.chave).toBe('retomada:r29:r29');
  });

  it('writes only for conversations it holds, with the id encoded in the path', async () => {
    const pedidos = contarPedidos('/');
    servidor.use(
      semEtiquetas,
      http.get(`${API}/conversations`, () => HttpResponse.json([item('a/../b', { etiquetaIds: [] })])),
      http.post(`${API}/conversations/:id/:acao`, () => HttpResponse.json({})),
      http.post(`${API}/etiquetas/conversas/:id`, () => new HttpResponse(null, { status: 500 })),
    );
    const { armazem, sessao } = montar();
    armazem.iniciar('u-1', sessao);
    await vi.waitFor(() => expect(armazem.lista()).toHaveLength(1));
    await armazem.concluir('a/../b');
    await armazem.marcarLida('nao-existe');
    await expect(armazem.reabrir('nao-existe')).rejects.toThrow('Esta conversa não está mais disponível para você.');
    await expect(armazem.aplicarEtiqueta('outra', 'vip')).rejects.toThrow();
    // Refused: shown at once, undone by the reload, and the refusal reaches the screen.
    await expect(armazem.aplicarEtiqueta('a/../b', 'vip')).rejects.toThrow();
    expect(armazem.conversa('a/../b')!.labelIds).toEqual([]);
    const escritas = pedidos.filter((p) => !p.startsWith('GET'));
    expect(escritas).toEqual(['POST /conversations/a%2F..%2Fb/concluir', 'POST /etiquetas/conversas/a%2F..%2Fb']);
    expect(pedidos.filter((p) => p === 'GET /conversations')).toHaveLength(3);
  });

  it('reloads the list, the open messages and the labels after each connection of the stream', async () => {
    const pedidos = contarPedidos('/');
    servidor.use(
      semEtiquetas,
      http.get(`${API}/conversations`, () => HttpResponse.json([item('a')])),
      http.get(`${API}/conversations/a/messages`, () => HttpResponse.json({ items: [], cursor: null, temMais: false })),
    );
    const { armazem, sessao, conectar } = montar();
    armazem.iniciar('u-1', sessao);
    await armazem.buscarMensagens('a');
    pedidos.length = 0;
    conectar();
    await vi.waitFor(() => expect([...pedidos].sort()).toEqual(['GET /conversations', 'GET /conversations/a/messages', 'GET /etiquetas/disponiveis?destino=conversa']));
  });
});

describe('merging a messages reload', () => {
  const m = (id: string, minuto: number, extra: Partial<Mensagem> = {}): Mensagem => ({
    id, sender: 'customer', content: id, timestamp: `2026-03-01T10:0${minuto}:00Z`, deliveryStatus: 'read', chaveDeEnvio: null, pendente: false, bruta: {}, ...extra,
  });
  it('drops a pending send once the page has it by its send key', () => {
    const atual = { itens: [m('m1', 1), m('tmp', 3, { pendente: true, chaveDeEnvio: 'k' })], cursor: 'c1', temMais: false };
    const pagina = { itens: [m('m1', 1), m('m9', 3, { chaveDeEnvio: 'k' })], cursor: 'c2', temMais: true };
    expect(mesclarMensagens(atual, pagina)).toEqual(pagina);
  });

  // The page is the latest two; m2 was held above it. A lost m2 slides the history instead of growing it.
  it.each([
    ['an earlier instant', m('m2', 1)],
    ['the instant of the page’s oldest', m('m2', 2)],
  ])('keeps a held message from %s above the page, with the older pages’ cursor', (_, m2) => {
    const atual = { itens: [m('m1', 0), m2, m('m3', 2)], cursor: 'c-antigo', temMais: true };
    const pagina = { itens: [m('m3', 2), m('m4', 3)], cursor: 'c-novo', temMais: true };
    expect(mesclarMensagens(atual, pagina)).toEqual({ itens: [m('m1', 0), m2, m('m3', 2), m('m4', 3)], cursor: 'c-antigo', temMais: true });
  });

  it('drops a held message later than the page’s oldest that the page no longer has', () => {
    const atual = { itens: [m('m3', 2), m('sumiu', 3), m('m4', 4)], cursor: 'c1', temMais: false };
    const pagina = { itens: [m('m3', 2), m('m4', 4), m('m5', 5)], cursor: 'c2', temMais: false };
    expect(mesclarMensagens(atual, pagina)).toEqual(pagina);
  });
});
