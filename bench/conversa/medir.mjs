// Drives the chat screen in Chromium against the stand-in started by medir.sh and prints medians.
import { abrirNavegador, entrar, gancho, heapAposGc, ms, quadros, quantil, resumo, WEB } from '../apoio-chromium.mjs';

const MENSAGENS = Number(process.env.BENCH_MENSAGENS ?? 2000);
const ABERTURAS = Number(process.env.BENCH_ABERTURAS ?? 7);
const CARLA = 'carla.mendes@demo.vorlane.com.br';
const CONVERSA = 'conv-1';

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

/** Scrolls up, loading the previous page at the top each time, until the first message; frame intervals. */
const voltarTudo = (page) =>
  quadros(page, () => {
    const caixa = document.querySelector('[aria-label="Histórico da conversa"]');
    caixa.scrollTop = Math.max(0, caixa.scrollTop - 600);
    const botao = [...caixa.querySelectorAll('button')].find((b) => b.textContent === 'Carregar mensagens anteriores');
    if (caixa.scrollTop === 0 && botao) botao.click();
    return caixa.scrollTop === 0 && !botao && !caixa.textContent.includes('Carregando…');
  });

async function memoria(page, cdp) {
  return { ...(await heapAposGc(cdp)), urls: await page.evaluate(() => window.__urlsVivas.size) };
}

const ultima = await semear();
const { navegador, page, cdp } = await abrirNavegador(contarUrls);
await entrar(page, CARLA);

const aberturas = [];
for (let i = 0; i < ABERTURAS; i++) {
  // A fresh page each time: the messages come from the platform, not from the page's cache.
  await page.goto(`${WEB}/onboarding/app/inbox`);
  await page.getByRole('heading', { name: 'Atendimento', level: 1 }).waitFor();
  aberturas.push(await abrir(page, ultima));
}
const antes = await memoria(page, cdp);
const intervalos = await voltarTudo(page);
// Rows held (every message, day chips) against rows in the page (the virtualised window).
const linhas = await page.locator('[data-mensagem]').first().getAttribute('aria-setsize');
const naPagina = await page.locator('[data-mensagem]').count();
const aberta = await memoria(page, cdp);
await page.evaluate(() => {
  history.pushState({}, '', '/onboarding/app/inbox');
  dispatchEvent(new PopStateEvent('popstate'));
});
await page.getByRole('region', { name: 'Histórico da conversa' }).waitFor({ state: 'detached' });
const depois = await memoria(page, cdp);

console.log(`conversa de ${MENSAGENS} mensagens; depois de voltar todas as páginas, ${linhas} linhas no histórico, ${naPagina} bolhas na página`);
console.log(`abrir até a pintura da página mais nova (n=${aberturas.length}): mediana ${ms(quantil(aberturas, 0.5))}, pior ${ms(Math.max(...aberturas))}`);
console.log(`quadros voltando todas as páginas ${resumo(intervalos)}`);
const linha = (r, m) => `${r}: heap JS ${m.heap.toFixed(1)} MiB, ${m.nos} nós, ${m.urls} URLs de objeto vivas`;
console.log(linha('aberta na página mais nova', antes));
console.log(linha('com todas as páginas', aberta));
console.log(linha('depois de fechar', depois));
await navegador.close();
