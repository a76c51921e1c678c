// Drives the flow editor in Chromium against the stand-in started by medir.sh and prints medians.
import { abrirNavegador, entrar, gancho, heapAposGc, ms, quantil, resumo } from '../apoio-chromium.mjs';

const ABERTURAS = Number(process.env.BENCH_ABERTURAS ?? 5);
const ANA = 'ana.souza@demo.vorlane.com.br';
const EMPRESA = 'emp-aurora-moveis';
const ETAPAS = 500;

/** 500 steps in a grid: a start, then messages and two-option questions; every step linked on, plus 100 skips. */
function fluxo() {
  const nodes = [{ id: 'e0', type: 'inicio_canal', position: { x: 0, y: 0 }, data: { canais: ['whatsapp'] } }];
  const edges = [];
  for (let i = 1; i < ETAPAS; i++) {
    const pergunta = i % 5 === 0;
    nodes.push({
      id: `e${i}`,
      type: pergunta ? 'pedir_escolher' : 'enviar_mensagem',
      position: { x: (i % 20) * 300, y: Math.floor(i / 20) * 200 },
      data: pergunta ? { pergunta: `Pergunta ${i}?`, opcoes: ['Sim', 'Não'] } : { mensagem: `Mensagem ${i}: obrigado por falar com a Aurora!` },
    });
  }
  for (let i = 1; i < ETAPAS; i++) {
    const origem = nodes[i - 1];
    const saidas = origem.type === 'pedir_escolher' ? ['opcao:Sim', 'opcao:Não'] : [undefined];
    edges.push({ id: `l${i}`, source: origem.id, target: `e${i}`, ...(saidas[0] ? { sourceHandle: saidas[0] } : {}) });
    if (saidas[1] && i + 3 < ETAPAS) edges.push({ id: `s${i}`, source: origem.id, target: `e${i + 3}`, sourceHandle: saidas[1] });
  }
  return { nodes, edges };
}

function instrumentar() {
  localStorage.setItem('vorlane:tour-editor-de-fluxo:v1', 'visto');
  window.__longas = [];
  new PerformanceObserver((l) => window.__longas.push(...l.getEntries().map((e) => e.duration))).observe({ type: 'longtask', buffered: true });
}

/** From the route change to the frame after the first card is in the page. */
const abrir = (page, id) =>
  page.evaluate(
    (id) =>
      new Promise((resolver) => {
        const inicio = performance.now();
        const conferir = () => {
          if (!document.querySelector('[data-etapa-id]')) return false;
          observador.disconnect();
          requestAnimationFrame(() => setTimeout(() => resolver(performance.now() - inicio), 0));
          return true;
        };
        const observador = new MutationObserver(conferir);
        observador.observe(document.body, { subtree: true, childList: true });
        history.pushState({}, '', `/onboarding/app/agentes/${id}/fluxo`);
        dispatchEvent(new PopStateEvent('popstate'));
      }),
    id,
  );

/** A click on "Adicionar etapa" until the palette is painted. */
async function entrada(page) {
  const inicio = await page.evaluate(() => performance.now());
  await page.getByRole('button', { name: 'Adicionar etapa' }).click();
  await page.getByRole('region', { name: 'Etapas disponíveis' }).waitFor();
  const fim = await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r(performance.now()))));
  await page.getByRole('button', { name: 'Adicionar etapa' }).click();
  return fim - inicio;
}

/** Drags the first visible card over 60 pointer moves; frame intervals and long tasks meanwhile. */
async function arrastar(page) {
  const alvo = page.locator('[data-etapa-id] .cartao-nome').first();
  const caixa = await alvo.boundingBox();
  await page.evaluate(() => {
    window.__longas = [];
    window.__quadros = [];
    let anterior = performance.now();
    const quadro = (agora) => {
      window.__quadros.push(agora - anterior);
      anterior = agora;
      if (window.__amostrando) requestAnimationFrame(quadro);
    };
    window.__amostrando = true;
    requestAnimationFrame(quadro);
  });
  await page.mouse.move(caixa.x + 10, caixa.y + 8);
  await page.mouse.down();
  for (let i = 1; i <= 60; i++) {
    await page.mouse.move(caixa.x + 10 + i * 4, caixa.y + 8 + i * 2);
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(r)));
  }
  await page.mouse.up();
  return page.evaluate(() => {
    window.__amostrando = false;
    return { quadros: window.__quadros.slice(2), longas: window.__longas };
  });
}

async function main() {
  const semente = fluxo();
  const { id } = await gancho('/__test/agentes', { empresa: EMPRESA, name: 'Agente de 500 etapas', status: 'draft', flow: semente });
  console.log(`fluxo semeado: ${semente.nodes.length} etapas, ${semente.edges.length} ligações, ${JSON.stringify(semente).length} bytes`);

  const { navegador, page, cdp } = await abrirNavegador(instrumentar);
  try {
    await entrar(page, ANA);
    const aberturas = [];
    const entradas = [];
    for (let i = 0; i < ABERTURAS; i++) {
      await page.goto(`${process.env.BENCH_WEB}/onboarding/app/inbox`);
      await page.getByRole('heading', { name: 'Atendimento', level: 1 }).waitFor();
      aberturas.push(await abrir(page, id));
      entradas.push(await entrada(page));
    }
    console.log(`rota → primeiro cartão pintado ${resumo(aberturas)}`);
    console.log(`clique em "Adicionar etapa" → paleta pintada ${resumo(entradas)}`);

    for (const [zoom, cliques] of [['100 %', 0], ['40 %', 6]]) {
      for (let i = 0; i < cliques; i++) await page.getByRole('button', { name: 'Diminuir zoom' }).click();
      const { quadros, longas } = await arrastar(page);
      console.log(`arrasto a ${zoom}, quadros ${resumo(quadros)}; tarefas longas: ${longas.length}, maior ${ms(Math.max(0, ...longas))}`);
    }

    // A save of the whole flow: the drag above left changes pending.
    const pedido = page.waitForRequest((r) => r.method() === 'PATCH' && r.url().endsWith(`/agents/${id}`));
    const inicio = Date.now();
    await page.getByRole('button', { name: 'Salvar fluxo' }).click();
    const tamanho = (await pedido).postData()?.length ?? 0;
    await page.getByText('Tudo salvo', { exact: true }).waitFor();
    console.log(`salvar: ${Date.now() - inicio} ms até "Tudo salvo", corpo de ${(tamanho / 1024).toFixed(1)} KiB`);

    const antes = await heapAposGc(cdp);
    for (let i = 0; i < 200; i++) {
      await page.getByRole('button', { name: 'Adicionar etapa' }).click();
      await page.getByRole('button', { name: 'Encerrar a conversa', exact: true }).click();
    }
    const depois = await heapAposGc(cdp);
    console.log(`heap depois de GC: ${antes.heap.toFixed(1)} MiB antes, ${depois.heap.toFixed(1)} MiB depois de 200 etapas acrescentadas (histórico limitado a 100 mudanças); nós do DOM ${antes.nos} → ${depois.nos}`);
    console.log(`medianas: abertura ${ms(quantil(aberturas, 0.5))}, entrada ${ms(quantil(entradas, 0.5))}`);
  } finally {
    await navegador.close();
  }
}

await main();
