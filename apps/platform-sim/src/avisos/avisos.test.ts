import assert from 'node:assert/strict';
import { after, before, beforeEach, describe, it } from 'node:test';
import { Cliente, subir, type LeitorDeFluxo, type Servidor, type Sessao } from '../clienteDeTeste.js';

const CARLA = 'carla.mendes@demo.vorlane.com.br';
const DIEGO = 'diego.lima@demo.vorlane.com.br';
const ANA = 'ana.souza@demo.vorlane.com.br';
const BRUNO = 'bruno.carvalho@demo.vorlane.com.br';
const MIN = 60_000;

let servidor: Servidor;
let api: Cliente;
const abertos: LeitorDeFluxo[] = [];

const hook = (caminho: string, corpo?: unknown) => api.pedir(`/__test${caminho}`, { metodo: 'POST', corpo });
const relogio = async (avancarMs: number) => Date.parse((await hook('/relogio', { avancarMs })).corpo.agora);

interface Evento {
  id: string;
  startAt: string;
  reminderMinutes: number | null;
  status: string;
  allDay: boolean;
}
/** How late each event's reminder is at `agora` (negative: still ahead); null without a reminder. */
const atrasos = (eventos: Evento[], agora: number) =>
  Object.fromEntries(eventos.map((e) => [e.id, e.reminderMinutes === null ? null : agora - (Date.parse(e.startAt) - e.reminderMinutes * MIN)]));

before(async () => {
  servidor = await subir();
  api = new Cliente(servidor);
});
after(() => servidor.fechar());

beforeEach(async () => {
  for (const f of abertos.splice(0)) f.cancelar();
  await hook('/reiniciar');
});

describe('the agenda', () => {
  it('lays its reminders out around the stand-in clock: 10 and 20 minutes late, one in 2 minutes, cancelled and all-day ones', async () => {
    // The clock moved before the first look: the agenda follows the stand-in's time, not the machine's.
    await relogio(3 * 86_400_000);
    const carla = await api.entrar(CARLA);
    const { status, corpo } = await api.pedir('/agenda/upcoming?limit=20', { sessao: carla });
    const agora = await relogio(0);
    assert.equal(status, 200);
    assert.ok(corpo.every((e: Evento, i: number) => i === 0 || corpo[i - 1].startAt <= e.startAt), 'sorted by start');

    const atraso = atrasos(corpo, agora);
    const perto = (id: string, esperado: number) =>
      assert.ok(atraso[id]! >= esperado && atraso[id]! < esperado + MIN, `${id}: ${atraso[id]} ms late, expected about ${esperado}`);
    perto('agd-visita-mariana', 10 * MIN);
    perto('agd-ligacao-rafael', 20 * MIN);
    perto('agd-medicao-sonia', -2 * MIN);
    perto('agd-reuniao-cancelada', 10 * MIN);
    assert.equal(corpo.find((e: Evento) => e.id === 'agd-reuniao-cancelada').status, 'cancelled');
    const diaInteiro = corpo.find((e: Evento) => e.allDay);
    assert.equal(diaInteiro.reminderMinutes, null);
    assert.ok(Date.parse(diaInteiro.startAt) <= agora && agora - Date.parse(diaInteiro.startAt) < 86_400_000, 'the all-day event is today');

    // Moving the clock ages the same items: the one due in 2 minutes becomes due.
    const depois = atrasos((await api.pedir('/agenda/upcoming', { sessao: carla })).corpo, await relogio(3 * MIN));
    assert.ok(depois['agd-medicao-sonia']! >= MIN && depois['agd-medicao-sonia']! < 2 * MIN);
  });

  it('honours the limit and refuses a bad one or no session', async () => {
    const carla = await api.entrar(CARLA);
    assert.equal((await api.pedir('/agenda/upcoming?limit=2', { sessao: carla })).corpo.length, 2);
    for (const limit of ['0', '-1', 'abc', '1.5', '101']) {
      assert.equal((await api.pedir(`/agenda/upcoming?limit=${limit}`, { sessao: carla })).status, 422, limit);
    }
    assert.equal((await api.pedir('/agenda/upcoming')).status, 401);
  });
});

describe('platform notifications', () => {
  const pagina = (sessao: Sessao, query = '') => api.pedir(`/platform-notifications${query}`, { sessao });
  const naoLidas = async (sessao: Sessao, canal = '') => (await pagina(sessao, `?page=1&pageSize=1${canal}`)).corpo.unreadCount;

  it('pages the news channel newest first and filters by channel', async () => {
    const carla = await api.entrar(CARLA);
    const um = (await pagina(carla, '?page=1&pageSize=15&channel=WHAT_IS_NEW')).corpo;
    const dois = (await pagina(carla, '?page=2&pageSize=15&channel=WHAT_IS_NEW')).corpo;
    assert.equal(um.items.length, 15);
    assert.equal(um.totalPages, 2);
    assert.equal(dois.page, 2);
    assert.ok(dois.items.length > 0 && dois.items.length < 15);
    const todos = [...um.items, ...dois.items];
    assert.equal(new Set(todos.map((n: { id: string }) => n.id)).size, todos.length, 'no item on two pages');
    assert.ok(todos.every((n: { channels: string[] }) => n.channels.includes('WHAT_IS_NEW')));
    assert.ok(todos.every((n: { publishedAt: string }, i: number) => i === 0 || todos[i - 1].publishedAt >= n.publishedAt), 'newest first');
    assert.deepEqual(Object.keys(um.items[0].highlights).sort(), ['features', 'fixes', 'improvements']);

    const semFiltro = (await pagina(carla, '?pageSize=50')).corpo;
    assert.ok(semFiltro.total > todos.length, 'other channels appear without the filter');
    assert.equal((await pagina(carla, '?page=9&channel=WHAT_IS_NEW')).corpo.items.length, 0);
    for (const q of ['?channel=EMAIL', '?page=0', '?pageSize=51', '?page=x']) assert.equal((await pagina(carla, q)).status, 422, q);
    assert.equal((await api.pedir('/platform-notifications')).status, 401);
  });

  it('keeps read marks per person: one read, then all read', async () => {
    const carla = await api.entrar(CARLA);
    const bruno = await api.entrar(BRUNO);
    const total = (await pagina(carla)).corpo.total;
    assert.equal(await naoLidas(carla), total);
    const noticias = await naoLidas(carla, '&channel=WHAT_IS_NEW');

    assert.equal((await api.pedir('/platform-notifications/ntf-agenda-lembretes/read', { metodo: 'POST', sessao: carla })).status, 204);
    assert.equal(await naoLidas(carla), total - 1);
    assert.equal(await naoLidas(carla, '&channel=WHAT_IS_NEW'), noticias - 1);
    const item = (await pagina(carla, '?channel=WHAT_IS_NEW')).corpo.items.find((n: { id: string }) => n.id === 'ntf-agenda-lembretes');
    assert.equal(item.read, true);
    // Marking twice changes nothing.
    await api.pedir('/platform-notifications/ntf-agenda-lembretes/read', { metodo: 'POST', sessao: carla });
    assert.equal(await naoLidas(carla), total - 1);
    assert.equal(await naoLidas(bruno), total, "Carla's mark is not Bruno's");

    assert.equal((await api.pedir('/platform-notifications/read-all', { metodo: 'POST', sessao: carla })).status, 204);
    assert.equal(await naoLidas(carla), 0);
    assert.equal(await naoLidas(bruno), total);
    assert.equal((await api.pedir('/platform-notifications/nao-existe/read', { metodo: 'POST', sessao: carla })).status, 404);
  });
});

describe('banners and system pop-ups', () => {
  it('offers a banner at each priority, with the links the client must judge', async () => {
    const carla = await api.entrar(CARLA);
    const banners = (await api.pedir('/platform-notifications/banners', { sessao: carla })).corpo;
    assert.deepEqual(banners.map((b: { priority: string }) => b.priority).sort(), ['CRITICAL', 'HIGH', 'LOW', 'NORMAL']);
    const links = banners.map((b: { linkUrl: string }) => b.linkUrl);
    for (const forma of [/^\/admin\//, /^\/\/[a-z]/, /^javascript:/, /^https:\/\//]) assert.ok(links.some((l: string) => forma.test(l)), String(forma));
    assert.equal((await api.pedir('/platform-notifications/banners')).status, 401);
  });

  it('hides a dismissed pop-up from that person only, and shows it again once edited', async () => {
    const carla = await api.entrar(CARLA);
    const bruno = await api.entrar(BRUNO);
    const ativos = async (sessao: Sessao) => (await api.pedir('/system-popups/active', { sessao })).corpo as { id: string; updatedAt: string; title: string }[];
    const antes = (await ativos(carla)).find((p) => p.id === 'pop-manutencao')!;
    assert.ok(antes.updatedAt);

    assert.equal((await api.pedir('/system-popups/pop-manutencao/dismiss', { metodo: 'POST', sessao: carla })).status, 204);
    assert.deepEqual((await ativos(carla)).map((p) => p.id), ['pop-recuperacao']);
    assert.ok((await ativos(bruno)).some((p) => p.id === 'pop-manutencao'));

    // Two edits in a row: each must carry a new updatedAt, or the second would stay hidden.
    for (const titulo of ['Manutenção adiada', 'Manutenção confirmada']) {
      await api.pedir('/system-popups/pop-manutencao/dismiss', { metodo: 'POST', sessao: carla });
      const editado = (await hook('/popups/pop-manutencao/editar', { titulo })).corpo;
      const visto = (await ativos(carla)).find((p) => p.id === 'pop-manutencao');
      assert.equal(visto?.title, titulo);
      assert.equal(visto.updatedAt, editado.updatedAt);
      assert.ok(editado.updatedAt > antes.updatedAt);
    }
    assert.equal((await api.pedir('/system-popups/nao-existe/dismiss', { metodo: 'POST', sessao: carla })).status, 404);
    assert.equal((await hook('/popups/nao-existe/editar', {})).status, 404);
    assert.equal((await hook('/popups/pop-manutencao/editar', { titulo: 3 })).status, 422);
  });
});

describe('communication preferences', () => {
  const todas = { features: true, updates: true, fixes: true, announcements: true };
  const ler = (sessao: Sessao) => api.pedir('/me/communication-preferences', { sessao });
  const salvar = (sessao: Sessao, corpo: unknown) => api.pedir('/me/communication-preferences', { metodo: 'PUT', sessao, corpo });

  it('saves the four topics per person, refuses bad bodies and keeps the old values when the save fails', async () => {
    const carla = await api.entrar(CARLA);
    const bruno = await api.entrar(BRUNO);
    assert.deepEqual((await ler(carla)).corpo, todas);
    const menos = { ...todas, features: false, fixes: false };
    assert.deepEqual((await salvar(carla, menos)).corpo, menos);
    assert.deepEqual((await ler(carla)).corpo, menos);
    assert.deepEqual((await ler(bruno)).corpo, todas);

    for (const ruim of [{ ...todas, updates: 'sim' }, { features: false }, {}]) assert.equal((await salvar(carla, ruim)).status, 422, JSON.stringify(ruim));

    await hook('/preferencias-de-comunicacao/falha', { falhar: true });
    const falha = await salvar(carla, todas);
    assert.equal(falha.status, 503);
    assert.equal(typeof falha.corpo.message, 'string');
    assert.deepEqual((await ler(carla)).corpo, menos, 'a failed save stores nothing');
    await hook('/preferencias-de-comunicacao/falha', { falhar: false });
    assert.deepEqual((await salvar(carla, todas)).corpo, todas);
    assert.equal((await hook('/preferencias-de-comunicacao/falha', { falhar: 'sim' })).status, 422);
  });
});

describe('the attention-notice hook', () => {
  const abrir = async (email: string) => {
    const fluxo = await api.fluxo(await api.entrar(email));
    abertos.push(fluxo);
    return fluxo;
  };

  it('emits every origin as its stream event, with and without `at` and `href`', async () => {
    const ana = await abrir(ANA);
    const casos = [
      { origem: 'retomada', name: 'retomada.aviso', interno: undefined, at: '2026-12-15T10:00:00.000Z', href: '/onboarding/app/inbox/conv-1' },
      { origem: 'espera', name: 'espera.aviso', interno: undefined, papel: 'gestao' },
      { origem: 'compartilhamento', name: 'aviso.interno', interno: 'compartilhamento', at: '2026-12-15T10:05:00.000Z' },
      { origem: 'transferencia', name: 'aviso.interno', interno: 'transferencia', href: '/onboarding/app/inbox/conv-7' },
      { origem: 'carteira', name: 'carteira.aviso', interno: undefined, carteiraId: 'cart-1' },
      { origem: 'crm', name: 'crm.aviso', interno: undefined, descricao: 'Negócio parado há 7 dias', at: '2026-12-15T11:00:00.000Z', href: '/onboarding/app/crm' },
    ];
    for (const { name: _n, interno: _i, ...caso } of casos) {
      const r = await hook('/avisos', { ...caso, conversationId: 'conv-7', titulo: `Aviso de ${caso.origem}` });
      assert.equal(r.status, 200, JSON.stringify(r.corpo));
    }
    const eventos = await ana.esperar((l) => l.eventos.length === casos.length && l.eventos);
    for (const [i, { name, interno, origem, ...opcionais }] of casos.entries()) {
      const { data } = eventos[i]!;
      assert.equal(eventos[i]!.name, name);
      assert.equal(data.origem, interno, origem);
      assert.equal(data.conversationId, 'conv-7');
      assert.equal(data.titulo, `Aviso de ${origem}`);
      for (const campo of ['at', 'href', 'papel', 'carteiraId', 'descricao'] as const) {
        assert.equal(data[campo], (opcionais as Record<string, string | undefined>)[campo], `${origem}.${campo}`);
      }
    }
  });

  it('reaches only the people who may see the conversation', async () => {
    const [ana, carla, diego] = [await abrir(ANA), await abrir(CARLA), await abrir(DIEGO)];
    await hook('/avisos', { origem: 'espera', conversationId: 'conv-4', titulo: 'Patrícia aguardando' });
    await hook('/avisos', { origem: 'retomada', conversationId: 'conv-1', titulo: 'Mariana sem resposta' });
    // A last event for everyone: once it arrives, whatever came before it on a stream has arrived too.
    await hook('/eventos', { name: 'marca', data: {} });
    for (const f of [ana, carla, diego]) await f.evento('marca');
    const notados = (f: LeitorDeFluxo) => f.eventos.filter((e) => e.name !== 'marca').map((e) => e.data.conversationId);
    assert.deepEqual(notados(ana), ['conv-4', 'conv-1']);
    assert.deepEqual(notados(carla), ['conv-1']);
    assert.deepEqual(notados(diego), ['conv-4']);
  });

  it('refuses an unknown origin, a bad time and a conversation of another company', async () => {
    await api.conectarWhatsApp('igor.almeida@demo.vorlane.com.br');
    const casos: [corpo: Record<string, unknown>, status: number][] = [
      [{ origem: 'telepatia', conversationId: 'conv-1' }, 422],
      [{ origem: 'retomada' }, 422],
      [{ origem: 'retomada', conversationId: 'conv-1', at: 'ontem' }, 422],
      [{ origem: 'retomada', conversationId: 'conv-1', href: 42 }, 422],
      [{ origem: 'retomada', conversationId: 'conv-10' }, 404],
      [{ origem: 'retomada', conversationId: 'conv-10', empresa: 'emp-ipe-alimentos' }, 200],
    ];
    for (const [corpo, status] of casos) assert.equal((await hook('/avisos', corpo)).status, status, JSON.stringify(corpo));
  });
});

describe('without --test-hooks', () => {
  it('answers 404 to the hooks of the attention signals', async () => {
    const fechado = await subir({ ganchosDeTeste: false });
    try {
      const outro = new Cliente(fechado);
      for (const caminho of ['/__test/avisos', '/__test/popups/pop-manutencao/editar', '/__test/preferencias-de-comunicacao/falha']) {
        const corpo = { origem: 'retomada', conversationId: 'conv-1', titulo: 'x', falhar: true };
        assert.equal((await outro.pedir(caminho, { metodo: 'POST', corpo })).status, 404, caminho);
      }
    } finally {
      await fechado.fechar();
    }
  });
});
