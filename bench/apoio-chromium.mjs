// What the Chromium benchmarks share: the browser, the stand-in's test hooks, sign-in, frame sampling,
// the heap after garbage collection, and medians.
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

const require = createRequire(fileURLToPath(new URL('../e2e/web/package.json', import.meta.url)));
const { chromium } = require('@playwright/test');

export const API = process.env.BENCH_API;
export const WEB = process.env.BENCH_WEB;
export const SENHA_DEMO = 'Demo@2026!';

const ordenado = (v) => [...v].sort((a, b) => a - b);
export const quantil = (v, q) => ordenado(v)[Math.min(v.length - 1, Math.floor(q * v.length))];
export const ms = (n) => `${n.toFixed(1)} ms`;
export const resumo = (v) => `(n=${v.length}): mediana ${ms(quantil(v, 0.5))}, p95 ${ms(quantil(v, 0.95))}, pior ${ms(Math.max(...v))}`;

export async function gancho(caminho, corpo, metodo = 'POST') {
  const r = await fetch(API + caminho, { method: metodo, headers: { 'Content-Type': 'application/json' }, body: corpo && JSON.stringify(corpo) });
  if (!r.ok) throw new Error(`${caminho}: ${r.status}`);
  return r.status === 204 ? null : r.json();
}

/** Debian's Chromium with one page, a CDP session on it for the heap, and `antes` run in every document. */
export async function abrirNavegador(antes) {
  const navegador = await chromium.launch({
    executablePath: process.env.BENCH_CHROMIUM ?? '/usr/bin/chromium',
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking'],
  });
  const page = await navegador.newPage({ viewport: { width: 1600, height: 1000 }, locale: 'pt-BR' });
  if (antes) await page.addInitScript(antes);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  return { navegador, page, cdp };
}

/** Signs in through the screens, with the code the stand-in "e-mailed", up to the inbox. */
export async function entrar(page, email) {
  await page.goto(`${WEB}/entrar`);
  await page.getByLabel('E-mail', { exact: true }).fill(email);
  await page.getByLabel('Senha', { exact: true }).fill(SENHA_DEMO);
  await page.getByRole('button', { name: 'Entrar', exact: true }).click();
  await page.getByRole('heading', { name: 'Verificação em duas etapas' }).waitFor();
  const { codigo } = await gancho(`/__test/emails/ultimo?para=${encodeURIComponent(email)}`, undefined, 'GET');
  await page.locator('input[autocomplete="one-time-code"]').first().click();
  await page.keyboard.type(codigo);
  await page.getByRole('heading', { name: 'Atendimento', level: 1 }).waitFor();
}

// Runs in the page: calls `passo(n)` once per animation frame until it answers true; the frame intervals.
function amostrar(passo, descartar) {
  return new Promise((resolver) => {
    const quadros = [];
    let anterior = performance.now();
    let n = 0;
    const quadro = (agora) => {
      quadros.push(agora - anterior);
      anterior = agora;
      if (passo(n++)) resolver(quadros.slice(descartar));
      else requestAnimationFrame(quadro);
    };
    requestAnimationFrame(quadro);
  });
}

/**
 * Frame intervals while `passo` (a self-contained function of the frame number, run in the page)
 * drives the screen; the first `descartar` frames are left out.
 */
export const quadros = (page, passo, descartar = 1) => page.evaluate(`(${amostrar})(${passo}, ${descartar})`);

/** Frame intervals for about `duracao` ms while something outside the page (the mouse, the keyboard) drives it. */
export const quadrosPorTempo = (page, duracao) =>
  page.evaluate(
    (ate) =>
      new Promise((resolver) => {
        const lista = [];
        const comeco = performance.now();
        let anterior = comeco;
        const quadro = (agora) => {
          lista.push(agora - anterior);
          anterior = agora;
          if (agora - comeco >= ate) resolver(lista.slice(2));
          else requestAnimationFrame(quadro);
        };
        requestAnimationFrame(quadro);
      }),
    duracao,
  );

/** JS heap in MiB and DOM nodes after two garbage collections. */
export async function heapAposGc(cdp) {
  await cdp.send('HeapProfiler.collectGarbage');
  await cdp.send('HeapProfiler.collectGarbage');
  const { metrics } = await cdp.send('Performance.getMetrics');
  const m = Object.fromEntries(metrics.map((x) => [x.name, x.value]));
  return { heap: m.JSHeapUsedSize / 1_048_576, nos: m.Nodes };
}
