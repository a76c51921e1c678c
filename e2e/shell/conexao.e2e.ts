// The fenced WhatsApp connection window of the real executable, on the stand-in's HTTPS platform
// origin (its CA exists only for this run), whose test hooks serve scripted pages that report what
// they reach. executar.sh sets the origin, the CA and Meta's login domain from a test build.
import { describe, test, before, after, beforeEach } from 'node:test';
import assert from 'node:assert/strict';
import {
  Sessao, ate, esperar, xdotool, wmctrl, arquivosChamados, ORIGEM_WEB, CA_TESTE, TITULO_DA_CONEXAO,
  relatosDaOrigem, limparRelatosDaOrigem, janelasDeConexao,
} from './apoio.ts';

const META = process.env.VORLANE_DOMINIO_META_TESTE ?? '';

type Relato = {
  pedido?: string; caminho?: string; ipc?: string; webkit?: string; mensageiros?: string; ficou?: boolean;
  alvo?: string; aberta?: boolean;
};

const relatos = () => relatosDaOrigem<Relato>();

const eventos = (s: Sessao) => s.executar<unknown[]>('return window.__conexao');

describe('janela de conexão do WhatsApp', { skip: !ORIGEM_WEB || !CA_TESTE || !META ? 'não é um build de teste com origem web HTTPS' : false }, () => {
  let s: Sessao;

  before(async () => {
    s = await Sessao.abrir();
  });

  after(async () => {
    await s?.fechar();
  });

  beforeEach(async () => {
    await limparRelatosDaOrigem();
    await s.executar(`window.__conexao = [];
      window.__pararConexao?.();
      window.__pararConexao = window.__VORLANE_IPC__.listen('vorlane://conexao-whatsapp', (c) => window.__conexao.push(c));`);
  });

  test('abre a passagem numa página sem ponte e fecha ao chegar à conclusão, avisando uma vez', async () => {
    const r = await s.chamar('abrir_conexao_whatsapp', { url: `${ORIGEM_WEB}/passagem?token=abc&roteiro=concluir` });
    assert.deepEqual(r, { valor: null });
    const relato = await ate(async () => (await relatos()).find((x) => x.ipc), 'relato da passagem', 30000);
    assert.deepEqual(relato, {
      caminho: '/passagem?token=abc&roteiro=concluir', ipc: 'undefined', webkit: 'undefined', mensageiros: 'undefined',
    });
    await ate(async () => (await eventos(s)).length > 0, 'evento de conexão', 30000);
    await esperar(1500);
    assert.deepEqual(await eventos(s), [null]);
    assert.deepEqual(await janelasDeConexao(), []);
  });

  test('a página só navega no domínio da plataforma: outro host é recusado, outro caminho segue', async () => {
    await s.chamar('abrir_conexao_whatsapp', { url: `${ORIGEM_WEB}/passagem?roteiro=fora` });
    await ate(async () => (await eventos(s)).length > 0, 'conclusão depois de /outra', 30000);
    const vistos = await relatos();
    assert.ok(vistos.some((x) => x.ficou && x.caminho === '/passagem?roteiro=fora'), JSON.stringify(vistos));
    assert.ok(vistos.some((x) => x.caminho === '/outra?roteiro=concluir'), JSON.stringify(vistos));
    assert.ok(!vistos.some((x) => x.pedido?.startsWith('/fora') || x.caminho?.startsWith('/fora')), JSON.stringify(vistos));
    await esperar(1000);
    assert.deepEqual(await eventos(s), [null]);
  });

  test('um segundo comando substitui a janela; fechá-la pelo botão também avisa', async () => {
    await s.chamar('abrir_conexao_whatsapp', { url: `${ORIGEM_WEB}/passagem?roteiro=ficar&n=1` });
    await ate(async () => (await relatos()).some((x) => x.caminho === '/passagem?roteiro=ficar&n=1'), 'primeira janela', 30000);
    const [primeira] = await ate(async () => {
      const janelas = await janelasDeConexao();
      return janelas.length === 1 && janelas;
    }, 'uma janela');
    assert.match(await xdotool('getwindowgeometry', primeira), /Geometry: 520x760/);
    assert.deepEqual(await eventos(s), []);

    await s.chamar('abrir_conexao_whatsapp', { url: `${ORIGEM_WEB}/passagem?roteiro=ficar&n=2` });
    await ate(async () => (await relatos()).some((x) => x.caminho === '/passagem?roteiro=ficar&n=2'), 'segunda janela', 30000);
    assert.deepEqual(await eventos(s), [null]);
    const agora = await janelasDeConexao();
    assert.equal(agora.length, 1);
    assert.notEqual(agora[0], primeira);

    await wmctrl('-c', TITULO_DA_CONEXAO);
    await ate(async () => (await janelasDeConexao()).length === 0, 'janela fechada pelo usuário');
    await ate(async () => (await eventos(s)).length === 2, 'segundo evento');
    await esperar(1000);
    assert.deepEqual(await eventos(s), [null, null]);
  });

  test('só os hosts de login da Meta abrem pop-ups', async () => {
    // The allowed one last: its window would take the next click.
    const alvos = [`https://not${META}/`, `${ORIGEM_WEB}/outra`, `https://www.${META}/dialog/oauth`];
    const consulta = alvos.map((a) => `alvo=${encodeURIComponent(a)}`).join('&');
    await s.chamar('abrir_conexao_whatsapp', { url: `${ORIGEM_WEB}/passagem?roteiro=popup&${consulta}` });
    await ate(async () => (await relatos()).some((x) => x.caminho?.startsWith('/passagem?roteiro=popup')), 'passagem', 30000);
    const [janela] = await ate(async () => {
      const janelas = await janelasDeConexao();
      return janelas.length === 1 && janelas;
    }, 'janela de conexão');
    for (const alvo of alvos) {
      await xdotool('mousemove', '--window', janela, '260', '380', 'click', '1');
      await ate(async () => (await relatos()).some((x) => x.alvo === alvo), `clique para ${alvo}`);
    }
    const abertas = (await relatos()).filter((x) => x.alvo).map((x) => [x.alvo, x.aberta]);
    assert.deepEqual(abertas, [[alvos[0], false], [alvos[1], false], [alvos[2], true]]);
    await wmctrl('-c', TITULO_DA_CONEXAO);
    await ate(async () => (await eventos(s)).length === 1, 'evento ao fechar');
  });

  test('um anexo aberto na janela de conexão não é salvo em lugar nenhum', async () => {
    await s.chamar('abrir_conexao_whatsapp', { url: `${ORIGEM_WEB}/passagem?roteiro=anexo` });
    await ate(async () => (await relatos()).some((x) => x.pedido === '/anexo'), 'pedido do anexo', 30000);
    await esperar(2000);
    assert.deepEqual(await arquivosChamados('vorlane-anexo'), []);
    await wmctrl('-c', TITULO_DA_CONEXAO);
    await ate(async () => (await eventos(s)).length === 1, 'evento ao fechar');
  });

  test('a janela de conexão nega todo pedido de permissão', async () => {
    await s.chamar('abrir_conexao_whatsapp', { url: `${ORIGEM_WEB}/passagem?roteiro=permissao` });
    const relato = await ate(async () => (await relatos()).find((x) => 'permissao' in x), 'resposta da permissão', 30000);
    assert.equal((relato as { permissao: string }).permissao, 'denied');
    await wmctrl('-c', TITULO_DA_CONEXAO);
    await ate(async () => (await eventos(s)).length === 1, 'evento ao fechar');
  });

  test('endereços fora da regra são recusados e não abrem janela', async () => {
    const { hostname, port } = new URL(ORIGEM_WEB);
    const casos: [string, string][] = [
      [`http://${hostname}:${port}/passagem`, 'endereço não permitido para a conexão'],
      [`${ORIGEM_WEB}/passagem/`, 'endereço não permitido para a conexão'],
      [`${ORIGEM_WEB}/conectar-whatsapp/concluido`, 'endereço não permitido para a conexão'],
      ['passagem', 'endereço inválido'],
      [`${ORIGEM_WEB}/passagem?t=${'a'.repeat(2049)}`, 'endereço longo demais'],
    ];
    for (const [url, recusa] of casos) assert.deepEqual(await s.chamar('abrir_conexao_whatsapp', { url }), { recusa }, url);
    await esperar(500);
    assert.deepEqual(await janelasDeConexao(), []);
    assert.deepEqual(await relatos(), []);
  });
});
