import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { request } from 'node:https';
import { connect, type TLSSocket } from 'node:tls';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, beforeEach, describe, it } from 'node:test';
import { Cliente, subir, type Servidor, type Sessao } from '../clienteDeTeste.js';

const IPE = 'emp-ipe-alimentos';
const linhas: string[] = [];
let pasta: string;
let servidor: Servidor;
let api: Cliente;
let ca: Buffer;

/** A CA made for this run and a loopback certificate signed by it; trusted only by these requests. */
function certificados(dir: string) {
  const ec = ['-newkey', 'ec', '-pkeyopt', 'ec_paramgen_curve:prime256v1', '-nodes'];
  const f = (n: string) => join(dir, n);
  writeFileSync(f('ext.cnf'), 'subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n');
  const openssl = (...args: string[]) => execFileSync('openssl', args, { stdio: 'ignore' });
  openssl('req', '-x509', ...ec, '-keyout', f('ca.key'), '-out', f('ca.pem'), '-days', '1', '-subj', '/CN=Teste CA', '-addext', 'basicConstraints=critical,CA:TRUE', '-addext', 'keyUsage=critical,keyCertSign');
  openssl('req', ...ec, '-keyout', f('web.key'), '-out', f('web.csr'), '-subj', '/CN=127.0.0.1');
  openssl('x509', '-req', '-in', f('web.csr'), '-CA', f('ca.pem'), '-CAkey', f('ca.key'), '-CAcreateserial', '-out', f('web.pem'), '-days', '1', '-extfile', f('ext.cnf'));
  return { certificado: f('web.pem'), chave: f('web.key'), ca: f('ca.pem') };
}

function https(url: string, metodo = 'GET', corpo?: string): Promise<{ status: number; texto: string; location?: string }> {
  return new Promise((resolve, reject) => {
    const req = request(url, { method: metodo, ca, headers: corpo ? { 'Content-Type': 'application/x-www-form-urlencoded' } : {} }, (res) => {
      let texto = '';
      res.on('data', (d: Buffer) => (texto += d.toString()));
      res.on('end', () => resolve({ status: res.statusCode!, texto, location: res.headers.location }));
    });
    req.on('error', reject);
    req.end(corpo);
  });
}

const sessoes = new Map<string, Sessao>();
async function como(nome: string, companyId?: string): Promise<Sessao> {
  const chave = `${nome}:${companyId ?? ''}`;
  if (!sessoes.has(chave)) sessoes.set(chave, await api.entrar(`${nome}@demo.vorlane.com.br`, companyId));
  return sessoes.get(chave)!;
}
const pedir = async (nome: string, caminho: string, corpo?: unknown, companyId?: string) =>
  api.pedir(caminho, { metodo: corpo === undefined ? 'GET' : 'POST', corpo, sessao: await como(nome, companyId) });
/** Moves the stand-in's clock; the sessions signed in before may have expired, so they are made again. */
async function avancar(avancarMs: number) {
  await api.pedir('/__test/relogio', { metodo: 'POST', corpo: { avancarMs } });
  sessoes.clear();
}
const ajustar = (corpo: Record<string, unknown>) => api.pedir('/__test/whatsapp/ajustes', { metodo: 'POST', corpo });

before(async () => {
  pasta = mkdtempSync(join(tmpdir(), 'vorlane-wa-'));
  const c = certificados(pasta);
  ca = readFileSync(c.ca);
  servidor = await subir({ origemHttps: { porta: 0, certificado: c.certificado, chave: c.chave }, registrar: (l) => linhas.push(l) });
  api = new Cliente(servidor);
});
after(async () => {
  await servidor.fechar();
  rmSync(pasta, { recursive: true, force: true });
});
beforeEach(async () => {
  await api.pedir('/__test/reiniciar', { metodo: 'POST' });
  sessoes.clear();
});

describe('WhatsApp connection', () => {
  it('seeds Aurora connected and Ipê never connected, which answers a record without id and an empty list', async () => {
    const aurora = (await pedir('carla.mendes', '/whatsapp/connection')).corpo;
    assert.deepEqual([aurora.id, aurora.status, aurora.connected], ['wa-aurora', 'ACTIVE', true]);
    const ipe = await pedir('igor.almeida', '/whatsapp/connection');
    assert.equal(ipe.status, 200);
    assert.deepEqual([ipe.corpo.id, ipe.corpo.status, ipe.corpo.connected], [undefined, 'DISCONNECTED', false]);
    assert.deepEqual((await pedir('igor.almeida', '/whatsapp/connections')).corpo, []);
    assert.equal((await pedir('carla.mendes', '/whatsapp/connections')).corpo.length, 1);
  });

  it('connects through a signup session whose state is single-use, bound to the session and fresh', async () => {
    const { state } = (await pedir('igor.almeida', '/whatsapp/connection/signup/session', { mode: 'COEXISTENCE' })).corpo;
    assert.match(state, /^wss_/);
    const corpo = { code: 'ok', wabaId: 'waba-1', phoneNumberId: 'pn-1', businessId: 'bm-1', state };
    // Ana is a manager of Ipê too, but the state belongs to Igor's session.
    assert.equal((await pedir('ana.souza', '/whatsapp/connection/embedded-signup', corpo, IPE)).status, 409);
    // ...and that foreign attempt used it up.
    assert.equal((await pedir('igor.almeida', '/whatsapp/connection/embedded-signup', corpo)).status, 409);

    const novo = (await pedir('igor.almeida', '/whatsapp/connection/signup/session', { mode: 'COEXISTENCE' })).corpo.state;
    const feito = await pedir('igor.almeida', '/whatsapp/connection/embedded-signup', { ...corpo, state: novo });
    assert.equal(feito.status, 200);
    assert.deepEqual([feito.corpo.status, feito.corpo.connected, feito.corpo.mode, feito.corpo.wabaId], ['ACTIVE', true, 'COEXISTENCE', 'waba-1']);
    assert.equal((await pedir('igor.almeida', '/whatsapp/connection/embedded-signup', { ...corpo, state: novo })).status, 409);
    assert.equal((await pedir('igor.almeida', '/whatsapp/connections')).corpo.length, 1);
  });

  it('lets the fake code pick the outcome and refuses bad input and people outside management', async () => {
    const casos: [code: string, status: string, erro: boolean][] = [
      ['ok-1', 'ACTIVE', false],
      ['falha-token', 'ERROR', true],
      ['reautorizar', 'REAUTH_REQUIRED', true],
      ['pendente', 'CONNECTING', false],
    ];
    for (const [code, status, erro] of casos) {
      const r = (await pedir('igor.almeida', '/whatsapp/connection/embedded-signup', { code, wabaId: 'w', phoneNumberId: 'p' })).corpo;
      assert.equal(r.status, status, code);
      assert.equal(Boolean(r.errorMessage), erro, code);
    }
    for (const [mode, status] of [['CLOUD_API', 200], ['QUALQUER', 422]] as const) {
      assert.equal((await pedir('igor.almeida', '/whatsapp/connection/signup/session', { mode })).status, status, mode);
    }
    assert.equal((await pedir('igor.almeida', '/whatsapp/connection/embedded-signup', { code: 'ok', wabaId: '', phoneNumberId: 'p' })).status, 422);
    assert.equal((await pedir('julia.ferreira', '/whatsapp/connection/embedded-signup', { code: 'ok', wabaId: 'w', phoneNumberId: 'p' })).status, 403);
    assert.equal((await pedir('julia.ferreira', '/whatsapp/connection')).status, 200);
  });

  it('completes a pending connection when its delay passes, and a cancel leaves CONNECTING', async () => {
    await ajustar({ empresa: IPE, concluirEmMs: 60_000 });
    assert.equal((await pedir('igor.almeida', '/whatsapp/connection/embedded-signup', { code: 'pendente', wabaId: 'w', phoneNumberId: 'p' })).corpo.status, 'CONNECTING');
    assert.equal((await pedir('igor.almeida', '/whatsapp/connection')).corpo.status, 'CONNECTING');
    await avancar(61_000);
    assert.equal((await pedir('igor.almeida', '/whatsapp/connection')).corpo.status, 'ACTIVE');

    await pedir('igor.almeida', '/whatsapp/connection/embedded-signup', { code: 'pendente-2', wabaId: 'w', phoneNumberId: 'p' });
    assert.equal((await pedir('igor.almeida', '/whatsapp/connection/embedded-signup/cancelled', {})).corpo.status, 'DISCONNECTED');
    // A cancel with nothing in progress changes nothing.
    assert.equal((await pedir('carla.mendes', '/whatsapp/connection')).corpo.status, 'ACTIVE');
    assert.equal((await pedir('ana.souza', '/whatsapp/connection/embedded-signup/cancelled', {})).corpo.status, 'ACTIVE');
  });

  it('gives a never-connected company no conversations until its number connects, and keeps them after a disconnect', async () => {
    const vistas = async () => ({
      visiveis: (await pedir('igor.almeida', '/conversations/resumo-de-acesso')).corpo.visiveis,
      lista: (await pedir('igor.almeida', '/conversations')).corpo.length,
      mensagens: (await pedir('igor.almeida', '/conversations/conv-21/messages')).status,
    });
    assert.deepEqual(await vistas(), { visiveis: 0, lista: 0, mensagens: 404 });
    await pedir('igor.almeida', '/whatsapp/connection/embedded-signup', { code: 'ok', wabaId: 'w', phoneNumberId: 'p' });
    assert.deepEqual(await vistas(), { visiveis: 6, lista: 6, mensagens: 200 });
    await pedir('igor.almeida', '/whatsapp/connection/disconnect', {});
    assert.deepEqual(await vistas(), { visiveis: 6, lista: 6, mensagens: 200 });
  });

  it('syncs, fails a sync on demand, and disconnects keeping the record', async () => {
    const sync = await pedir('ana.souza', '/whatsapp/connection/sync', {});
    assert.equal(sync.corpo.syncState, 'SYNCED');
    await ajustar({ falharSync: true });
    const falha = (await pedir('ana.souza', '/whatsapp/connection/sync', {})).corpo;
    assert.deepEqual([falha.syncState, typeof falha.errorMessage], ['SYNC_ERROR', 'string']);
    const fora = (await pedir('ana.souza', '/whatsapp/connection/disconnect', {})).corpo;
    assert.deepEqual([fora.id, fora.status, fora.connected, fora.phoneNumber], ['wa-aurora', 'DISCONNECTED', false, '+55 11 4002-8922']);
    assert.equal((await pedir('ana.souza', '/whatsapp/connection/sync', {})).status, 409);
  });
});

describe('Meta payment overview', () => {
  it('lists accounts of every kind only while connected, with the financial access of the role', async () => {
    const visao = (await pedir('ana.souza', '/whatsapp/pagamento-meta')).corpo;
    assert.deepEqual(new Set(visao.wabas.map((w: { modalidade: string }) => w.modalidade)), new Set(['direta', 'parceiro', 'desconhecida']));
    assert.deepEqual(new Set(visao.wabas.map((w: { aviso: string }) => w.aviso)), new Set(['orientar', 'falha', 'consulta', 'parceiro', 'sem-dados']));
    assert.equal('metodoCadastrado' in visao.wabas[0], false);
    assert.deepEqual([visao.acessoFinanceiro, visao.lembrete.pendente, visao.links.painel.startsWith('https://')], [true, true, true]);
    assert.equal((await pedir('bruno.carvalho', '/whatsapp/pagamento-meta')).corpo.acessoFinanceiro, false);
    const ipe = (await pedir('igor.almeida', '/whatsapp/pagamento-meta')).corpo;
    assert.deepEqual([ipe.wabas, ipe.lembrete.pendente], [[], false]);
  });

  it('verifies an account again and finds the registered card', async () => {
    const depois = (await pedir('ana.souza', '/whatsapp/pagamento-meta/verificar', { wabaId: 'waba-aurora-principal' })).corpo;
    const conta = depois.wabas.find((w: { wabaId: string }) => w.wabaId === 'waba-aurora-principal');
    assert.equal(conta.aviso, 'consulta');
    assert.equal(typeof conta.verificadoEm, 'string');
    assert.equal(depois.lembrete.pendente, false);
    assert.equal((await pedir('ana.souza', '/whatsapp/pagamento-meta/verificar', { wabaId: 'waba-aurora-projetos' })).status, 409);
    assert.equal((await pedir('ana.souza', '/whatsapp/pagamento-meta/verificar', { wabaId: 'waba-de-outra' })).status, 404);
  });

  it('reserves the reminder for one client at a time, and a postponed one waits a day', async () => {
    const reservas = await Promise.all(['ana.souza', 'bruno.carvalho', 'carla.mendes'].map((p) => pedir(p, '/whatsapp/pagamento-meta/lembrete/reservar', {})));
    const instancias = reservas.map((r) => r.corpo.instancia).filter(Boolean);
    assert.equal(instancias.length, 1);
    const [instancia] = instancias;
    assert.equal((await pedir('carla.mendes', '/whatsapp/pagamento-meta')).corpo.lembrete.instanciaAberta, instancia);
    assert.equal((await pedir('ana.souza', '/whatsapp/pagamento-meta/lembrete/exibido', { instancia })).status, 204);
    assert.equal((await pedir('ana.souza', '/whatsapp/pagamento-meta/lembrete/adiar', { instancia: 'outra' })).status, 404);
    assert.equal((await pedir('ana.souza', '/whatsapp/pagamento-meta/lembrete/adiar', { instancia })).status, 204);
    const adiado = (await pedir('ana.souza', '/whatsapp/pagamento-meta')).corpo.lembrete;
    assert.equal(adiado.instanciaAberta, null);
    assert.ok(Date.parse(adiado.elegivelEm) > Date.now() + 23 * 3_600_000);
    assert.equal((await pedir('ana.souza', '/whatsapp/pagamento-meta/lembrete/reservar', {})).corpo.instancia, null);
    await avancar(24 * 3_600_000 + 1_000);
    assert.match((await pedir('ana.souza', '/whatsapp/pagamento-meta/lembrete/reservar', {})).corpo.instancia, /^lembrete-/);
  });
});

describe('desktop hand-off', () => {
  const passagem = async (nome = 'igor.almeida') => (await pedir(nome, '/auth/passagem', { destino: 'conectar-whatsapp' })).corpo.url as string;

  it('issues a one-time address on the HTTPS web origin whose page finishes the connection at the completion address', async () => {
    const url = await passagem();
    assert.equal(new URL(url).origin, servidor.plataforma.origemDaPassagem);
    assert.equal(new URL(url).pathname, '/passagem');
    const pagina = await https(url);
    assert.equal(pagina.status, 200);
    assert.match(pagina.texto, /Concluir cadastro/);
    // The same address again, the page's step replayed: both refused.
    assert.equal((await https(url)).status, 410);
    const etapa = /name="etapa" value="([^"]+)"/.exec(pagina.texto)![1]!;
    const fim = await https(`${servidor.plataforma.origemDaPassagem}/passagem/concluir`, 'POST', `etapa=${etapa}&mode=CLOUD_API&resultado=concluir`);
    assert.deepEqual([fim.status, fim.location], [303, 'http://127.0.0.1/conectar-whatsapp/concluido']);
    assert.equal((await https(`${servidor.plataforma.origemDaPassagem}/passagem/concluir`, 'POST', `etapa=${etapa}&resultado=concluir`)).status, 410);
    const conexao = (await pedir('igor.almeida', '/whatsapp/connection')).corpo;
    assert.deepEqual([conexao.status, conexao.mode], ['ACTIVE', 'CLOUD_API']);
    // The token never reaches the log, nor the test hooks' record of the origin's requests.
    const token = new URL(url).searchParams.get('token')!;
    assert.ok(linhas.length > 0);
    assert.equal(linhas.some((l) => l.includes(token)), false);
    const relatos = await https(`${servidor.plataforma.origemDaPassagem}/__test/relatos`);
    assert.ok(relatos.texto.includes('{"pedido":"/passagem","status":410}'), relatos.texto);
    assert.equal(relatos.texto.includes(token), false);
  });

  it('ends with the error or cancel button as chosen, and refuses an address past its two minutes', async () => {
    for (const [resultado, status] of [['cancelar', 'DISCONNECTED'], ['erro', 'ERROR']]) {
      const pagina = await https(await passagem());
      const etapa = /name="etapa" value="([^"]+)"/.exec(pagina.texto)![1]!;
      assert.equal((await https(`${servidor.plataforma.origemDaPassagem}/passagem/concluir`, 'POST', `etapa=${etapa}&resultado=${resultado}`)).status, 303);
      assert.equal((await pedir('igor.almeida', '/whatsapp/connection')).corpo.status, status, resultado);
    }
    const velha = await passagem();
    await avancar(2 * 60_000 + 1);
    assert.equal((await https(velha)).status, 410);
    assert.equal((await https(`${servidor.plataforma.origemDaPassagem}/passagem?destino=conectar-whatsapp&token=inventado`)).status, 410);
  });

  it("serves the connection-window tests' scripted pages only with the test hooks", async () => {
    const c = { certificado: join(pasta, 'web.pem'), chave: join(pasta, 'web.key') };
    const fechado = await subir({ ganchosDeTeste: false, origemHttps: { porta: 0, ...c } });
    try {
      for (const [origem, status] of [[servidor.plataforma.origemDaPassagem, 200], [fechado.plataforma.origemDaPassagem, 410]] as const) {
        const pagina = await https(`${origem}/passagem?roteiro=concluir`);
        assert.equal(pagina.status, status, origem!);
        assert.equal(pagina.texto.includes('<script>'), status === 200, origem!);
      }
      assert.equal((await https(`${fechado.plataforma.origemDaPassagem}/__test/relatos`)).status, 404);
    } finally {
      await fechado.fechar();
    }
  });

  it('never resumes a TLS session: every connection shows the certificate', async () => {
    const porta = Number(new URL(servidor.plataforma.origemDaPassagem!).port);
    const conectar = (session?: Buffer) =>
      new Promise<TLSSocket>((resolve, reject) => {
        const s = connect({ host: '127.0.0.1', port: porta, ca, session }, () => resolve(s)).on('error', reject);
      });
    const primeira = await conectar();
    // A whole request, so that any ticket the server would send has arrived.
    primeira.write('GET /passagem.css HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n');
    await new Promise((r) => primeira.on('data', () => {}).on('end', r));
    const segunda = await conectar(primeira.getSession());
    const retomada = segunda.isSessionReused();
    segunda.destroy();
    assert.equal(retomada, false);
  });

  it('refuses other destinations and people outside management', async () => {
    assert.equal((await pedir('igor.almeida', '/auth/passagem', { destino: 'outro' })).status, 422);
    assert.equal((await pedir('julia.ferreira', '/auth/passagem', { destino: 'conectar-whatsapp' })).status, 403);
    assert.equal((await api.pedir('/auth/passagem', { metodo: 'POST', corpo: { destino: 'conectar-whatsapp' } })).status, 401);
  });
});
