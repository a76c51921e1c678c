import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  Sessao, iniciar, encerrar, janelaVisivel, janelasVisiveis, propriedade, xdotool, wmctrl, ate, esperar,
  estadoSalvo, itemDaBandeja, ativarBandeja, escolherNoMenu, EXE,
} from './apoio.ts';
import { spawnSync } from 'node:child_process';

const segundaExecucao = () => spawnSync(EXE, ['https://exemplo.com.br', '--qualquer'], { timeout: 15000 });

test('a janela principal abre sem moldura do sistema, a 1280 × 800, com a página e a ponte', async () => {
  const s = await Sessao.abrir();
  try {
    const janela = await janelaVisivel();
    const [largura, altura] = await s.executar<[number, number]>('return [innerWidth, innerHeight]');
    assert.deepEqual([largura, altura], [1280, 800]);
    // The window manager draws no frame: the client-side frame asks for none.
    const extents = await propriedade(janela, '_NET_FRAME_EXTENTS');
    assert.match(extents, /not found|= 0, 0, 0, 0/);
    const pagina = await s.executar<{ raiz: number; agente: string; ponte: boolean }>(
      `return { raiz: document.getElementById('root').childElementCount, agente: navigator.userAgent,
                ponte: typeof window.__VORLANE_IPC__?.invoke === 'function' }`);
    assert.ok(pagina.raiz > 0, 'a página montou algo em #root');
    assert.match(pagina.agente, /VorlaneDesktop\/0\.1\.1639/);
    assert.ok(pagina.ponte);
  } finally {
    await s.fechar();
  }
});

test('só o script inline com hash roda; um texto diferente é recusado pela política', async () => {
  const s = await Sessao.abrir();
  try {
    await s.executar(`localStorage.setItem('vorlane.pref.theme', 'dark')`);
    await s.recarregar();
    await ate(() => s.executar<boolean>(`return document.readyState === 'complete'`), 'recarga');
    // The theme script is the page's one inline script: it ran, so its hash is in the policy.
    assert.equal(await s.executar(`return document.documentElement.dataset.theme`), 'dark');
    const rodou = await s.executar<boolean>(`
      const original = [...document.querySelectorAll('script:not([src])')][0].textContent;
      const alterado = document.createElement('script');
      alterado.textContent = original + ';window.__alterado = true;';
      document.head.appendChild(alterado);
      return window.__alterado === true;`);
    assert.equal(rodou, false);
  } finally {
    await s.fechar();
  }
});

test('a ponte recusa operações não concedidas e atende as do programa', async () => {
  const s = await Sessao.abrir();
  try {
    for (const negada of ['plugin:clipboard|write_text', 'janela|definir_titulo', 'bandeja|criar']) {
      const r = await s.chamar<{ recusa?: string }>(negada);
      assert.equal(typeof r.recusa, 'string', negada);
    }
    const info = await s.chamar<{ valor: Record<string, string> }>('info_do_app');
    // Key order as the page sees it; WebDriver's own serialisation does not keep it.
    const chaves = await s.executarAssincrono<string[]>(
      `window.__VORLANE_IPC__.invoke('info_do_app').then((v) => pronto(Object.keys(v)))`);
    assert.deepEqual(chaves, ['versao', 'plataforma', 'arquitetura', 'motor']);
    assert.equal(info.valor.versao, '0.1.1639');
    assert.equal(info.valor.plataforma, 'linux');
    const maximizada = await s.chamar<{ valor: boolean }>('janela|esta_maximizada');
    assert.equal(maximizada.valor, false);
  } finally {
    await s.fechar();
  }
});

test('fechar esconde a janela, a página segue viva e uma segunda execução a traz de volta', async () => {
  const s = await Sessao.abrir();
  try {
    await s.executar(`window.__batidas = 0; setInterval(() => window.__batidas++, 100)`);
    await janelaVisivel();
    await wmctrl('-c', 'Vorlane');
    await ate(async () => (await janelasVisiveis()).length === 0, 'janela escondida');
    const antes = await s.executar<number>('return window.__batidas');
    await esperar(2500);
    const depois = await s.executar<number>('return window.__batidas');
    assert.ok(depois > antes, `o temporizador da página parou escondido (${antes} → ${depois})`);

    const segunda = segundaExecucao();
    assert.equal(segunda.status, 0);
    await janelaVisivel();
  } finally {
    await s.fechar();
  }
});

test('uma janela minimizada volta com a segunda execução', async () => {
  const s = await Sessao.abrir();
  try {
    const janela = await janelaVisivel();
    await xdotool('windowminimize', janela);
    await ate(async () => (await propriedade(janela, '_NET_WM_STATE')).includes('_NET_WM_STATE_HIDDEN'), 'minimizada');
    const segunda = segundaExecucao();
    assert.equal(segunda.status, 0);
    await ate(async () => !(await propriedade(janela, '_NET_WM_STATE')).includes('_NET_WM_STATE_HIDDEN'), 'restaurada');
  } finally {
    await s.fechar();
  }
});

test('a janela não encolhe abaixo de 1024 × 700', async () => {
  const s = await Sessao.abrir();
  try {
    const janela = await janelaVisivel();
    await xdotool('windowsize', janela, '600', '400');
    await esperar(800);
    const [largura, altura] = await s.executar<[number, number]>('return [innerWidth, innerHeight]');
    assert.ok(largura >= 1024 && altura >= 700, `${largura} × ${altura}`);
  } finally {
    await s.fechar();
  }
});

test('"Sair" na bandeja encerra com 0 e grava o estado com a janela escondida', async () => {
  const p = iniciar();
  try {
    await janelaVisivel();
    const item = await itemDaBandeja(p.filho.pid!);
    await wmctrl('-c', 'Vorlane');
    await ate(async () => (await janelasVisiveis()).length === 0, 'janela escondida');
    await ativarBandeja(item);  // a left click brings it back
    await janelaVisivel();
    await wmctrl('-c', 'Vorlane');
    await ate(async () => (await janelasVisiveis()).length === 0, 'janela escondida de novo');
    await escolherNoMenu(item, 'Sair');
    assert.equal(await p.fim, 0, p.saida());
    const estado = await estadoSalvo();
    assert.equal(estado.main.visible, false);
    assert.equal(estado.main.decorated, false);
    assert.deepEqual(Object.keys(estado.main), [
      'width', 'height', 'x', 'y', 'prev_x', 'prev_y', 'maximized', 'visible', 'decorated', 'fullscreen',
    ]);
  } finally {
    await encerrar(p);
  }
});

test('a próxima execução volta ao tamanho e à posição salvos e guarda o armazenamento local', async () => {
  const s1 = await Sessao.abrir();
  let pid: number;
  try {
    const janela = await janelaVisivel();
    pid = Number(await xdotool('getwindowpid', janela));
    await s1.executar(`localStorage.setItem('vorlane.teste', 'persistiu')`);
    await xdotool('windowsize', janela, '1300', '820');
    await xdotool('windowmove', janela, '100', '120');
    await esperar(800);
    await escolherNoMenu(await itemDaBandeja(pid), 'Sair');
    await ate(async () => { try { process.kill(pid, 0); return false; } catch { return true; } }, 'fim do processo');
  } finally {
    await s1.fechar();
  }
  const salvo = (await estadoSalvo()).main;
  const s2 = await Sessao.abrir();
  try {
    const janela = await janelaVisivel();
    await esperar(500);
    const [largura, altura] = await s2.executar<[number, number]>('return [outerWidth, outerHeight]');
    assert.deepEqual([largura, altura], [salvo.width, salvo.height]);
    const geometria = await xdotool('getwindowgeometry', janela);
    const [, x, y] = geometria.match(/Position: (-?\d+),(-?\d+)/)!.map(Number);
    assert.ok(Math.abs(x - Number(salvo.x)) <= 12 && Math.abs(y - Number(salvo.y)) <= 40, `${geometria} × ${JSON.stringify(salvo)}`);
    assert.equal(await s2.executar(`return localStorage.getItem('vorlane.teste')`), 'persistiu');
  } finally {
    await s2.fechar();
  }
});
