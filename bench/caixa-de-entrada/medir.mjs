// Drives the inbox in Chromium against the stand-in started by medir.sh and prints medians.
import { abrirNavegador, entrar, gancho, heapAposGc, ms, quadros, quantil, resumo } from '../apoio-chromium.mjs';

const MINUTOS = Number(process.env.BENCH_MINUTOS ?? 10);
const ANA = 'ana.souza@demo.vorlane.com.br';

// In the page: when stream bytes naming a conversation arrive, and when a row first shows a text on top.
function instrumentar() {
  const original = window.fetch;
  window.__chegadas = [];
  window.fetch = async (...args) => {
    const resposta = await original(...args);
    const url = String(args[0] instanceof Request ? args[0].url : args[0]);
    if (!url.includes('/realtime/stream') || !resposta.body) return resposta;
    const [paraOApp, paraMedir] = resposta.body.tee();
    (async () => {
      const leitor = paraMedir.getReader();
      const texto = new TextDecoder();
      for (;;) {
        const { done, value } = await leitor.read();
        if (done) return;
        const em = performance.now();
        for (const m of texto.decode(value, { stream: true }).matchAll(/"conversationId":"([^"]+)"/g)) window.__chegadas.push({ id: m[1], em });
      }
    })();
    return new Response(paraOApp, { status: resposta.status, statusText: resposta.statusText, headers: resposta.headers });
  };
  window.__esperarNoTopo = (texto) =>
    new Promise((resolver) => {
      const conferir = () => {
        const primeira = document.querySelector('[aria-label="Conversas"] li[data-index="0"]');
        if (!primeira?.textContent?.includes(texto)) return false;
        observador.disconnect();
        // The frame that shows it: after the next animation frame has been produced.
        requestAnimationFrame(() => setTimeout(() => resolver(performance.now()), 0));
        return true;
      };
      const observador = new MutationObserver(conferir);
      if (!conferir()) observador.observe(document.body, { subtree: true, childList: true, characterData: true });
    });
}

async function entrarNaEquipe(page) {
  await entrar(page, ANA);
  await page.getByRole('tab', { name: /^Equipe/ }).click();
  await page.locator('[aria-label="Conversas"] li[data-index="0"]').waitFor();
}

/** Ids of rows shown below the top, to move to the top one by one. */
const idsAbaixo = (page) =>
  page.$$eval('[aria-label="Conversas"] li a[href*="/inbox/"]', (as) => as.slice(3).map((a) => decodeURIComponent(a.getAttribute('href').split('/').pop())));

async function eventoAtePintura(page, vezes = 40) {
  const amostras = [];
  for (let i = 0; i < vezes; i++) {
    const [id] = await idsAbaixo(page);
    const texto = `bench ${Date.now()} ${i}`;
    const pintura = page.evaluate((t) => window.__esperarNoTopo(t), texto);
    const antes = await page.evaluate(() => window.__chegadas.length);
    await gancho(`/__test/conversas/${encodeURIComponent(id)}/cliente`, { texto });
    const pintouEm = await pintura;
    const [chegou, pedido] = await page.evaluate(([n, alvo]) => {
      const em = window.__chegadas.slice(n).find((c) => c.id === alvo)?.em;
      const lista = performance.getEntriesByType('resource').filter((r) => r.name.endsWith('/conversations') && r.startTime >= em - 1);
      const ultimo = lista.at(-1);
      return [em, ultimo ? { inicio: ultimo.startTime, fim: ultimo.responseEnd } : null];
    }, [antes, id]);
    // Without a list request the row was patched from the event itself.
    amostras.push({ total: pintouEm - chegou, espera: pedido ? pedido.inicio - chegou : NaN, rede: pedido ? pedido.fim - pedido.inicio : NaN, tela: pedido ? pintouEm - pedido.fim : NaN });
    await page.waitForTimeout(150);
  }
  return amostras;
}

const quadrosRolando = (page) =>
  quadros(
    page,
    (n) => {
      document.querySelector('[data-testid="lista-rolagem"]').scrollTop += 120;
      return n >= 599;
    },
    5,
  );

/** 50 customer messages at once; or 50 bare events without the row's new values, which the page must reload for. */
async function pedidosPorRajada(page, semResumo, rajadas = 5) {
  const contagens = [];
  const alvos = await idsAbaixo(page);
  for (let r = 0; r < rajadas; r++) {
    await gancho('/__test/requisicoes', undefined, 'DELETE');
    if (semResumo) {
      await Promise.all(
        Array.from({ length: 50 }, (_, i) =>
          gancho('/__test/eventos', { name: 'message.received', data: { conversationId: alvos[i % alvos.length] }, para: ANA }),
        ),
      );
    } else {
      await gancho('/__test/conversas/rajada', { quantidade: 50 });
    }
    await page.waitForTimeout(3_000);
    const log = await gancho('/__test/requisicoes?prefixo=/conversations', undefined, 'GET');
    contagens.push(log.filter((q) => q.metodo === 'GET' && q.caminho === '/conversations').length);
  }
  return contagens;
}

async function memoriaComTrafego(page, cdp, minutos) {
  const amostras = [];
  const fim = Date.now() + minutos * 60_000;
  let proxima = Date.now();
  let n = 0;
  while (Date.now() < fim) {
    const ids = await idsAbaixo(page);
    if (ids.length === 0) throw new Error('a lista sumiu da tela: a sessão terminou?');
    await gancho(`/__test/conversas/${encodeURIComponent(ids[n % ids.length])}/cliente`, { texto: `tráfego ${n++}` });
    await page.waitForTimeout(2_000);
    if (Date.now() >= proxima) {
      // The benchmark's own records must not count as the page's growth.
      await page.evaluate(() => {
        window.__chegadas.length = 0;
        performance.clearResourceTimings();
      });
      amostras.push((await heapAposGc(cdp)).heap);
      proxima += 60_000;
    }
  }
  return { amostras, mensagens: n };
}

const { navegador, page, cdp } = await abrirNavegador(instrumentar);
await entrarNaEquipe(page);
const total = await page.evaluate(() => document.querySelector('[aria-label="Conversas"] li')?.getAttribute('aria-setsize'));

const latencias = await eventoAtePintura(page);
const intervalos = await quadrosRolando(page);
const pedidosDeClientes = await pedidosPorRajada(page, false);
const pedidosSemResumo = await pedidosPorRajada(page, true);
console.log(`linhas na aba Equipe: ${total}`);
const parte = (k) => latencias.map((a) => a[k]).filter(Number.isFinite);
console.log(`evento → pintura (n=${latencias.length}): mediana ${ms(quantil(parte('total'), 0.5))}, p95 ${ms(quantil(parte('total'), 0.95))}`);
const recarregadas = parte('rede').length;
console.log(`  amostras que pediram a lista inteira: ${recarregadas} de ${latencias.length}`);
if (recarregadas > 0) {
  console.log(
    `  nessas (medianas): até o pedido ${ms(quantil(parte('espera'), 0.5))}, GET /conversations ${ms(quantil(parte('rede'), 0.5))}, ` +
      `resposta → pintura (JSON, validação, ordenação, React) ${ms(quantil(parte('tela'), 0.5))}`,
  );
}
console.log(`quadros rolando ${resumo(intervalos)}`);
console.log(`GET /conversations por rajada de 50 mensagens de clientes: ${pedidosDeClientes.join(', ')}`);
console.log(`GET /conversations por rajada de 50 eventos sem os dados da linha: ${pedidosSemResumo.join(', ')}`);
if (MINUTOS > 0) {
  const { amostras, mensagens } = await memoriaComTrafego(page, cdp, MINUTOS);
  console.log(`heap JS após GC, por minuto, com ${mensagens} mensagens: ${amostras.map((m) => m.toFixed(1)).join(' → ')} MiB`);
}
await navegador.close();
