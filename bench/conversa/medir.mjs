// Drives the chat screen in Chromium against the stand-in started by medir.sh and prints medians.
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

const require = createRequire(fileURLToPath(new URL('../../e2e/web/package.json', import.meta.url)));
const { chromium } = require('@playwright/test');

const API = process.env.BENCH_API;
const WEB = process.env.BENCH_WEB;
const MENSAGENS = Number(process.env.BENCH_MENSAGENS ?? 2000);
const ABERTURAS = Number(process.env.BENCH_ABERTURAS ?? 7);
const CARLA = { email: 'carla.mendes@demo.vorlane.com.br', senha: 'Demo@2026!' };
const CONVERSA = 'conv-1';

const ordenado = (v) => [...v].sort((a, b) => a - b);
const quantil = (v, q) => ordenado(v)[Math.min(v.length - 1, Math.floor(q * v.length))];
const ms = (n) => `${n.toFixed(1)} ms`;

async function gancho(caminho, corpo, metodo = 'POST') {
  const r = await fetch(API + caminho, { method: metodo, headers: { 'Content-Type': 'application/json' }, body: corpo && JSON.stringify(corpo) });
  if (!r.ok) throw new Error(`${caminho}: ${r.status}`);
  return r.status === 204 ? null : r.json();
}

async function semear() {
  const ja = (await gancho(`/__test/conversas/${CONVERSA}/mensagens`, undefined, 'GET')).length;
  for (let i = ja; i < MENSAGENS; i++) await gancho(`/__test/conversas/${CONVERSA}/cliente`, { texto: `Mensagem ${i} do cliente sobre o projeto da cozinha` });
  const todas = await gancho(`/__test/conversas/${CONVERSA}/mensagens`, undefined, 'GET');
  return todas.at(-1).id;
}

// Object URLs the page made and has not revoked yet.
function contarUrls() {
  window.__urlsVivas = new Set();
  const criar = URL.createObjectURL;
  const revogar = URL.revokeObjectURL;
  URL.createObjectURL = (o) => {
    const u = criar.call(URL, o);
    window.__urlsVivas.add(u);
    return u;
  };
  URL.revokeObjectURL = (u) => {
    window.__urlsVivas.delete(u);
    revogar.call(URL, u);
  };
}

async function entrar(page) {
  await page.goto(`${WEB}/entrar`);
  await page.getByLabel('E-mail', { exact: true }).fill(CARLA.email);
  await page.getByLabel('Senha', { exact: true }).fill(CARLA.senha);
  await page.getByRole('button', { name: 'Entrar', exact: true }).click();
  await page.getByRole('heading', { name: 'Verificação em duas etapas' }).waitFor();
  const { codigo } = await gancho(`/__test/emails/ultimo?para=${encodeURIComponent(CARLA.email)}`, undefined, 'GET');
  await page.locator('input[autocomplete="one-time-code"]').first().click();
  await page.keyboard.type(codigo);
  await page.getByRole('heading', { name: 'Atendimento', level: 1 }).waitFor();
}

/** From the route change to the frame that shows the newest message. */
async function abrir(page, ultima) {
  return page.evaluate(
    ({ id, ultima }) =>
      new Promise((resolver) => {
        const inicio = performance.now();
        const conferir = () => {
          if (!document.querySelector(`[data-mensagem="${ultima}"]`)) return false;
          observador.disconnect();
          requestAnimationFrame(() => setTimeout(() => resolver(performance.now() - inicio), 0));
          return true;
        };
        const observador = new MutationObserver(conferir);
        observador.observe(document.body, { subtree: true, childList: true });
        history.pushState({}, '', `/onboarding/app/inbox/${id}`);
        dispatchEvent(new PopStateEvent('popstate'));
      }),
    { id: CONVERSA, ultima },
  );
}

/** Scrolls to the top, loading the previous page each time, until the first message; answers frame intervals. */
async function voltarTudo(page) {
  return page.evaluate(
    () =>
      new Promise((resolver) => {
        const caixa = document.querySelector('[aria-label="Histórico da conversa"]');
        const quadros = [];
        let anterior = performance.now();
        const passo = () => {
          const agora = performance.now();
          quadros.push(agora - anterior);
          anterior = agora;
          caixa.scrollTop = Math.max(0, caixa.scrollTop - 600);
          const botao = [...caixa.querySelectorAll('button')].find((b) => b.textContent === 'Carregar mensagens anteriores');
          if (caixa.scrollTop === 0 && botao) botao.click();
          if (caixa.scrollTop === 0 && !botao && !caixa.textContent.includes('Carregando…')) return resolver(quadros.slice(1));
          requestAnimationFrame(passo);
        };
        requestAnimationFrame(passo);
      }),
  );
}

async function memoria(page, cdp) {
  await cdp.send('HeapProfiler.collectGarbage');
  await cdp.send('HeapProfiler.collectGarbage');
  const { metrics } = await cdp.send('Performance.getMetrics');
  const m = Object.fromEntries(metrics.map((x) => [x.name, x.value]));
  const urls = await page.evaluate(() => window.__urlsVivas.size);
  return { heap: m.JSHeapUsedSize / 1048576, nos: m.Nodes, urls };
}

const ultima = await semear();
const navegador = await chromium.launch({ executablePath: process.env.E2E_CHROMIUM ?? '/usr/bin/chromium', args: ['--headless', '--no-sandbox', '--disable-gpu'] });
const page = await navegador.newPage({ viewport: { width: 1600, height: 1000 }, locale: 'pt-BR' });
await page.addInitScript(contarUrls);
await entrar(page);
const cdp = await page.context().newCDPSession(page);
await cdp.send('Performance.enable');

const aberturas = [];
for (let i = 0; i < ABERTURAS; i++) {
  // A fresh page each time: the messages come from the platform, not from the page's cache.
  await page.goto(`${WEB}/onboarding/app/inbox`);
  await page.getByRole('heading', { name: 'Atendimento', level: 1 }).waitFor();
  aberturas.push(await abrir(page, ultima));
}
const antes = await memoria(page, cdp);
const quadros = await voltarTudo(page);
const carregadas = await page.locator('[data-mensagem]').count();
const aberta = await memoria(page, cdp);
await page.evaluate(() => {
  history.pushState({}, '', '/onboarding/app/inbox');
  dispatchEvent(new PopStateEvent('popstate'));
});
await page.getByRole('region', { name: 'Histórico da conversa' }).waitFor({ state: 'detached' });
const depois = await memoria(page, cdp);

console.log(`conversa de ${MENSAGENS} mensagens (${carregadas} na tela depois de voltar todas as páginas)`);
console.log(`abrir até a pintura da página mais nova (n=${aberturas.length}): mediana ${ms(quantil(aberturas, 0.5))}, pior ${ms(Math.max(...aberturas))}`);
console.log(`quadros voltando todas as páginas (n=${quadros.length}): mediana ${ms(quantil(quadros, 0.5))}, p95 ${ms(quantil(quadros, 0.95))}, pior ${ms(Math.max(...quadros))}`);
const linha = (r, m) => `${r}: heap JS ${m.heap.toFixed(1)} MiB, ${m.nos} nós, ${m.urls} URLs de objeto vivas`;
console.log(linha('aberta na página mais nova', antes));
console.log(linha('com todas as páginas', aberta));
console.log(linha('depois de fechar', depois));
await navegador.close();
