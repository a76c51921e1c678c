// Drives the pipeline board in Chromium against the stand-in started by medir.sh and prints medians.
import { abrirNavegador, entrar, gancho, ms, quantil, resumo } from '../apoio-chromium.mjs';

const N = Number(process.env.BENCH_OPORTUNIDADES ?? 5000);
const BRUNO = 'bruno.carvalho@demo.vorlane.com.br';
const VISAO = '/onboarding/app/crm';
const ETAPAS = ['Novo contato', 'Qualificação', 'Medição', 'Proposta enviada'];

// In the page: long animation frames as they happen, and a promise for the first card under a column.
function instrumentar() {
  window.__longos = [];
  new PerformanceObserver((l) => window.__longos.push(...l.getEntries().map((e) => e.duration))).observe({ type: 'long-animation-frame', buffered: false });
  window.__cartaoEm = (coluna, nome) =>
    new Promise((resolver) => {
      const achar = () => [...document.querySelectorAll('section[aria-label]')].find((s) => s.getAttribute('aria-label') === coluna)?.querySelector(nome ? `article[data-id="${nome}"]` : 'article');
      const conferir = () => {
        if (!achar()) return false;
        observador.disconnect();
        requestAnimationFrame(() => setTimeout(() => resolver(performance.now()), 0));
        return true;
      };
      const observador = new MutationObserver(conferir);
      if (!conferir()) observador.observe(document.body, { subtree: true, childList: true });
    });
}

const coluna = (page, etapa) => page.locator(`section[aria-label="${etapa}"]`);

/** In-app route change to the board (the "Pipeline" tab) until its first card is painted. */
async function rotaAtePintura(page) {
  const amostras = [];
  for (let i = 0; i < 7; i++) {
    await page.goto(`${process.env.BENCH_WEB}${VISAO}`);
    await page.getByRole('region', { name: 'Funil por etapa' }).waitFor();
    const pintura = page.evaluate(() => window.__cartaoEm('Novo contato'));
    const inicio = await page.evaluate(() => performance.now());
    await page.getByRole('link', { name: 'Pipeline', exact: true }).click();
    amostras.push((await pintura) - inicio);
  }
  return amostras;
}

// In the page: frame intervals until `ate` ms have passed.
const amostrarQuadros = (page, ateMs) =>
  page.evaluate(
    (ate) =>
      new Promise((resolver) => {
        const quadros = [];
        const comeco = performance.now();
        let anterior = comeco;
        const quadro = (agora) => {
          quadros.push(agora - anterior);
          anterior = agora;
          if (agora - comeco >= ate) resolver(quadros.slice(1));
          else requestAnimationFrame(quadro);
        };
        requestAnimationFrame(quadro);
      }),
    ateMs,
  );

/** One drag of the first card of "Novo contato" across three columns in about a second, then its drop. */
async function arrastar(page, destino) {
  const cartao = coluna(page, 'Novo contato').locator('article').first();
  const id = await cartao.getAttribute('data-id');
  const origem = await cartao.boundingBox();
  const alvos = await Promise.all(ETAPAS.slice(1).map((e) => coluna(page, e).boundingBox()));
  await page.evaluate(() => {
    window.__longos.length = 0;
    performance.clearResourceTimings();
  });
  await page.mouse.move(origem.x + origem.width / 2, origem.y + 20);
  await page.mouse.down();
  const quadros = amostrarQuadros(page, 1_000);
  for (const a of alvos) await page.mouse.move(a.x + a.width / 2, a.y + 120, { steps: 20 });
  const intervalos = await quadros;
  const longos = await page.evaluate(() => [...window.__longos]);
  const movido = page.evaluate(([c, n]) => window.__cartaoEm(c, n), [destino, id]);
  const soltou = await page.evaluate(() => performance.now());
  await page.mouse.up();
  const moveuEm = await Promise.race([
    movido,
    new Promise((_, falhar) => setTimeout(() => falhar(new Error(`o cartão ${id} não chegou a "${destino}" em 30 s`)), 30_000)),
  ]);
  // Settled: the board's reload after the write has come back.
  await page.waitForFunction(() => performance.getEntriesByType('resource').some((r) => r.name.includes('/stage')) && performance.getEntriesByType('resource').filter((r) => r.name.includes('/kanban')).length > 0, null, { timeout: 30_000 });
  await page.waitForTimeout(1_500);
  const pedidos = await page.evaluate(() => {
    const rs = performance.getEntriesByType('resource');
    const kanban = rs.filter((r) => r.name.includes('/kanban'));
    return { stage: rs.filter((r) => r.name.includes('/stage')).length, kanban: kanban.length, fim: Math.max(...kanban.map((r) => r.responseEnd)) };
  });
  return { intervalos, longos, movido: moveuEm - soltou, assentou: pedidos.fim - soltou, pedidos };
}

async function medirArrastos(page, rotulo, vezes = 5) {
  const todos = { intervalos: [], longos: [], movido: [], assentou: [], stage: [], kanban: [] };
  for (let i = 0; i < vezes; i++) {
    const r = await arrastar(page, ETAPAS[3]);
    todos.intervalos.push(...r.intervalos);
    todos.longos.push(...r.longos);
    todos.movido.push(r.movido);
    todos.assentou.push(r.assentou);
    todos.stage.push(r.pedidos.stage);
    todos.kanban.push(r.pedidos.kanban);
  }
  console.log(`\n${rotulo}`);
  console.log(`  intervalo entre quadros no arrasto ${resumo(todos.intervalos)}`);
  console.log(`  quadros longos (long-animation-frame): ${todos.longos.length}${todos.longos.length ? `, pior ${ms(Math.max(...todos.longos))}` : ''}`);
  console.log(`  soltar → cartão na coluna ${resumo(todos.movido)}`);
  console.log(`  soltar → quadro recarregado ${resumo(todos.assentou)}`);
  console.log(`  pedidos por soltura: POST stage mediana ${quantil(todos.stage, 0.5)}, POST kanban mediana ${quantil(todos.kanban, 0.5)} (pior ${Math.max(...todos.kanban)})`);
}

await gancho('/__test/crm/oportunidades', { quantidade: N });
const { navegador, page } = await abrirNavegador(instrumentar);
page.setDefaultTimeout(60_000);
try {
  await entrar(page, BRUNO);
  console.log(`Quadro "Vendas" com ${N} oportunidades a mais (25 por coluna na primeira leitura)`);
  console.log(`rota → primeira pintura do quadro ${resumo(await rotaAtePintura(page))}`);
  await medirArrastos(page, 'arrasto por três colunas, 25 cartões por coluna');

  // One column grown to about 625 cards: "Carregar mais" until it shows them.
  await gancho('/__test/crm/oportunidades', { quantidade: 625, stageId: 'etp-novo' });
  await page.reload();
  await coluna(page, 'Novo contato').locator('article').first().waitFor();
  for (let n = 25; n < 625; n += 25) {
    await coluna(page, 'Novo contato').getByRole('button', { name: 'Carregar mais' }).click();
    await page.waitForFunction((k) => document.querySelectorAll('section[aria-label="Novo contato"] article').length > k, n, { timeout: 60_000 });
  }
  console.log(`\ncoluna "Novo contato" com ${await coluna(page, 'Novo contato').locator('article').count()} cartões`);
  await medirArrastos(page, 'arrasto por três colunas, uma coluna com ~625 cartões');
} finally {
  await navegador.close();
}
