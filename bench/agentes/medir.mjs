// Drives the agents screen in Chromium against the stand-in started by medir.sh and prints medians.
import { abrirNavegador, entrar, gancho, heapAposGc, ms, quadros, quantil, resumo } from '../apoio-chromium.mjs';

const AMOSTRAS = Number(process.env.BENCH_AMOSTRAS ?? 8);
const MINUTOS = Number(process.env.BENCH_MINUTOS ?? 10);
const ANA = 'ana.souza@demo.vorlane.com.br';
const EMPRESA = 'emp-aurora-moveis';
const DA_SEMENTE = 6;
const AGENTES = 50;
const ETAPAS = 500;

function fluxo(n) {
  const nodes = [{ id: 'e0', type: 'inicio_canal', position: { x: 0, y: 0 }, data: {} }];
  const edges = [];
  for (let i = 1; i < ETAPAS; i++) {
    nodes.push({ id: `e${i}`, type: 'enviar_mensagem', position: { x: 0, y: i * 120 }, data: { mensagem: `Mensagem ${i} do agente ${n}: obrigado por falar com a Aurora!` } });
    edges.push({ id: `l${i}`, source: `e${i - 1}`, target: `e${i}` });
  }
  return { nodes, edges };
}

// In the page: the size of every agents list that arrives, and when a text first shows up on screen.
function instrumentar() {
  const original = window.fetch;
  window.__listas = [];
  window.fetch = async (...args) => {
    const resposta = await original(...args);
    const url = new URL(String(args[0] instanceof Request ? args[0].url : args[0]));
    if (url.pathname === '/agents' && (args[1]?.method ?? 'GET') === 'GET') {
      resposta.clone().arrayBuffer().then((b) => window.__listas.push({ bytes: b.byteLength, em: performance.now() }));
    }
    return resposta;
  };
  window.__longas = [];
  new PerformanceObserver((l) => window.__longas.push(...l.getEntries().map((e) => e.duration))).observe({ type: 'longtask', buffered: true });
  window.__esperarTexto = (texto) =>
    new Promise((resolver) => {
      const conferir = () => {
        if (!document.body.textContent.includes(texto)) return false;
        observador.disconnect();
        requestAnimationFrame(() => setTimeout(() => resolver(performance.now()), 0));
        return true;
      };
      const observador = new MutationObserver(conferir);
      if (!conferir()) observador.observe(document.body, { subtree: true, childList: true, characterData: true });
    });
}

/** A new agent between polls: the next poll brings it, and the tab must show its name. */
async function sondagemAtePintura(page, aba, vezes) {
  await page.getByRole('tab', { name: aba }).click();
  const amostras = [];
  for (let i = 0; i < vezes; i++) {
    const nome = `Novo ${aba} ${i} ${Date.now()}`;
    const pintura = page.evaluate((t) => window.__esperarTexto(t), nome);
    const antes = await page.evaluate(() => window.__listas.length);
    await gancho('/__test/agentes', { empresa: EMPRESA, name: nome, flow: fluxo(1000 + i), status: 'active' });
    const pintouEm = await pintura;
    const chegou = await page.evaluate((n) => window.__listas.slice(n).at(-1)?.em ?? NaN, antes);
    amostras.push(pintouEm - chegou);
  }
  return amostras;
}

async function quadrosReordenando(page) {
  await page.getByRole('tab', { name: 'Organizar e publicar' }).click();
  await page.locator('[role="row"][data-key]').first().waitFor();
  await page.evaluate(() => (window.__longas.length = 0));
  const intervalos = await quadros(
    page,
    (n) => {
      // Every 12 frames the first card goes one place down with Alt+Down, as a person would press it.
      if (n % 12 === 0) {
        const alvo = document.querySelector('[role="row"][data-key]');
        alvo?.dispatchEvent(new KeyboardEvent('keydown', { key: 'ArrowDown', altKey: true, bubbles: true, cancelable: true }));
      }
      return n >= 360;
    },
    2,
  );
  return { intervalos, longas: await page.evaluate(() => [...window.__longas]) };
}

async function memoriaSondando(page, cdp, minutos) {
  const amostras = [];
  for (let m = 0; m <= minutos; m++) {
    if (m > 0) await page.waitForTimeout(60_000);
    await page.evaluate(() => {
      window.__listas.length = 0;
      window.__longas.length = 0;
    });
    amostras.push((await heapAposGc(cdp)).heap);
  }
  return amostras;
}

for (let n = 0; n < AGENTES; n++) {
  await gancho('/__test/agentes', { empresa: EMPRESA, name: `Agente ${String(n + 1).padStart(2, '0')}`, status: n % 3 ? 'active' : 'paused', flow: fluxo(n), execucoes: n, agentTier: 'expert' });
}
const { navegador, page, cdp } = await abrirNavegador(instrumentar);
await entrar(page, ANA);
await page.goto(`${process.env.BENCH_WEB}/onboarding/app/agentes`);
await page.getByText(`${AGENTES + DA_SEMENTE} agentes`, { exact: true }).waitFor({ timeout: 60_000 });

const porAba = {};
for (const aba of ['Agentes', 'Organizar e publicar', 'Execuções']) porAba[aba] = await sondagemAtePintura(page, aba, AMOSTRAS);
const bytes = await page.evaluate(() => window.__listas.map((l) => l.bytes));
const reordem = await quadrosReordenando(page);

console.log(`agentes: ${AGENTES + DA_SEMENTE} a ${AGENTES + DA_SEMENTE + 3 * AMOSTRAS}, fluxos de ${ETAPAS} etapas`);
console.log(`bytes por sondagem de 10 s: mediana ${(quantil(bytes, 0.5) / 1_048_576).toFixed(2)} MiB, maior ${(Math.max(...bytes) / 1_048_576).toFixed(2)} MiB`);
for (const [aba, v] of Object.entries(porAba)) console.log(`resposta → pintura, aba "${aba}" ${resumo(v)}`);
console.log(`quadros reordenando com Alt+Down ${resumo(reordem.intervalos)}`);
console.log(`tarefas longas durante a reordenação: ${reordem.longas.length}${reordem.longas.length ? `, maior ${ms(Math.max(...reordem.longas))}` : ''}`);
if (MINUTOS > 0) {
  const heap = await memoriaSondando(page, cdp, MINUTOS);
  console.log(`heap JS após GC, por minuto de sondagem na aba "Organizar e publicar": ${heap.map((m) => m.toFixed(1)).join(' → ')} MiB`);
}
await navegador.close();
