// Shared fixture of the Chromium suite. Every parallel worker starts its own stand-in and serves
// the one build against it (ports in ../comum/portas.ts), so workers never share sessions, fault
// switches or the request log; every test starts from the stand-in reset to its seed.
import AxeBuilder from '@axe-core/playwright';
import { test as base, expect, type Page } from '@playwright/test';
import { execFile, spawn } from 'node:child_process';
import { mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { promisify } from 'node:util';
import { ANA, type Conta } from '../comum/contas';
import { origem, portasDoTrabalhador, PORTAS_BASE } from '../comum/portas';
import { Simulador } from '../comum/simulador';

export * from '../comum/contas';
export { Simulador } from '../comum/simulador';
export { expect };

export const SAIDA = process.env.E2E_SAIDA ?? '/tmp/vorlane-e2e';
const PORTAS = portasDoTrabalhador(Number(process.env.TEST_PARALLEL_INDEX ?? 0));
/** This worker's stand-in and web client. */
export const API_URL = origem(PORTAS.api);
export const WEB_URL = origem(PORTAS.web);
/** The same client under a host name (a passkey's relying party needs one). */
export const WEB_URL_NO_LOCALHOST = origem(PORTAS.web, 'localhost');

const exec = promisify(execFile);
const aqui = new URL('.', import.meta.url).pathname;

async function respondendo(url: string): Promise<void> {
  for (let i = 0; i < 100; i++) {
    if (await fetch(url).then((r) => r.ok, () => false)) return;
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`${url} não respondeu; veja ${SAIDA}/*.log`);
}

const PROCESSOS = `${SAIDA}/processos`;

/** Stops a process of this run (its command line says so) and waits for it to be gone. */
async function parar(pid: number): Promise<void> {
  const nosso = () => {
    try {
      return /--test-hooks|servir\.mjs/.test(readFileSync(`/proc/${pid}/cmdline`, 'utf8'));
    } catch {
      return false;
    }
  };
  if (nosso()) process.kill(pid);
  for (let i = 0; i < 100 && nosso(); i++) await new Promise((r) => setTimeout(r, 50));
}

/**
 * Starts this worker's stand-in and web server, each noted in PROCESSOS as `<worker>.<pid>`: a
 * worker that replaces a crashed one stops what it left first, and executar.sh stops what is left
 * when the run ends.
 */
async function subirServidores(indice: number): Promise<() => Promise<void>> {
  mkdirSync(PROCESSOS, { recursive: true });
  for (const nome of readdirSync(PROCESSOS).filter((n) => n.startsWith(`${indice}.`))) {
    await parar(Number(nome.slice(nome.indexOf('.') + 1)));
    rmSync(`${PROCESSOS}/${nome}`, { force: true });
  }
  const { stdout } = await exec('bash', [
    `${aqui}../comum/simulador.sh`, String(PORTAS.api), `${SAIDA}/platform-sim-${indice}.log`,
    '--web-origin', WEB_URL, '--allow-origin', WEB_URL, '--allow-origin', WEB_URL_NO_LOCALHOST,
  ]);
  // The build carries worker 0's origins; this worker's server swaps in its own.
  const web = spawn('node', [
    `${aqui}servir.mjs`, `${SAIDA}/dist`, String(PORTAS.web),
    `${origem(PORTAS_BASE.api)}=${API_URL}`, `${origem(PORTAS_BASE.web)}=${WEB_URL}`,
  ], { stdio: 'ignore' });
  const pids = [Number(stdout.trim()), web.pid!];
  for (const pid of pids) writeFileSync(`${PROCESSOS}/${indice}.${pid}`, '');
  const pararTodos = async () => {
    for (const pid of pids) {
      await parar(pid);
      rmSync(`${PROCESSOS}/${indice}.${pid}`, { force: true });
    }
  };
  await respondendo(`${WEB_URL}/`).catch(async (e) => {
    await pararTodos();
    throw e;
  });
  return pararTodos;
}

export const test = base.extend<{ simulador: Simulador }, { servidores: void }>({
  servidores: [
    async ({}, use, info) => {
      const parar = await subirServidores(info.parallelIndex);
      await use();
      await parar();
    },
    { scope: 'worker', auto: true, timeout: 60_000 },
  ],
  baseURL: WEB_URL,
  simulador: [
    async ({}, use) => {
      const simulador = new Simulador(API_URL);
      await simulador.reiniciar();
      await use(simulador);
    },
    { auto: true },
  ],
});

/** Signs in through the screen: password, then the e-mailed code typed into the first box. */
export async function entrarPelaTela(page: Page, simulador: Simulador, { lembrar = true, conta = ANA } = {}) {
  await page.goto('/entrar');
  await page.getByLabel('E-mail', { exact: true }).fill(conta.email);
  await page.getByLabel('Senha', { exact: true }).fill(conta.senha);
  await page.getByRole('checkbox', { name: 'Manter conectado neste dispositivo' }).setChecked(lembrar);
  await page.getByRole('button', { name: 'Entrar', exact: true }).click();
  await expect(page.getByRole('heading', { name: 'Verificação em duas etapas' })).toBeVisible();
  const codigo = await simulador.ultimoCodigo(conta.email);
  await page.locator('input[autocomplete="one-time-code"]').first().click();
  // Six digits submit the code on their own.
  await page.keyboard.type(codigo);
}

// Where the web client keeps a remembered session in a browser tab.
const GUARDA = { lembrar: 'vorlane_remember', refresh: 'vorlane_refresh_token', dispositivo: 'vorlane.device.id' };
const entradasPorPagina = new WeakMap<Page, number>();

/**
 * Signs in straight against the API and opens `caminho` as a tab that signed in with "Manter
 * conectado" and reloaded: the client restores the session from its stored refresh token. Resolves
 * once the restored session answered; the caller waits for its screen (noEspacoDeTrabalho for the
 * inbox). Tests about the sign-in itself use entrarPelaTela.
 */
export async function entrar(page: Page, simulador: Simulador, { conta = ANA, caminho = '/onboarding/app/inbox' }: { conta?: Conta; caminho?: string } = {}) {
  const dispositivo = `e2e-${crypto.randomUUID()}`;
  const { refreshToken } = await simulador.entrarPelaApi(conta, { lembrar: true, dispositivo });
  // Each sign-in seeds the tab's next load once; later loads keep the token the client rotated since.
  const vez = (entradasPorPagina.get(page) ?? 0) + 1;
  entradasPorPagina.set(page, vez);
  await page.addInitScript(({ guarda, refreshToken, dispositivo, vez }) => {
    if (Number(sessionStorage.getItem('e2e.entrada') ?? 0) >= vez) return;
    sessionStorage.setItem('e2e.entrada', String(vez));
    sessionStorage.setItem(guarda.refresh, refreshToken);
    localStorage.setItem(guarda.lembrar, '1');
    localStorage.setItem(guarda.dispositivo, dispositivo);
  }, { guarda: GUARDA, refreshToken, dispositivo, vez });
  const sessao = page.waitForResponse((r) => r.request().method() === 'GET' && new URL(r.url()).pathname === '/auth/session');
  await page.goto(caminho);
  expect((await sessao).status(), `a sessão de ${conta.email} restaurada`).toBe(200);
}

/** Waits for a real-time stream to be open: a notice published before it reaches nobody. */
export async function tempoRealAberto(simulador: Simulador) {
  await expect.poll(() => simulador.streamsAbertos(), { timeout: 15_000 }).toBeGreaterThan(0);
}

export const NA_CAIXA_DE_ENTRADA = /\/onboarding\/app\/inbox$/;
export const NA_ENTRADA = /\/entrar$/;

/** The workspace is up with the person's own account block (the URL alone may predate a reload). */
export async function noEspacoDeTrabalho(page: Page, conta = ANA) {
  await expect(page).toHaveURL(NA_CAIXA_DE_ENTRADA);
  await expect(botaoDaConta(page, conta)).toBeVisible();
}

export const botaoDaConta = (page: Page, conta = ANA) => page.getByRole('button', { name: new RegExp(`^Conta de ${conta.nome}`) });

/** Opens the account menu from the rail. */
export async function abrirMenuDaConta(page: Page, conta = ANA) {
  await botaoDaConta(page, conta).click();
  await expect(page.getByRole('dialog', { name: 'Sua conta' })).toBeVisible();
}

/** Asks for a new password on the profile once the recent verification has lapsed: the platform asks
 *  who it is first. Answers the recent-verification dialog. */
export async function trocarSenhaSemVerificacaoRecente(page: Page, simulador: Simulador, nova: string) {
  await simulador.esquecerVerificacoes();
  await page.getByLabel('Senha atual').fill(ANA.senha);
  await page.getByLabel('Nova senha', { exact: true }).fill(nova);
  await page.getByLabel('Confirmar a nova senha').fill(nova);
  await page.getByRole('button', { name: 'Trocar senha e sair' }).click();
  return page.getByRole('dialog', { name: 'Confirme que é você' });
}

/** axe-core's serious and critical WCAG A/AA findings on the page as it is now (only inside the
 *  elements that match `dentro`, if given). */
export async function faltasGraves(page: Page, ...dentro: string[]): Promise<string[]> {
  // Colours caught mid fade-in read as low contrast: let short animations (fades, slides) end first.
  // Long ones, such as a notice's countdown bar, would hold the check, so they are not awaited.
  await page.evaluate(() =>
    Promise.all(
      document
        .getAnimations()
        .filter((a) => {
          const { endTime = Infinity, localTime } = a.effect?.getComputedTiming() ?? {};
          return a.playState === 'running' && Number(endTime) - Number(localTime ?? 0) <= 1000;
        })
        .map((a) => a.finished.catch(() => undefined)),
    ),
  );
  const axe = dentro.reduce((a, seletor) => a.include(seletor), new AxeBuilder({ page }));
  const { violations } = await axe.withTags(['wcag2a', 'wcag2aa']).analyze();
  return violations
    .filter((v) => v.impact === 'serious' || v.impact === 'critical')
    .flatMap((v) => v.nodes.map((n) => `${v.id}: ${n.target.join(' ')} — ${n.any[0]?.message ?? n.failureSummary}`));
}
