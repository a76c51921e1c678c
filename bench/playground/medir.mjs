// Drives the playground and the configuration wizard in Chromium against the stand-in started by medir.sh
// and prints medians and p95s.
import { abrirNavegador, entrar, gancho, heapAposGc, ms, quantil, resumo } from '../apoio-chromium.mjs';

const ENVIOS = Number(process.env.BENCH_ENVIOS ?? 30);
const TECLAS = Number(process.env.BENCH_TECLAS ?? 200);
const ANA = 'ana.souza@demo.vorlane.com.br';
const EMPRESA = 'emp-aurora-moveis';
const ETAPAS = 500;

const no = (id, type, data, i) => ({ id, type, position: { x: (i % 20) * 300, y: Math.floor(i / 20) * 200 }, data });

/** A start, then 499 messages and two-option questions, each question's second option skipping two steps. */
function fluxoGrande() {
  const nodes = [no('e0', 'inicio_canal', { canais: ['whatsapp'] }, 0)];
  const edges = [];
  for (let i = 1; i < ETAPAS; i++) {
    const pergunta = i % 5 === 0;
    nodes.push(no(`e${i}`, pergunta ? 'pedir_escolher' : 'enviar_mensagem', pergunta ? { pergunta: `Pergunta ${i}?`, opcoes: ['Sim', 'Não'] } : { mensagem: `Mensagem ${i}.` }, i));
  }
  for (let i = 1; i < ETAPAS; i++) {
    const origem = nodes[i - 1];
    const questao = origem.type === 'pedir_escolher';
    edges.push({ id: `l${i}`, source: origem.id, target: `e${i}`, ...(questao ? { sourceHandle: 'opcao:Sim' } : {}) });
    if (questao && i + 2 < ETAPAS) edges.push({ id: `s${i}`, source: origem.id, target: `e${i + 2}`, sourceHandle: 'opcao:Não' });
  }
  return { nodes, edges };
}

/** A greeting, then a question waiting for the customer: each new conversation answers "Olá" with both. */
const FLUXO_CURTO = {
  nodes: [
    no('inicio', 'inicio_canal', { canais: ['whatsapp'] }, 0),
    no('oi', 'enviar_mensagem', { mensagem: 'Olá! Que bom falar com você.' }, 1),
    no('menu', 'pedir_escolher', { pergunta: 'Sobre o que você quer falar?', opcoes: ['Prazo', 'Pagamento'] }, 2),
  ],
  edges: [
    { id: 'l1', source: 'inicio', target: 'oi' },
    { id: 'l2', source: 'oi', target: 'menu' },
  ],
};

/**
 * Runs in the page: from the Enter key on the message box to the frame after the agent's `n`-th line is in
 * the log. The listener is set before the key is sent, so the key's own timestamp starts the clock.
 */
const esperarResposta = (page, n) =>
  page.evaluate(
    (n) =>
      new Promise((resolver) => {
        const caixa = document.querySelector('textarea[aria-label="Mensagem"]');
        let inicio = null;
        caixa.addEventListener('keydown', (e) => (inicio = e.timeStamp), { once: true, capture: true });
        const conferir = () => {
          if (inicio === null || document.querySelectorAll('.playground-agente').length < n) return;
          observador.disconnect();
          requestAnimationFrame(() => setTimeout(() => resolver(performance.now() - inicio), 0));
        };
        const observador = new MutationObserver(conferir);
        observador.observe(document.querySelector('[role="log"]'), { subtree: true, childList: true });
      }),
    n,
  );

async function enviar(page, texto, agenteNumero) {
  const caixa = page.getByRole('textbox', { name: 'Mensagem' });
  await caixa.fill(texto);
  const espera = esperarResposta(page, agenteNumero);
  await caixa.press('Enter');
  return espera;
}

async function playground(page) {
  // A script agent answering from one ready document: every send is one agent line more.
  const roteiro = (await gancho('/__test/agentes', { empresa: EMPRESA, name: 'Roteiro', modoDoFluxo: 'roteiro', flow: FLUXO_CURTO })).id;
  await gancho(`/__test/agentes/${roteiro}/documentos`, { quantidade: 1, empresa: EMPRESA });
  await page.goto(`${process.env.BENCH_WEB}/onboarding/app/agentes/${roteiro}/playground`);
  await page.getByText('Envie a primeira mensagem para começar.').waitFor();
  const tempos = [];
  for (let i = 1; i <= ENVIOS; i++) tempos.push(await enviar(page, i % 2 ? 'Qual o documento de teste?' : 'Vocês abrem no domingo?', i));
  console.log(`playground, agente roteiro: Enter → resposta pintada ${resumo(tempos)}`);

  // A guaranteed agent: a fresh conversation each time, "Olá" through the engine, the identified greeting.
  const garantido = (await gancho('/__test/agentes', { empresa: EMPRESA, name: 'Garantido', modoDoFluxo: 'garantido', flow: FLUXO_CURTO })).id;
  await page.goto(`${process.env.BENCH_WEB}/onboarding/app/agentes/${garantido}/playground`);
  const garantidos = [];
  for (let i = 0; i < ENVIOS; i++) {
    if (i > 0) await page.getByRole('button', { name: 'Nova conversa' }).click();
    await page.getByText('Envie a primeira mensagem para começar.').waitFor();
    await page.getByRole('button', { name: 'Enviar' }).waitFor();
    garantidos.push(await enviar(page, 'Olá', 2));
  }
  console.log(`playground, agente garantido: Enter → resposta pintada ${resumo(garantidos)}`);
  return { roteiro: quantil(tempos, 0.5), garantido: quantil(garantidos, 0.5) };
}

/** A 4000 × 3000 JPEG of noise (it compresses badly, like a photo), made in the page, as base64. */
const fotoDe12Mp = (page, semente) =>
  page.evaluate((semente) => {
    const tela = document.createElement('canvas');
    tela.width = 4000;
    tela.height = 3000;
    const ctx = tela.getContext('2d');
    const pedaco = ctx.createImageData(400, 300);
    for (let i = 0; i < pedaco.data.length; i++) pedaco.data[i] = ((i + semente) * 2654435761) % 256;
    for (let x = 0; x < 4000; x += 400) for (let y = 0; y < 3000; y += 300) ctx.putImageData(pedaco, x, y);
    return tela.toDataURL('image/jpeg', 0.92).split(',')[1];
  }, semente);

/** From the file input's change to the frame after the re-encoded picture is shown; its stored size. */
async function trocarFoto(page, arquivo) {
  const espera = page.evaluate(
    () =>
      new Promise((resolver) => {
        const entrada = document.querySelector('input[type="file"][accept^="image/"]');
        const antes = document.querySelector('img.assistente-imagem')?.getAttribute('src') ?? null;
        let inicio = null;
        entrada.addEventListener('change', () => (inicio = performance.now()), { once: true, capture: true });
        const observador = new MutationObserver(() => {
          const src = document.querySelector('img.assistente-imagem')?.getAttribute('src') ?? null;
          if (inicio === null || !src || src === antes) return;
          observador.disconnect();
          requestAnimationFrame(() => setTimeout(() => resolver({ tempo: performance.now() - inicio, bytes: Math.ceil(((src.length - src.indexOf(',') - 1) * 3) / 4) }), 0));
        });
        observador.observe(document.body, { subtree: true, childList: true, attributes: true, attributeFilter: ['src'] });
      }),
  );
  await page.getByLabel('Enviar imagem própria').setInputFiles(arquivo);
  return espera;
}

/** Clicks a footer button in the page and waits for the frame after the step's title reads `titulo`. */
const mudarDeEtapa = (page, rotulo, titulo) =>
  page.evaluate(
    ({ rotulo, titulo }) =>
      new Promise((resolver) => {
        const inicio = performance.now();
        const observador = new MutationObserver(() => {
          if (document.getElementById('assistente-titulo-da-etapa')?.textContent !== titulo) return;
          observador.disconnect();
          requestAnimationFrame(() => setTimeout(() => resolver(performance.now() - inicio), 0));
        });
        observador.observe(document.body, { subtree: true, childList: true, characterData: true });
        [...document.querySelectorAll('.assistente-rodape button')].find((b) => b.textContent.trim() === rotulo).click();
      }),
    { rotulo, titulo },
  );

/** Keystroke latencies in the page: each key's own timestamp to the frame after its input event. */
function instrumentarTeclas() {
  window.__teclas = [];
  let tecla = null;
  addEventListener('keydown', (e) => (tecla = e.timeStamp), { capture: true });
  addEventListener(
    'input',
    () => {
      const inicio = tecla;
      if (inicio !== null) requestAnimationFrame(() => setTimeout(() => window.__teclas.push(performance.now() - inicio), 0));
      tecla = null;
    },
    { capture: true },
  );
}

async function assistente(page, cdp) {
  const fluxo = fluxoGrande();
  const { id } = await gancho('/__test/agentes', { empresa: EMPRESA, name: 'Assistente de 500 etapas', status: 'draft', modoDoFluxo: 'roteiro', flow: fluxo });
  console.log(`assistente: fluxo de ${fluxo.nodes.length} etapas e ${fluxo.edges.length} ligações no formulário (${(JSON.stringify(fluxo).length / 1024).toFixed(0)} KiB)`);
  await page.goto(`${process.env.BENCH_WEB}/onboarding/app/agentes/${id}`);
  await page.getByRole('heading', { name: 'Perfil do agente' }).waitFor();

  const fotos = [];
  let maior = 0;
  for (let i = 0; i < 5; i++) {
    const buffer = Buffer.from(await fotoDe12Mp(page, i), 'base64');
    maior = Math.max(maior, buffer.length);
    fotos.push(await trocarFoto(page, { name: `foto-${i}.jpg`, mimeType: 'image/jpeg', buffer }));
  }
  console.log(
    `foto de 12 MP (até ${(maior / 1_048_576).toFixed(1)} MiB) → imagem reduzida mostrada ${resumo(fotos.map((f) => f.tempo))}; guardada com até ${(Math.max(...fotos.map((f) => f.bytes)) / 1024).toFixed(1)} KiB`,
  );

  await page.getByRole('button', { name: /^2\. Comportamento/ }).click();
  await page.getByRole('heading', { name: 'Comportamento', level: 2 }).waitFor();
  const instrucoes = page.getByLabel('Instruções personalizadas');
  await instrucoes.fill('');
  await instrucoes.focus();
  await page.evaluate(() => (window.__teclas = []));
  const texto = 'Responda com calma e confirme o pedido antes de encerrar. ';
  for (let i = 0; i < TECLAS; i++) await page.keyboard.press(texto[i % texto.length] === ' ' ? 'Space' : texto[i % texto.length]);
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 50))));
  const teclas = await page.evaluate(() => window.__teclas);
  console.log(`etapa 2, tecla → pintura nas instruções ${resumo(teclas)}`);

  const ida = [];
  const volta = [];
  let corpo = 0;
  page.on('request', (r) => {
    if (r.method() === 'PATCH' && r.url().endsWith(`/agents/${id}`)) corpo = Math.max(corpo, r.postData()?.length ?? 0);
  });
  for (let i = 0; i < 10; i++) {
    ida.push(await mudarDeEtapa(page, 'Continuar', 'Base de conhecimento'));
    volta.push(await mudarDeEtapa(page, 'Voltar', 'Comportamento'));
  }
  console.log(`mudança de etapa com o rascunho salvo (PATCH de ${(corpo / 1024).toFixed(0)} KiB): Continuar 2 → 3 ${resumo(ida)}; Voltar 3 → 2 ${resumo(volta)}`);
  const { heap, nos } = await heapAposGc(cdp);
  console.log(`heap depois de GC no assistente: ${heap.toFixed(1)} MiB, ${nos} nós do DOM`);
  return { tecla: quantil(teclas, 0.95), etapa: quantil(ida, 0.5), foto: quantil(fotos.map((f) => f.tempo), 0.5) };
}

async function main() {
  const { navegador, page, cdp } = await abrirNavegador(instrumentarTeclas);
  try {
    await entrar(page, ANA);
    const p = await playground(page);
    const a = await assistente(page, cdp);
    console.log(
      `medianas: resposta ${ms(p.roteiro)} (roteiro), ${ms(p.garantido)} (garantido); tecla p95 ${ms(a.tecla)}; etapa salva ${ms(a.etapa)}; foto de 12 MP ${ms(a.foto)}`,
    );
  } finally {
    await navegador.close();
  }
}

await main();
