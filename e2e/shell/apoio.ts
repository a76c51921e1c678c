// Drives the real desktop executable: WebKitWebDriver for its page, X11 tools for its window,
// D-Bus for its tray. Every check runs against what a person would see.
import { spawn, execFile, type ChildProcess } from 'node:child_process';
import { request } from 'node:https';
import { createServer } from 'node:net';
import { promisify } from 'node:util';
import { mkdir, readFile, readdir } from 'node:fs/promises';
import { openSync, existsSync } from 'node:fs';
import { join, basename } from 'node:path';
import { ANA, type Conta } from '../comum/contas.ts';
import { Simulador } from '../comum/simulador.ts';

const exec = promisify(execFile);

export const EXE = process.env.VORLANE_EXE ?? '';
if (!EXE) throw new Error('VORLANE_EXE não definido');

export const esperar = (ms: number) => new Promise((r) => setTimeout(r, ms));

export async function ate<T>(condicao: () => Promise<T | undefined | false>, descricao: string, prazoMs = 15000): Promise<T> {
  const fim = Date.now() + prazoMs;
  for (;;) {
    const valor = await condicao().catch(() => undefined);
    if (valor) return valor as T;
    if (Date.now() > fim) throw new Error(`tempo esgotado esperando: ${descricao}`);
    await esperar(150);
  }
}

async function portaLivre(): Promise<number> {
  return new Promise((resolve) => {
    const s = createServer();
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address() as { port: number };
      s.close(() => resolve(port));
    });
  });
}

// ---- WebDriver -------------------------------------------------------------------------------

export class Sessao {
  private constructor(private base: string, private id: string, private driver: ChildProcess, readonly pid: number) {}

  // ambiente: variables for the driver and the app on top of this process's (another DISPLAY).
  static async abrir(ambiente: NodeJS.ProcessEnv = {}): Promise<Sessao> {
    const porta = await portaLivre();
    // VORLANE_E2E_SAIDA=<file> appends the driver's and the executable's output there (crashes, sanitizer reports).
    const saida = process.env.VORLANE_E2E_SAIDA ? openSync(process.env.VORLANE_E2E_SAIDA, 'a') : 'ignore';
    const driver = spawn('WebKitWebDriver', [`--port=${porta}`], {
      stdio: ['ignore', saida, saida], env: { ...process.env, ...ambiente },
    });
    const base = `http://127.0.0.1:${porta}`;
    await ate(async () => (await fetch(`${base}/status`)).ok, 'WebKitWebDriver');
    const r = await fetch(`${base}/session`, {
      method: 'POST',
      signal: AbortSignal.timeout(60000),
      body: JSON.stringify({
        capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary: EXE, args: [] } } },
      }),
    });
    const corpo = (await r.json()) as { value: { sessionId?: string; message?: string } };
    if (!corpo.value.sessionId) {
      driver.kill();
      throw new Error(`sessão WebDriver recusada: ${corpo.value.message}`);
    }
    const app = await ate(async () => {
      const { stdout } = await exec('pgrep', ['-P', String(driver.pid)]);
      return Number(stdout.trim().split('\n')[0]) || undefined;
    }, 'processo do aplicativo');
    const sessao = new Sessao(base, corpo.value.sessionId, driver, app);
    await ate(() => sessao.executar<boolean>('return document.readyState === "complete"'), 'página carregada');
    return sessao;
  }

  private async pedir<T>(metodo: string, caminho: string, corpo?: unknown): Promise<T> {
    const r = await fetch(`${this.base}/session/${this.id}${caminho}`, {
      method: metodo,
      body: corpo === undefined ? undefined : JSON.stringify(corpo),
    });
    const json = (await r.json()) as { value: T & { error?: string; message?: string } };
    if (!r.ok) throw new Error(`WebDriver ${caminho}: ${json.value.error} ${json.value.message}`);
    return json.value;
  }

  executar<T>(script: string, ...args: unknown[]): Promise<T> {
    return this.pedir<T>('POST', '/execute/sync', { script, args });
  }

  // script calls pronto(valor) when done.
  executarAssincrono<T>(script: string, ...args: unknown[]): Promise<T> {
    return this.pedir<T>('POST', '/execute/async', { script: `const pronto = arguments[arguments.length - 1];\n${script}`, args });
  }

  // Resolves with what the page's promise gives; a rejection comes back as { recusa }.
  chamar<T = unknown>(comando: string, args: Record<string, unknown> = {}): Promise<T> {
    return this.pedir<T>('POST', '/execute/async', {
      script: `const [c, a, pronto] = arguments;
        window.__VORLANE_IPC__.invoke(c, a).then((valor) => pronto({ valor }), (recusa) => pronto({ recusa }));`,
      args: [comando, args],
    });
  }

  // A real element reference, for typing and clicking as a person would.
  async elemento(css: string): Promise<string> {
    const achado = await ate(
      () => this.pedir<Record<string, string>>('POST', '/element', { using: 'css selector', value: css }).catch(() => undefined),
      `elemento ${css}`,
    );
    return Object.values(achado)[0];
  }

  async digitar(css: string, texto: string): Promise<void> {
    await this.pedir('POST', `/element/${await this.elemento(css)}/value`, { text: texto });
  }

  async clicar(css: string): Promise<void> {
    await this.pedir('POST', `/element/${await this.elemento(css)}/click`, {});
  }

  async texto(): Promise<string> {
    return this.executar<string>('return document.body.innerText');
  }

  recarregar(): Promise<unknown> {
    return this.pedir('POST', '/refresh', {});
  }

  // Closing the window only hides it to the tray, so the app is ended here: the next test's
  // launch must be a first instance, not a hand-off.
  async fechar(): Promise<void> {
    await fetch(`${this.base}/session/${this.id}`, { method: 'DELETE', signal: AbortSignal.timeout(5000) }).catch(() => undefined);
    this.driver.kill();
    try { process.kill(this.pid, 'SIGKILL'); } catch { /* already gone */ }
    await ate(async () => { try { process.kill(this.pid, 0); return false; } catch { return true; } }, 'fim do aplicativo');
  }
}

// ---- The stand-in and the sign-in ---------------------------------------------------------------

export * from '../comum/contas.ts';

/** The stand-in this build talks to: executar.sh reads it from the build and starts it there. */
export const API = process.env.E2E_API_URL ?? '';
if (!API) throw new Error('E2E_API_URL não definido');
/** Its test hooks and a sign-in straight against its API. */
export const simulador = new Simulador(API);

/** Signs in through the screen: password, "Manter conectado" on, then the e-mailed code. */
export async function entrar(s: Sessao, conta: Conta = ANA): Promise<void> {
  await ate(async () => (await s.texto()).includes('Que bom te ver de novo.'), 'tela de entrada');
  await s.digitar('#email', conta.email);
  await s.digitar('#senha', conta.senha);
  const manter = '.caixa-de-marcar input[type=checkbox]';
  if (!(await s.executar<boolean>(`return document.querySelector('${manter}').checked`))) await s.clicar(manter);
  await s.clicar('button[type=submit]');
  await ate(async () => (await s.texto()).includes('Verificação em duas etapas'), 'etapa do código');
  const codigo = await ate(() => simulador.ultimoCodigo(conta.email), 'código enviado');
  await s.digitar('input[autocomplete=one-time-code]', codigo);
}

/** Opens a conversation from the inbox list. A row that moves or is redrawn while the click lands
 * (a message event, the list reloaded on the stream's connection) opens nothing, so click again
 * until the conversation is open. */
export async function abrirConversa(s: Sessao, id: string): Promise<void> {
  await ate(async () => {
    if ((await s.executar<string>('return location.pathname')).endsWith(`/inbox/${id}`)) return true;
    await s.clicar(`a[href$="/inbox/${id}"]`);
    return false;
  }, `a conversa ${id} aberta`);
}

/** Moves the page to an in-app address the way its links do, without a reload. */
export const irPara = (s: Sessao, caminho: string) =>
  s.executar(`history.pushState({}, '', ${JSON.stringify(caminho)}); dispatchEvent(new PopStateEvent('popstate'));`);

/** Clicks a button, menu item, tab or link by its accessible name (aria-label or text), inside the elements
 * `dentro` selects when given; tries again while the screen is still drawing it. */
export const clicar = (s: Sessao, nome: string, dentro = 'body') =>
  ate(
    () =>
      s.executar<boolean>(
        `const [nome, dentro] = arguments;
         const alvos = [...document.querySelectorAll(dentro)].flatMap((d) => [...d.querySelectorAll('button, [role=menuitem], [role=tab], a')]);
         const b = alvos.find((x) => !x.disabled && (x.getAttribute('aria-label') ?? x.textContent.trim()) === nome);
         b?.click();
         return Boolean(b);`,
        nome,
        dentro,
      ),
    `clicar em ${nome}`,
  );

// Content-policy refusals of this document, from the moment `vigiarPolitica` is asked.
export const vigiarPolitica = (s: Sessao) =>
  s.executar(`window.__violacoes = []; document.addEventListener('securitypolicyviolation', (e) => window.__violacoes.push(e.violatedDirective + ' ' + e.blockedURI));`);
export const violacoes = (s: Sessao) => s.executar<string[]>('return window.__violacoes');

// ---- The platform web origin: the stand-in over HTTPS, with this run's CA (executar.sh) ----------

export const ORIGEM_WEB = process.env.VORLANE_ORIGEM_WEB_TESTE ?? '';
export const CA_TESTE = process.env.VORLANE_CA_TESTE ?? '';
export const TITULO_DA_CONEXAO = 'Conectar seu WhatsApp Business';

/** A request to the web origin trusting only this run's CA; answers the body. */
export async function pedirAOrigemWeb(metodo: string, caminho: string): Promise<string> {
  const ca = await readFile(CA_TESTE);
  return new Promise((resolver, rejeitar) => {
    const r = request(new URL(caminho, ORIGEM_WEB), { method: metodo, ca }, (resposta) => {
      let corpo = '';
      resposta.on('data', (d) => (corpo += d));
      resposta.on('end', () => resolver(corpo));
    });
    r.on('error', rejeitar);
    r.end();
  });
}

/** What the web origin's test hooks recorded: requests by path and status, and the scripted pages' reports. */
export const relatosDaOrigem = async <T>(): Promise<T[]> => JSON.parse(await pedirAOrigemWeb('GET', '/__test/relatos'));
export const limparRelatosDaOrigem = () => pedirAOrigemWeb('DELETE', '/__test/relatos');

export async function janelasDeConexao(): Promise<string[]> {
  const saida = await xdotool('search', '--onlyvisible', '--name', `^${TITULO_DA_CONEXAO}$`).catch(() => '');
  return saida.split('\n').filter(Boolean);
}

// ---- The executable on its own ------------------------------------------------------------------

export interface Processo {
  filho: ChildProcess;
  saida: () => string;
  // The exit status, or the signal's name when one ended it.
  fim: Promise<number | string>;
}

export function iniciar(): Processo {
  const filho = spawn(EXE, [], { stdio: ['ignore', 'pipe', 'pipe'] });
  let texto = '';
  filho.stdout!.on('data', (d) => (texto += d));
  filho.stderr!.on('data', (d) => (texto += d));
  const fim = new Promise<number | string>((r) => filho.on('exit', (codigo, sinal) => r(codigo ?? sinal ?? 'desconhecido')));
  return { filho, saida: () => texto, fim };
}

export async function encerrar(p: Processo): Promise<void> {
  if (p.filho.exitCode === null) p.filho.kill('SIGKILL');
  await p.fim;
}

// ---- X11 ------------------------------------------------------------------------------------------

export async function janelasVisiveis(): Promise<string[]> {
  const { stdout } = await exec('xdotool', ['search', '--onlyvisible', '--name', '^Vorlane$']).catch(() => ({ stdout: '' }));
  return stdout.split('\n').filter(Boolean);
}

export async function janelaVisivel(): Promise<string> {
  return ate(async () => (await janelasVisiveis())[0], 'janela Vorlane visível');
}

export async function propriedade(janela: string, nome: string): Promise<string> {
  const { stdout } = await exec('xprop', ['-id', janela, nome]);
  return stdout.trim();
}

export async function xdotool(...args: string[]): Promise<string> {
  const { stdout } = await exec('xdotool', args);
  return stdout.trim();
}

const TELAS = process.env.VORLANE_E2E_TELAS ?? '/tmp/vorlane-shell-telas';

/**
 * Captures a window as X shows it into TELAS/<nome>.png, once it is painted (more than a few
 * colours) and two captures a moment apart agree: WebKit paints after the DOM settles. Answers
 * the mean brightness (0 black … 1 white).
 */
export async function capturar(janela: string, nome: string): Promise<number> {
  await mkdir(TELAS, { recursive: true });
  const arquivo = join(TELAS, `${nome}.png`);
  const assinatura = async () => {
    await exec('import', ['-window', janela, arquivo]);
    const { stdout } = await exec('convert', [arquivo, '-format', '%# %k', 'info:']);
    return Number(stdout.split(' ')[1]) > 50 ? stdout : `vazia ${Math.random()}`;
  };
  let anterior = await assinatura();
  await ate(async () => {
    await esperar(400);
    const atual = await assinatura();
    const estavel = atual === anterior;
    anterior = atual;
    return estavel;
  }, `quadro pintado e estável de ${nome}`, 30_000);
  const { stdout } = await exec('convert', [arquivo, '-colorspace', 'Gray', '-format', '%[fx:mean]', 'info:']);
  return Number(stdout);
}

export interface Tela {
  ambiente: NodeJS.ProcessEnv;  // DISPLAY of this screen
  encerrar: () => void;
}

// A screen of its own, with a window manager, for checks that depend on the screen's size.
export async function telaPropria(largura: number, altura: number): Promise<Tela> {
  let numero = 500 + Math.floor(Math.random() * 400);
  while (existsSync(`/tmp/.X11-unix/X${numero}`) || existsSync(`/tmp/.X${numero}-lock`)) numero++;
  const ambiente = { DISPLAY: `:${numero}` };
  const xvfb = spawn('Xvfb', [`:${numero}`, '-screen', '0', `${largura}x${altura}x24`, '-nolisten', 'tcp'], { stdio: 'ignore' });
  await ate(async () => (await exec('xdpyinfo', [], { env: { ...process.env, ...ambiente } }), true), `Xvfb ${largura}×${altura}`);
  const wm = spawn('openbox', [], { stdio: 'ignore', env: { ...process.env, ...ambiente } });
  await esperar(500);
  return { ambiente, encerrar: () => { wm.kill(); xvfb.kill(); } };
}

// Position and size of the first visible Vorlane window on that screen.
export async function geometria(tela: Tela): Promise<{ x: number; y: number; largura: number; altura: number }> {
  const env = { ...process.env, ...tela.ambiente };
  const janela = await ate(async () => {
    const { stdout } = await exec('xdotool', ['search', '--onlyvisible', '--name', '^Vorlane$'], { env });
    return stdout.split('\n').filter(Boolean)[0];
  }, 'janela Vorlane visível');
  const { stdout } = await exec('xdotool', ['getwindowgeometry', '--shell', janela], { env });
  const valor = (nome: string) => Number(stdout.match(new RegExp(`${nome}=(-?\\d+)`))![1]);
  return { x: valor('X'), y: valor('Y'), largura: valor('WIDTH'), altura: valor('HEIGHT') };
}

export async function wmctrl(...args: string[]): Promise<void> {
  await exec('wmctrl', args);
}

// ---- Files the shell keeps ------------------------------------------------------------------------

const home = process.env.HOME ?? '';
export const pastaRoaming = join(process.env.XDG_CONFIG_HOME ?? join(home, '.config'), 'com.vorlane.desktop.ovrin');

// Every file under the test HOME (Downloads, XDG folders, the webview's data) whose name starts so.
export async function arquivosChamados(prefixo: string): Promise<string[]> {
  const todos = await readdir(home, { recursive: true }).catch(() => [] as string[]);
  return todos.filter((caminho) => basename(caminho).startsWith(prefixo));
}

export async function estadoSalvo(): Promise<Record<string, Record<string, number | boolean>>> {
  return JSON.parse(await readFile(join(pastaRoaming, '.window-state.json'), 'utf8'));
}

// ---- Tray (StatusNotifierItem on the session bus) ---------------------------------------------

export async function gdbus(...args: string[]): Promise<string> {
  const { stdout } = await exec('gdbus', args);
  return stdout.trim();
}

export async function itemDaBandeja(pid: number): Promise<string> {
  const nome = `org.kde.StatusNotifierItem-${pid}-1`;
  await ate(async () => (await gdbus('call', '--session', '--dest', 'org.freedesktop.DBus', '--object-path',
    '/org/freedesktop/DBus', '--method', 'org.freedesktop.DBus.NameHasOwner', nome)).includes('true'), 'item da bandeja');
  return nome;
}

export async function ativarBandeja(item: string): Promise<void> {
  await gdbus('call', '--session', '--dest', item, '--object-path', '/StatusNotifierItem', '--method',
    'org.kde.StatusNotifierItem.Activate', '0', '0');
}

// Chooses a menu item the way a panel does: through the exported dbusmenu.
export async function escolherNoMenu(item: string, rotulo: string): Promise<void> {
  const caminho = (await gdbus('call', '--session', '--dest', item, '--object-path', '/StatusNotifierItem', '--method',
    'org.freedesktop.DBus.Properties.Get', 'org.kde.StatusNotifierItem', 'Menu')).match(/objectpath '([^']+)'/)?.[1];
  if (!caminho) throw new Error('a bandeja não exporta menu');
  const layout = await gdbus('call', '--session', '--dest', item, '--object-path', caminho, '--method',
    'com.canonical.dbusmenu.GetLayout', '--', '0', '-1', '[]');
  const id = layout.match(new RegExp(`\\((\\d+), \\{[^}]*'label': <'${rotulo}'>`))?.[1];
  if (!id) throw new Error(`item "${rotulo}" não está no menu: ${layout}`);
  await gdbus('call', '--session', '--dest', item, '--object-path', caminho, '--method', 'com.canonical.dbusmenu.Event',
    id, 'clicked', '<int32 0>', '0');
}
