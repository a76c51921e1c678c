import assert from 'node:assert/strict';
import { after, before, beforeEach, describe, it } from 'node:test';
import { Cliente, subir, type Servidor, type Sessao } from '../clienteDeTeste.js';
import { acharTrecho } from './trecho.js';

const email = (nome: string) => (nome === 'fernanda.rocha' ? 'fernanda.rocha@vorlane.com.br' : `${nome}@demo.vorlane.com.br`);
const IPE = 'emp-ipe-alimentos';

interface Item {
  id: string;
  channel: string;
  customerPhone: string | null;
  customerPhoneVisibility: string;
  acesso: { origem: string; nivel: string };
  unreadCount: number;
  lastMessageAt: string | null;
  lastMessagePreview: string | null;
  userId: string | null;
  etiquetaIds: string[];
  status: string;
}

let servidor: Servidor;
let api: Cliente;
const sessoes = new Map<string, Sessao>();

async function como(nome: string, companyId?: string): Promise<Sessao> {
  const chave = `${nome}:${companyId ?? ''}`;
  if (!sessoes.has(chave)) sessoes.set(chave, await api.entrar(email(nome), companyId));
  return sessoes.get(chave)!;
}

async function lista(nome: string, companyId?: string): Promise<Item[]> {
  const { status, corpo } = await api.pedir('/conversations', { sessao: await como(nome, companyId) });
  assert.equal(status, 200);
  return corpo;
}

before(async () => {
  servidor = await subir({ batidaMs: 60 });
  api = new Cliente(servidor);
});
after(() => servidor.fechar());

describe('who reaches which conversation', () => {
  beforeEach(async () => {
    await api.pedir('/__test/reiniciar', { metodo: 'POST' });
    sessoes.clear();
  });

  it('applies the access rules of each role', async () => {
    await api.conectarWhatsApp(email('igor.almeida'));
    const casos: [pessoa: string, empresa: string | undefined, esperado: Record<string, string | null>][] = [
      // owner and manager see all, and collaborate
      ['ana.souza', undefined, { 'conv-1': 'empresa/colaborar', 'conv-3': 'fila/colaborar', 'conv-7': 'atendimento/colaborar', 'conv-10': null }],
      ['bruno.carvalho', undefined, { 'conv-2': 'atendimento/colaborar', 'conv-4': 'empresa/colaborar', 'conv-9': 'empresa/colaborar' }],
      ['fernanda.rocha', undefined, { 'conv-1': 'empresa/colaborar', 'conv-14': 'fila/colaborar' }],
      // a specialist: own, own sector's (read-only), the queue (read-only), not another sector's
      ['carla.mendes', undefined, { 'conv-1': 'atendimento/colaborar', 'conv-2': 'setor/consultar', 'conv-3': 'fila/consultar', 'conv-4': null, 'conv-9': null }],
      // a collaborator: own conversations, their own line and what was shared with them
      ['diego.lima', undefined, { 'conv-4': 'atendimento/colaborar', 'conv-15': 'linha/colaborar', 'conv-9': 'compartilhamento/consultar', 'conv-3': null, 'conv-1': null }],
      ['julia.ferreira', undefined, { 'conv-10': 'atendimento/colaborar', 'conv-20': 'fila/consultar', 'conv-21': null, 'conv-1': null }],
      ['ana.souza', IPE, { 'conv-21': 'empresa/colaborar', 'conv-22': 'atendimento/colaborar', 'conv-1': null }],
    ];
    for (const [pessoa, empresa, esperado] of casos) {
      const porId = new Map((await lista(pessoa, empresa)).map((i) => [i.id, `${i.acesso.origem}/${i.acesso.nivel}`]));
      for (const [id, acesso] of Object.entries(esperado)) assert.equal(porId.get(id) ?? null, acesso, `${pessoa} ${empresa ?? ''} ${id}`);
      const { status } = await api.pedir('/conversations/conv-5/messages', { sessao: await como(pessoa, empresa) });
      assert.equal(status, porId.has('conv-5') ? 200 : 404, `${pessoa} messages of conv-5`);
    }
    const diego = await lista('diego.lima');
    assert.deepEqual(diego.map((i) => i.id).sort(), ['conv-15', 'conv-4', 'conv-9']);
    assert.equal((await api.pedir('/conversations/resumo-de-acesso', { sessao: await como('diego.lima') })).corpo.visiveis, 3);
  });

  it('masks the phone where the data visibility hides it', async () => {
    await api.conectarWhatsApp(email('igor.almeida'));
    const casos: [pessoa: string, id: string, visibilidade: string][] = [
      ['carla.mendes', 'conv-1', 'full'],
      ['ana.souza', 'conv-4', 'full'],
      ['diego.lima', 'conv-4', 'masked'],
      ['julia.ferreira', 'conv-10', 'masked'],
    ];
    for (const [pessoa, id, visibilidade] of casos) {
      const item = (await lista(pessoa)).find((i) => i.id === id)!;
      assert.equal(item.customerPhoneVisibility, visibilidade, `${pessoa} ${id}`);
      const digitos = item.customerPhone!.replace(/\D/g, '');
      if (visibilidade === 'full') assert.match(item.customerPhone!, /^\+55\d{10,11}$/);
      else assert.ok(digitos.length <= 4 && !digitos.includes('119') && !digitos.includes('319'), item.customerPhone!);
    }
  });

  it('follows a change of the company policies, with a new revision for the watchers', async () => {
    const politica = (tipo: string, corpo: unknown) => api.pedir(`/__test/politicas/${tipo}/revisao`, { metodo: 'POST', corpo });
    const revisao = async () => (await api.pedir('/acesso-as-conversas/minha', { sessao: await como('carla.mendes') })).corpo.revisao;
    const antes = await revisao();
    assert.ok((await lista('carla.mendes')).some((i) => i.id === 'conv-2'));
    assert.equal((await politica('acesso-as-conversas', { especialistaVeSetor: false })).status, 200);
    assert.equal(await revisao(), antes + 1);
    const ids = (await lista('carla.mendes')).map((i) => i.id);
    assert.ok(!ids.includes('conv-2') && !ids.includes('conv-7') && ids.includes('conv-3'), ids.join());

    await politica('visibilidade', { telefoneMascaradoPara: ['collaborator', 'specialist'] });
    assert.equal((await lista('carla.mendes')).find((i) => i.id === 'conv-1')!.customerPhoneVisibility, 'masked');
    for (const corpo of [{ especialistaVeFila: 'não' }, { telefoneMascaradoPara: ['chefe'] }]) {
      assert.equal((await politica('acesso-as-conversas', corpo)).status, 422, JSON.stringify(corpo));
    }
  });

  it('answers the company WhatsApp connection, which the tests can break or remove', async () => {
    const conexao = async () => (await api.pedir('/whatsapp/connection', { sessao: await como('carla.mendes') })).corpo;
    assert.deepEqual([(await conexao()).status, (await conexao()).connected], ['ACTIVE', true]);
    const casos: [corpo: unknown, status: number, esperado: unknown][] = [
      [{ status: 'REAUTH_REQUIRED' }, 200, ['REAUTH_REQUIRED', false]],
      [{ status: 'QUEBRADO' }, 422, ['REAUTH_REQUIRED', false]],
      [{ status: null }, 200, null],
    ];
    for (const [corpo, status, esperado] of casos) {
      assert.equal((await api.pedir('/__test/whatsapp/conexao', { metodo: 'POST', corpo })).status, status, JSON.stringify(corpo));
      const c = await conexao();
      assert.deepEqual(c && [c.status, c.connected], esperado, JSON.stringify(corpo));
    }
  });

  it('keeps the one non-WhatsApp item and the seed shapes the client maps', async () => {
    const carla = await lista('carla.mendes');
    assert.equal(carla.find((i) => i.id === 'conv-12')?.channel, 'instagram');
    const c1 = carla.find((i) => i.id === 'conv-1')!;
    assert.equal(c1.unreadCount, 2);
    assert.equal(c1.lastMessagePreview, 'E qual o prazo de entrega depois da aprovação?');
    assert.deepEqual(c1.etiquetaIds, ['etq-orcamento', 'etq-medicao']);
    assert.ok(Date.parse(c1.lastMessageAt!) > Date.now() - 3_600_000);
  });
});

describe('messages', () => {
  before(async () => {
    await api.pedir('/__test/reiniciar', { metodo: 'POST' });
    sessoes.clear();
  });

  it('pages back with antesDe until temMais is false, without gaps or repeats', async () => {
    const carla = await como('carla.mendes');
    const vistas: string[] = [];
    let antesDe: string | null = null;
    let paginas = 0;
    for (;;) {
      const { corpo } = await api.pedir(`/conversations/conv-1/messages?limite=20${antesDe ? `&antesDe=${antesDe}` : ''}`, { sessao: carla });
      paginas += 1;
      vistas.unshift(...corpo.items.map((m: { id: string }) => m.id));
      assert.equal(corpo.cursor, corpo.items[0]?.id ?? null);
      if (!corpo.temMais) break;
      antesDe = corpo.cursor;
    }
    assert.equal(paginas, 3);
    assert.equal(new Set(vistas).size, vistas.length);
    assert.equal(vistas.length, 49);
    assert.deepEqual(vistas, Array.from({ length: 49 }, (_, i) => `conv-1-m${i + 1}`));

    const ruim = await api.pedir('/conversations/conv-1/messages?antesDe=nao-existe', { sessao: carla });
    assert.equal(ruim.status, 422);
  });

  it('answers any paging or search query with a page or a 422, never a failure', async () => {
    const carla = await como('carla.mendes');
    const pecas = ['', '0', '-1', '1.5', '1e9', '30', 'NaN', 'conv-1-m10', 'conv-1-m1', '%00', 'ã', '😀', ' ', '&', '=', 'x'.repeat(300)];
    let semente = 3;
    const sorteio = (n: number) => ((semente = (semente * 1_103_515_245 + 12_345) % 2 ** 31), semente % n);
    for (let caso = 0; caso < 150; caso++) {
      const query = new URLSearchParams();
      for (const chave of ['limite', 'antesDe', 'q']) if (sorteio(3)) query.set(chave, pecas[sorteio(pecas.length)]! + pecas[sorteio(pecas.length)]!);
      for (const caminho of ['/conversations/conv-1/messages', '/conversations/conv-1/messages/busca']) {
        const { status, corpo } = await api.pedir(`${caminho}?${query}`, { sessao: carla });
        assert.ok(status === 200 || status === 422, `${caminho}?${query} → ${status}`);
        if (status === 200) assert.ok(Array.isArray(corpo.items) && corpo.items.length <= 100 && typeof corpo.temMais === 'boolean');
      }
    }
  });

  it('answers message fields the chat needs, notes and media included', async () => {
    const { corpo } = await api.pedir('/conversations/conv-1/messages?limite=5', { sessao: await como('carla.mendes') });
    const [imagem, documento, nota, cliente] = corpo.items;
    assert.deepEqual([imagem.mediaKind, imagem.mediaStatus, imagem.mediaFilename], ['image', 'STORED', 'cozinha-3d.png']);
    assert.equal(documento.mediaMimeType, 'application/pdf');
    assert.deepEqual([nota.messageType, nota.autorNome], ['nota_interna', 'Carla Mendes']);
    assert.deepEqual([cliente.direction, cliente.senderType], ['INBOUND', 'customer']);
  });

  it('finds text ignoring case and accents, with the match bounds in the excerpt', async () => {
    const carla = await como('carla.mendes');
    const casos: [q: string, quantas: number][] = [
      ['ORCAMENTO', 1],
      ['freijó', 4],
      ['cozinha-3d', 1],
      ['inexistente', 0],
    ];
    for (const [q, quantas] of casos) {
      const { status, corpo } = await api.pedir(`/conversations/conv-1/messages/busca?q=${encodeURIComponent(q)}`, { sessao: carla });
      assert.equal(status, 200, q);
      assert.equal(corpo.items.length, quantas, q);
      for (const item of corpo.items) {
        const achado = item.trecho.slice(item.inicio, item.fim).normalize('NFD').replace(/\p{M}/gu, '').toLowerCase();
        assert.equal(achado, q.normalize('NFD').replace(/\p{M}/gu, '').toLowerCase(), item.trecho);
      }
    }
    const pagina1 = (await api.pedir('/conversations/conv-1/messages/busca?q=freij&limite=2', { sessao: carla })).corpo;
    const pagina2 = (await api.pedir(`/conversations/conv-1/messages/busca?q=freij&limite=2&antesDe=${pagina1.cursor}`, { sessao: carla })).corpo;
    assert.equal(pagina1.temMais, true);
    assert.ok(pagina2.items.every((i: { messageId: string }) => !pagina1.items.some((j: { messageId: string }) => j.messageId === i.messageId)));
    assert.equal((await api.pedir('/conversations/conv-1/messages/busca?q=a', { sessao: carla })).status, 422);
  });
});

describe('the excerpt of a match', () => {
  it('marks the original characters whatever their accents and width', () => {
    const casos: [texto: string, q: string, marcado: string][] = [
      ['Orçamento aprovado', 'orcamento', 'Orçamento'],
      ['Ligue às 9h', 'AS 9', 'às 9'],
      ['Cozinha 😀 pronta', 'pronta', 'pronta'],
      ['e\u0301 combinação', 'combinacao', 'combinação'],
      [`${'x'.repeat(60)}alvo${'y'.repeat(60)}`, 'alvo', 'alvo'],
    ];
    for (const [texto, q, marcado] of casos) {
      const t = acharTrecho(texto, q)!;
      assert.equal(t.trecho.slice(t.inicio, t.fim), marcado, texto);
    }
    assert.equal(acharTrecho('nada aqui', 'tudo'), null);
    const longo = acharTrecho(`${'x'.repeat(60)}alvo${'y'.repeat(60)}`, 'alvo')!;
    assert.ok(longo.trecho.startsWith('…') && longo.trecho.endsWith('…'));
  });

  it('holds for any text: a piece of the text is always found, and the marked span folds to the query', () => {
    const dobrar = (t: string) => t.normalize('NFD').replace(/\p{M}/gu, '').toLowerCase();
    const letras = ['a', 'b', 'Ç', 'ã', 'É', 'e\u0301', ' ', '😀', 'ß', 'İ', '-', '9', '\n', 'ﬁ', '\u200b'];
    let semente = 7;
    const sorteio = (n: number) => ((semente = (semente * 1_103_515_245 + 12_345) % 2 ** 31), semente % n);
    for (let caso = 0; caso < 2_000; caso++) {
      const pedacos = Array.from({ length: 1 + sorteio(120) }, () => letras[sorteio(letras.length)]!);
      const texto = pedacos.join('');
      const ini = sorteio(pedacos.length);
      const q = pedacos.slice(ini, ini + 1 + sorteio(6)).join('');
      const achado = acharTrecho(texto, q);
      if (!q.trim()) {
        assert.equal(achado, null);
        continue;
      }
      assert.ok(achado, JSON.stringify({ texto, q }));
      const { trecho, inicio, fim } = achado;
      assert.ok(0 <= inicio && inicio < fim && fim <= trecho.length, JSON.stringify({ texto, q, achado }));
      assert.equal(dobrar(trecho.slice(inicio, fim)), dobrar(q.trim()), JSON.stringify({ texto, q, achado }));
      assert.ok(!/[\ud800-\udbff](?![\udc00-\udfff])|(?<![\ud800-\udbff])[\udc00-\udfff]/.test(trecho), 'a surrogate pair cut in two');
    }
  });
});

describe('changes to a conversation', () => {
  beforeEach(async () => {
    await api.pedir('/__test/reiniciar', { metodo: 'POST' });
    sessoes.clear();
  });

  const item = async (pessoa: string, id: string) => (await lista(pessoa)).find((i) => i.id === id)!;
  const post = async (pessoa: string, caminho: string, corpo?: unknown) => api.pedir(caminho, { metodo: 'POST', corpo, sessao: await como(pessoa) });

  it('reads, closes and reopens idempotently, and only with collaborate access', async () => {
    const casos: [pessoa: string, caminho: string, status: number][] = [
      ['carla.mendes', '/conversations/conv-1/read', 204],
      ['carla.mendes', '/conversations/conv-1/read', 204],
      ['carla.mendes', '/conversations/conv-1/concluir', 204],
      ['carla.mendes', '/conversations/conv-1/concluir', 204],
      ['carla.mendes', '/conversations/conv-1/reabrir', 204],
      ['carla.mendes', '/conversations/conv-1/reabrir', 204],
      ['carla.mendes', '/conversations/conv-3/concluir', 403],
      ['carla.mendes', '/conversations/conv-4/concluir', 404],
      ['diego.lima', '/conversations/conv-9/notas', 403],
      ['diego.lima', '/conversations/conv-9/read', 204],
      ['carla.mendes', `/conversations/${encodeURIComponent('conv-1/../conv-4')}/read`, 404],
    ];
    for (const [pessoa, caminho, status] of casos) assert.equal((await post(pessoa, caminho, {})).status, status, `${pessoa} ${caminho}`);
    const c1 = await item('carla.mendes', 'conv-1');
    assert.deepEqual([c1.unreadCount, c1.status], [0, 'open']);
    // Reading through a read-only share leaves the holder's count alone.
    await api.pedir('/__test/conversas/conv-9/cliente', { metodo: 'POST', corpo: { texto: 'Oi?' } });
    await post('diego.lima', '/conversations/conv-9/read', {});
    assert.equal((await item('diego.lima', 'conv-9')).unreadCount, 1);
  });

  it('adds internal notes to the messages without moving the preview', async () => {
    const antes = await item('carla.mendes', 'conv-1');
    const { status, corpo } = await post('carla.mendes', '/conversations/conv-1/notas', { texto: '  Ligar amanhã às 10h.  ' });
    assert.equal(status, 200);
    const { corpo: pagina } = await api.pedir('/conversations/conv-1/messages?limite=1', { sessao: await como('carla.mendes') });
    assert.deepEqual([pagina.items[0].id, pagina.items[0].content, pagina.items[0].messageType], [corpo.id, 'Ligar amanhã às 10h.', 'nota_interna']);
    assert.equal((await item('carla.mendes', 'conv-1')).lastMessagePreview, antes.lastMessagePreview);
    assert.equal((await post('carla.mendes', '/conversations/conv-1/notas', { texto: '   ' })).status, 422);
  });

  it('tags and untags idempotently; creates and archives labels under the rules', async () => {
    for (let i = 0; i < 2; i++) assert.equal((await post('carla.mendes', '/etiquetas/conversas/conv-1', { etiquetaId: 'etq-urgente' })).status, 204);
    assert.deepEqual((await item('carla.mendes', 'conv-1')).etiquetaIds, ['etq-orcamento', 'etq-medicao', 'etq-urgente']);
    for (let i = 0; i < 2; i++) {
      const { status } = await api.pedir('/etiquetas/conversas/conv-1/etq-orcamento', { metodo: 'DELETE', sessao: await como('carla.mendes') });
      assert.equal(status, 204);
    }
    assert.deepEqual((await item('carla.mendes', 'conv-1')).etiquetaIds, ['etq-medicao', 'etq-urgente']);

    const casos: [pessoa: string, caminho: string, corpo: unknown, status: number][] = [
      ['carla.mendes', '/etiquetas/conversas/conv-1', { etiquetaId: 'etq-vip' }, 422],
      ['carla.mendes', '/etiquetas/conversas/conv-1', { etiquetaId: 'etq-ipe-novo' }, 422],
      ['carla.mendes', '/etiquetas/conversas/conv-2', { etiquetaId: 'etq-urgente' }, 403],
      ['carla.mendes', '/etiquetas', { nome: 'Retorno', cor: '#0ea5e9', aplicacao: 'conversas' }, 200],
      ['carla.mendes', '/etiquetas', { nome: 'retorno', cor: '#0ea5e9', aplicacao: 'conversas' }, 409],
      ['carla.mendes', '/etiquetas', { nome: 'Azul', cor: 'blue', aplicacao: 'conversas' }, 422],
      ['carla.mendes', '/etiquetas/etq-urgente/arquivar', {}, 403],
      ['ana.souza', '/etiquetas/etq-urgente/arquivar', {}, 204],
      ['ana.souza', '/etiquetas/etq-ipe-novo/arquivar', {}, 404],
    ];
    for (const [pessoa, caminho, corpo, status] of casos) assert.equal((await post(pessoa, caminho, corpo)).status, status, `${pessoa} ${caminho} ${JSON.stringify(corpo)}`);
    const { corpo: disponiveis } = await api.pedir('/etiquetas/disponiveis?destino=conversa', { sessao: await como('carla.mendes') });
    const nomes = disponiveis.map((e: { nome: string }) => e.nome);
    assert.ok(nomes.includes('Retorno') && !nomes.includes('Urgente') && !nomes.includes('VIP') && !nomes.includes('Reposição'), nomes.join());
  });

  it('previews and runs a bulk deletion with blocked and pending items', async () => {
    const pedido = { recurso: 'conversas', ids: ['conv-2', 'conv-7', 'conv-4', 'conv-10', 'nao-existe'] };
    const { corpo: previa } = await post('ana.souza', '/exclusoes/previa', pedido);
    assert.deepEqual(previa.elegiveis.map((e: { id: string }) => e.id), ['conv-2', 'conv-4']);
    assert.deepEqual(previa.bloqueados.map((b: { id: string }) => b.id), ['conv-7', 'conv-10', 'nao-existe']);
    assert.ok(previa.bloqueados.every((b: { motivo: string; titulo: string | null }) => b.motivo && (b.titulo === null || b.titulo !== 'Mercado Bom Preço')));

    const ana = await api.fluxo(await como('ana.souza'));
    const { corpo: resultado } = await post('ana.souza', '/exclusoes', pedido);
    assert.equal(resultado.excluidos, 1);
    assert.deepEqual(
      resultado.itens.map((i: { recursoId: string; situacao: string }) => [i.recursoId, i.situacao]),
      [['conv-2', 'excluido'], ['conv-7', 'bloqueado'], ['conv-4', 'processando'], ['conv-10', 'bloqueado'], ['nao-existe', 'bloqueado']],
    );
    let ids = (await lista('ana.souza')).map((i) => i.id);
    assert.ok(!ids.includes('conv-2') && ids.includes('conv-4'));
    await ana.esperar((l) => l.eventos.find((e) => e.data.conversationId === 'conv-4' && e.data.excluida));
    ana.cancelar();
    ids = (await lista('ana.souza')).map((i) => i.id);
    assert.ok(!ids.includes('conv-4'));

    const { corpo: repetido } = await post('ana.souza', '/exclusoes', { recurso: 'conversas', ids: ['conv-2'] });
    assert.deepEqual([repetido.excluidos, repetido.itens[0].situacao], [0, 'excluido']);
    const recusas: [pessoa: string, corpo: unknown, status: number][] = [
      ['carla.mendes', { recurso: 'conversas', ids: ['conv-1'] }, 403],
      ['ana.souza', { recurso: 'faturas', ids: ['conv-1'] }, 422],
      ['ana.souza', { recurso: 'conversas', ids: [] }, 422],
      ['ana.souza', { recurso: 'conversas', ids: [42] }, 422],
    ];
    for (const [pessoa, corpo, status] of recusas) {
      assert.equal((await post(pessoa, '/exclusoes/previa', corpo)).status, status, JSON.stringify(corpo));
      assert.equal((await post(pessoa, '/exclusoes', corpo)).status, status, JSON.stringify(corpo));
    }
  });

  it('opens conversations for the tests and lists who holds what', async () => {
    const { corpo } = await api.pedir('/__test/conversas', { metodo: 'POST', corpo: { nome: 'Cláudia Reis', texto: 'Oi, quero um orçamento.', responsavel: 'diego.lima@demo.vorlane.com.br' } });
    const { corpo: ids } = await api.pedir('/__test/conversas?responsavel=diego.lima@demo.vorlane.com.br');
    assert.deepEqual(ids, ['conv-4', 'conv-15', corpo.id]);
    const nova = await item('diego.lima', corpo.id);
    assert.deepEqual([nova.unreadCount, nova.lastMessagePreview, nova.status], [1, 'Oi, quero um orçamento.', 'open']);
    assert.equal((await api.pedir('/__test/conversas', { metodo: 'POST', corpo: { id: corpo.id } })).status, 409);
  });

  it('refuses bodies over the route limit', async () => {
    // Notes allow 64 KB, well under the general 1 MB.
    const grande = 'x'.repeat(70_000);
    const { status, corpo } = await post('carla.mendes', '/conversations/conv-1/notas', { texto: grande });
    assert.deepEqual([status, corpo.codigo], [413, 'CORPO_GRANDE_DEMAIS']);
  });
});

describe('media', () => {
  before(async () => {
    await api.pedir('/__test/reiniciar', { metodo: 'POST' });
    sessoes.clear();
  });

  const enviar = async (pessoa: string, campos: Record<string, string>, arquivo?: { nome: string; tipo: string; tamanho: number }) => {
    const form = new FormData();
    for (const [k, v] of Object.entries(campos)) form.set(k, v);
    if (arquivo) form.set('file', new Blob([Buffer.alloc(arquivo.tamanho, 7)], { type: arquivo.tipo }), arquivo.nome);
    const sessao = await como(pessoa);
    const resposta = await fetch(api.url('/whatsapp/messages/media'), { method: 'POST', body: form, headers: { Authorization: `Bearer ${sessao.accessToken}` } });
    return { status: resposta.status, corpo: (await resposta.json()) as { id: string; code?: string; message?: string } };
  };
  const baixar = async (pessoa: string, messageId: string) =>
    fetch(api.url(`/whatsapp/media/${encodeURIComponent(messageId)}`), { headers: { Authorization: `Bearer ${(await como(pessoa)).accessToken}` } });

  it('serves seeded media as bytes of its type, sandboxed, to whoever reaches the conversation', async () => {
    const imagem = await baixar('carla.mendes', 'conv-1-m45');
    assert.equal(imagem.status, 200);
    assert.equal(imagem.headers.get('content-type'), 'image/png');
    assert.equal(imagem.headers.get('x-content-type-options'), 'nosniff');
    assert.match(imagem.headers.get('content-security-policy')!, /sandbox/);
    assert.deepEqual([...Buffer.from(await imagem.arrayBuffer()).subarray(0, 4)], [0x89, 0x50, 0x4e, 0x47]);
    const documento = await baixar('carla.mendes', 'conv-1-m46');
    assert.match(Buffer.from(await documento.arrayBuffer()).toString('latin1'), /^%PDF-1\.4[\s\S]*%%EOF\n$/);
    assert.equal((await baixar('diego.lima', 'conv-1-m45')).status, 404);
    assert.equal((await baixar('carla.mendes', 'conv-1-m1')).status, 404);
  });

  it('takes uploads once per send key, within the limit of each kind', async () => {
    const campos = { conversationId: 'conv-1', caption: 'Foto do acabamento', chaveDeEnvio: 'pending_abc123' };
    const primeira = await enviar('carla.mendes', campos, { nome: 'C:\\fotos\\acabamento.png', tipo: 'image/png', tamanho: 2048 });
    const repetida = await enviar('carla.mendes', campos, { nome: 'acabamento.png', tipo: 'image/png', tamanho: 2048 });
    assert.equal(primeira.status, 200);
    assert.equal(repetida.corpo.id, primeira.corpo.id);
    const { corpo } = await api.pedir('/conversations/conv-1/messages?limite=2', { sessao: await como('carla.mendes') });
    assert.deepEqual(corpo.items.map((m: { id: string }) => m.id).filter((id: string) => id === primeira.corpo.id).length, 1);
    const enviada = corpo.items.at(-1);
    assert.deepEqual([enviada.content, enviada.mediaKind, enviada.mediaFilename, enviada.direction], ['Foto do acabamento', 'image', 'acabamento.png', 'OUTBOUND']);
    assert.equal(Buffer.from(await (await baixar('carla.mendes', primeira.corpo.id)).arrayBuffer()).length, 2048);

    const MB = 1_048_576;
    const casos: [pessoa: string, campos: Record<string, string>, arquivo: { nome: string; tipo: string; tamanho: number } | undefined, status: number][] = [
      ['carla.mendes', { conversationId: 'conv-1', chaveDeEnvio: 'k1' }, { nome: 'grande.jpg', tipo: 'image/jpeg', tamanho: 6 * MB }, 413],
      ['carla.mendes', { conversationId: 'conv-1', chaveDeEnvio: 'k2' }, { nome: 'video.mp4', tipo: 'video/mp4', tamanho: 6 * MB }, 200],
      ['carla.mendes', { conversationId: 'conv-1', chaveDeEnvio: 'k3' }, undefined, 422],
      ['carla.mendes', { conversationId: 'conv-1' }, { nome: 'a.png', tipo: 'image/png', tamanho: 10 }, 422],
      ['carla.mendes', { conversationId: 'conv-2', chaveDeEnvio: 'k4' }, { nome: 'a.png', tipo: 'image/png', tamanho: 10 }, 403],
      ['diego.lima', { conversationId: 'conv-1', chaveDeEnvio: 'k5' }, { nome: 'a.png', tipo: 'image/png', tamanho: 10 }, 404],
    ];
    for (const [pessoa, c, arquivo, status] of casos) assert.equal((await enviar(pessoa, c, arquivo)).status, status, `${pessoa} ${JSON.stringify(c)} ${arquivo?.nome}`);
    const grande = await enviar('carla.mendes', { conversationId: 'conv-1', chaveDeEnvio: 'k6' }, { nome: 'grande.jpg', tipo: 'image/jpeg', tamanho: 6 * MB });
    assert.deepEqual([grande.corpo.code, grande.corpo.message], ['ARQUIVO_GRANDE_DEMAIS', 'Arquivo excede o limite de 5MB para imagem.']);
  });

  it('offers files a browser could run only as downloads', async () => {
    const { corpo } = await enviar('carla.mendes', { conversationId: 'conv-1', chaveDeEnvio: 'html' }, { nome: "página d'água.html", tipo: 'text/html', tamanho: 32 });
    const resposta = await baixar('carla.mendes', corpo.id);
    assert.equal(resposta.headers.get('content-type'), 'application/octet-stream');
    assert.equal(resposta.headers.get('content-disposition'), "attachment; filename*=UTF-8''p%C3%A1gina%20d%27%C3%A1gua.html");
  });

  it('refuses a JSON body and an anonymous upload', async () => {
    const json = await api.pedir('/whatsapp/messages/media', { metodo: 'POST', corpo: { conversationId: 'conv-1' }, sessao: await como('carla.mendes') });
    assert.equal(json.status, 415);
    const form = new FormData();
    form.set('file', new Blob([Buffer.alloc(10)]), 'a.bin');
    assert.equal((await fetch(api.url('/whatsapp/messages/media'), { method: 'POST', body: form })).status, 401);
  });
});

describe('the scale seed', () => {
  it('builds the same conversations for the same number', async () => {
    const instante = Date.parse('2026-12-15T12:00:00Z');
    const [a, b] = await Promise.all([subir({ conversasExtras: 300, agora: () => instante }), subir({ conversasExtras: 300, agora: () => instante })]);
    try {
      const listas = [];
      for (const s of [a, b]) {
        const c = new Cliente(s);
        listas.push((await c.pedir('/conversations', { sessao: await c.entrar(email('ana.souza')) })).corpo);
      }
      assert.equal(listas[0].length, 314);
      assert.deepEqual(listas[0], listas[1]);
    } finally {
      await Promise.all([a.fechar(), b.fechar()]);
    }
  });
});
