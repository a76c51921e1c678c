// Drives the customer list in Chromium against the stand-in started by medir.sh and prints medians.
import { abrirNavegador, entrar, heapAposGc, ms, quadrosPorTempo, quantil, resumo } from '../apoio-chromium.mjs';

const N = Number(process.env.BENCH_CLIENTES ?? 50000);
const ANA = 'ana.souza@demo.vorlane.com.br';
const LISTA = '/onboarding/app/clientes';
const PAGINAS = 50;

// In the page: a promise for the moment a condition on the document first holds, after the frame that shows it.
function instrumentar() {
  window.__quando = (condicao) =>
    new Promise((resolver) => {
      const conferir = () => {
        if (!condicao()) return false;
        observador.disconnect();
        requestAnimationFrame(() => setTimeout(() => resolver(performance.now()), 0));
        return true;
      };
      const observador = new MutationObserver(conferir);
      if (!conferir()) observador.observe(document.body, { subtree: true, childList: true, characterData: true, attributes: true });
    });
  window.__linhas = () => document.querySelectorAll('[role="table"][aria-label="Clientes"] [role="rowgroup"] [role="row"]');
}

const pedidosDaLista = (page) => page.evaluate(() => performance.getEntriesByType('resource').filter((r) => r.name.includes('/customers/pagina')));

/** A full load of the list until its first rows are drawn (the first page holds 40; the virtualiser draws those on screen). */
async function abrir(page) {
  const amostras = [];
  const respostas = [];
  for (let i = 0; i < 7; i++) {
    await page.goto(`${process.env.BENCH_WEB}${LISTA}`);
    const pronto = await page.evaluate(() => window.__quando(() => window.__linhas().length > 0 && /Carregar mais 40 de/.test(document.body.innerText)));
    amostras.push(pronto);
    const [p] = await pedidosDaLista(page);
    respostas.push(p.responseEnd - p.requestStart);
  }
  return { amostras, respostas };
}

const busca = (page) => page.getByPlaceholder(/^Buscar por nome/);

/** The last keystroke of a search until the list shows what it found (the 300 ms pause before asking is included). */
async function teclar(page, termo, pronto) {
  const amostras = [];
  for (let i = 0; i < 7; i++) {
    await busca(page).fill('');
    await page.evaluate(() => window.__quando(() => /Exibindo [\d.]+ clientes/.test(document.body.innerText)));
    await busca(page).fill(termo.slice(0, -1));
    const feito = page.evaluate(`window.__quando(${pronto})`);
    const inicio = await page.evaluate(() => performance.now());
    await page.keyboard.type(termo.slice(-1));
    amostras.push((await feito) - inicio);
  }
  return amostras;
}

/** Frame intervals while the wheel scrolls the list for about `ms` milliseconds. */
async function rolar(page, duracao) {
  const caixa = await page.locator('.clientes-rolagem').boundingBox();
  await page.mouse.move(caixa.x + caixa.width / 2, caixa.y + caixa.height / 2);
  const quadros = quadrosPorTempo(page, duracao);
  const fim = Date.now() + duracao;
  let sentido = 1;
  while (Date.now() < fim) {
    await page.mouse.wheel(0, 240 * sentido);
    const topo = await page.evaluate(() => document.querySelector('.clientes-rolagem').scrollTop);
    const maximo = await page.evaluate(() => document.querySelector('.clientes-rolagem').scrollHeight - document.querySelector('.clientes-rolagem').clientHeight);
    if (topo >= maximo - 1) sentido = -1;
    if (topo <= 0) sentido = 1;
  }
  return quadros;
}

/** "Carregar mais" from the first page until PAGINAS pages are loaded; the time it took. */
async function carregarPaginas(page) {
  const inicio = await page.evaluate(() => performance.now());
  for (let carregadas = 40; carregadas < PAGINAS * 40; carregadas += 40) {
    await page.getByRole('button', { name: new RegExp(`^Carregar mais ${carregadas} de`) }).click();
    await page.getByRole('button', { name: new RegExp(`^Carregar mais ${carregadas + 40} de`) }).waitFor();
  }
  return (await page.evaluate(() => performance.now())) - inicio;
}

const { navegador, page, cdp } = await abrirNavegador(instrumentar);
page.setDefaultTimeout(120_000);
try {
  await entrar(page, ANA);
  console.log(`Lista de clientes com ${N} clientes a mais (${PAGINAS} páginas de 40 = ${PAGINAS * 40} linhas carregadas)`);
  const aberta = await abrir(page);
  console.log(`abrir a lista (carga completa) → primeiras linhas desenhadas ${resumo(aberta.amostras)}`);
  console.log(`  POST /customers/pagina (primeira página) ${resumo(aberta.respostas)}`);

  console.log(`tecla → linhas, busca por telefone (1 resultado) ${resumo(await teclar(page, '21900012345', () => window.__linhas().length === 1))}`);
  console.log(
    `tecla → linhas, busca por nome "sofia" (muitos) ${resumo(
      await teclar(page, 'sofia', () => window.__linhas().length > 0 && [...window.__linhas()].every((l) => /sofia/i.test(l.textContent.normalize('NFD').replace(/[\u0300-\u036f]/g, '')))),
    )}`,
  );

  await busca(page).fill('');
  // The whole base again (the footer of a search reads "Exibindo X de Y").
  await page.evaluate(() => window.__quando(() => /Exibindo [\d.]+ clientes/.test(document.body.innerText)));
  const paginasEm = await carregarPaginas(page);
  console.log(`\n${PAGINAS - 1} × "Carregar mais" até ${PAGINAS * 40} linhas: ${ms(paginasEm)} no total, ${ms(paginasEm / (PAGINAS - 1))} por página`);

  const quadros = [];
  for (let i = 0; i < 3; i++) quadros.push(...(await rolar(page, 3_000)));
  // At 60 Hz a frame is 16.7 ms give or take the clock's jitter; one over 20 ms missed its turn.
  const perdidos = quadros.filter((q) => q > 20).length;
  console.log(`intervalo entre quadros rolando com a roda ${resumo(quadros)}; quadros perdidos (> 20 ms): ${perdidos} de ${quadros.length}`);
  const { heap, nos } = await heapAposGc(cdp);
  console.log(`com ${PAGINAS * 40} linhas carregadas: ${nos} nós no DOM, ${heap.toFixed(1)} MiB de heap JS (após GC), ${await page.evaluate(() => window.__linhas().length)} linhas desenhadas`);

  // One write with 50 pages loaded: block the first customer from its row menu, then unblock it.
  const escritas = [];
  for (const acao of ['Bloquear contato', 'Desbloquear contato', 'Bloquear contato']) {
    // A write takes the list back to its first page: load the 50 pages again before each.
    if (escritas.length) await carregarPaginas(page);
    await page.evaluate(() => performance.clearResourceTimings());
    await page.evaluate(() => document.querySelector('.clientes-rolagem').scrollTo(0, 0));
    const primeira = page.locator('[role="table"][aria-label="Clientes"] [role="rowgroup"] [role="row"]').first();
    await primeira.getByRole('button', { name: /^Ações de / }).click();
    const inicio = await page.evaluate(() => performance.now());
    await page.getByRole('menuitem', { name: acao }).click();
    // Settled: the write answered and no list read is in flight for a while.
    await page.waitForFunction(() => performance.getEntriesByType('resource').some((r) => r.name.includes('/customers/') && !r.name.includes('/pagina')), null, { timeout: 60_000 });
    let antes = -1;
    for (;;) {
      await page.waitForTimeout(800);
      const agora = (await pedidosDaLista(page)).length;
      if (agora === antes) break;
      antes = agora;
    }
    const lidas = await pedidosDaLista(page);
    const ultimo = lidas.length ? Math.max(...lidas.map((r) => r.responseEnd)) : inicio;
    const linhas = await page.evaluate(() => window.__linhas().length);
    const carregadas = await page.getByRole('button', { name: /^Carregar mais/ }).textContent();
    escritas.push({ pedidos: lidas.length, tempo: ultimo - inicio, linhas, carregadas });
  }
  console.log(`\numa escrita (bloquear/desbloquear pelo menu da linha) com ${PAGINAS} páginas carregadas:`);
  console.log(`  POST /customers/pagina por escrita: mediana ${quantil(escritas.map((e) => e.pedidos), 0.5)}`);
  console.log(`  escrita → lista relida ${resumo(escritas.map((e) => e.tempo))}`);
  console.log(`  depois: ${escritas.at(-1).linhas} linhas desenhadas, botão "${escritas.at(-1).carregadas}"`);
} catch (erro) {
  await page.screenshot({ path: `${process.env.E2E_SAIDA ?? '/tmp'}/clientes-falha.png` });
  throw erro;
} finally {
  await navegador.close();
}
