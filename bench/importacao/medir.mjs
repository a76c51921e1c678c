// Drives the three customer-data imports in Chromium against the stand-in started by medir.sh; prints medians.
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createRequire } from 'node:module';
import { abrirNavegador, entrar, heapAposGc, ms, quantil, resumo, WEB } from '../apoio-chromium.mjs';

const RODADAS = Number(process.env.BENCH_RODADAS ?? 5);
const PID = process.env.BENCH_PID_DO_SIMULADOR;
const BRUNO = 'bruno.carvalho@demo.vorlane.com.br';
const CLIENTES = '/onboarding/app/clientes';
const IMPORTAR_CLIENTES = '/onboarding/app/clientes/importar';
const OPORTUNIDADES = '/onboarding/app/crm/oportunidades';
const raiz = new URL('../../', import.meta.url);
const MiB = 1_048_576;

// ---- Files, as Excel on pt-BR Windows saves them (Latin-1 letters only, so Buffer's latin1 is Windows-1252).

const CABECALHO = 'Nome;Celular;Profissão;Endereço;Observações';
const OBSERVACAO = 'Prefere atendimento à tarde; orçamento de reforma da cozinha, não ligar após às 18h. Indicação da Conceição. ';
function clientes(linhas, observacao) {
  const corpo = Array.from({ length: linhas }, (_, i) => `João Conceição ${i};11 9${String(i).padStart(8, '0')};Arquiteta;"Rua das Acácias, ${i}\r\nApto ${i % 90}";"${observacao}"`);
  return [CABECALHO, ...corpo].join('\r\n');
}
// 5,000 rows as close under 2 MiB as the UTF-8 copy allows (its accents take two bytes).
let repeticoes = 1;
while (Buffer.byteLength(clientes(5000, OBSERVACAO.repeat(repeticoes + 1)), 'utf8') < 2 * MiB) repeticoes++;
let observacao = OBSERVACAO.repeat(repeticoes);
while (Buffer.byteLength(clientes(5000, observacao + 'x'.repeat(10)), 'utf8') < 2 * MiB - 4096) observacao += 'x'.repeat(10);
const TEXTO_5000 = clientes(5000, observacao);
const ARQUIVOS = { 'Windows-1252': Buffer.from(TEXTO_5000, 'latin1'), 'UTF-8': Buffer.from(TEXTO_5000, 'utf8') };
const ENORME = Buffer.from(clientes(100_000, 'Cliente antigo.'), 'latin1');
const LINHAS_DEMAIS = Buffer.from(['Nome;Celular', ...Array.from({ length: 6000 }, (_, i) => `Inês ${i};11 98${String(i).padStart(7, '0')}`)].join('\r\n'), 'latin1');
const NEGOCIOS = ['Nome;Telefone;Valor;Etapa;Origem', ...Array.from({ length: 5000 }, (_, i) => `"Cozinha ""planejada"" do João ${i}";11 96123-4567;1.500,00;Qualificação;indicação`)].join('\r\n');
const NEGOCIOS_ENORME = Buffer.from(['Nome;Telefone;Valor;Etapa;Origem', ...Array.from({ length: 100_000 }, (_, i) => `Cozinha do João ${i};11 96123-4567;1.500,00;Qualificação;indicação;${'x'.repeat(40)}`)].join('\r\n'), 'latin1');
const NEGOCIOS_DEMAIS = Buffer.from(['Nome;Telefone;Valor', ...Array.from({ length: 6000 }, (_, i) => `Closet ${i};11 96123-4567;10,00`)].join('\r\n'), 'latin1');
// Chosen from disk: a buffer given to setInputFiles is rebuilt inside the page, a long task of the harness's own.
const pasta = mkdtempSync(join(process.env.E2E_SAIDA ?? tmpdir(), 'importacao-'));
let arquivos = 0;
const emDisco = (buffer) => {
  const caminho = join(pasta, `arquivo-${arquivos++}.csv`);
  writeFileSync(caminho, buffer);
  return caminho;
};
const kb = (b) => `${(b.length / 1024).toFixed(0)} KiB`;
const mib = (n) => `${n < 0 ? '−' : '+'}${Math.abs(n).toFixed(1)} MiB`;

// ---- The client's own reader (leitor.ts, csv.ts, oportunidades.ts) as one script for the page, types stripped.

const ts = createRequire(new URL('apps/web/package.json', raiz))('typescript');
function leitorParaAPagina() {
  const fonte = ['leitor.ts', 'csv.ts', 'oportunidades.ts']
    .map((f) => readFileSync(new URL(`apps/web/src/importacao/${f}`, raiz), 'utf8'))
    .join('\n')
    .replace(/^import .*$/gm, '')
    .replace(/^export /gm, '');
  const { outputText } = ts.transpileModule(fonte, { compilerOptions: { target: ts.ScriptTarget.ES2022, module: ts.ModuleKind.None } });
  // csv.ts reads with papaparse: its browser build defines the global `Papa` the stripped import named.
  const papaparse = readFileSync(new URL('apps/web/node_modules/papaparse/papaparse.min.js', raiz), 'utf8');
  return `${papaparse}\n(() => { ${outputText}\n window.__leitor = { decodificar, analisarCsv, lerArquivo, linhasDeOportunidades }; })();`;
}

// ---- In the page: when a condition on the document first holds (after the frame that shows it), when a file was chosen, long tasks.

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
      if (!conferir()) observador.observe(document.documentElement, { subtree: true, childList: true, characterData: true, attributes: true });
    });
  window.__escolhido = 0;
  document.addEventListener('change', (ev) => ev.target?.type === 'file' && (window.__escolhido = performance.now()), true);
  window.__longas = [];
  new PerformanceObserver((l) => window.__longas.push(...l.getEntries().map((e) => ({ inicio: e.startTime, duracao: e.duration })))).observe({ type: 'longtask', buffered: true });
}

const { navegador, page, cdp } = await abrirNavegador(instrumentar);
page.setDefaultTimeout(120_000);

/** Samples the JS heap from outside until `parar()`; the highest value seen, in MiB. */
function picoDoHeap() {
  let maior = 0;
  let ativo = true;
  const laco = (async () => {
    while (ativo) {
      const { usedSize } = await cdp.send('Runtime.getHeapUsage');
      maior = Math.max(maior, usedSize / MiB);
      await new Promise((r) => setTimeout(r, 10));
    }
  })();
  return async () => {
    ativo = false;
    await laco;
    return maior;
  };
}

const memoriaDoSimulador = () => {
  const status = readFileSync(`/proc/${PID}/status`, 'utf8');
  const campo = (n) => Number(status.match(new RegExp(`${n}:\\s+(\\d+)`))[1]) / 1024;
  return `RSS ${campo('VmRSS').toFixed(0)} MB (pico ${campo('VmHWM').toFixed(0)} MB)`;
};

const pedidosDesde = (inicio) => page.evaluate(([api, t]) => performance.getEntriesByType('resource').filter((r) => r.name.startsWith(api) && r.startTime >= t), [process.env.BENCH_API, inicio]);
const maiorTarefa = (de, ate) => page.evaluate(([a, b]) => Math.max(0, ...window.__longas.filter((l) => l.inicio + l.duracao >= a && l.inicio <= b).map((l) => l.duracao)), [de, ate]);

async function abrirAssistente() {
  await page.goto(`${WEB}${CLIENTES}`);
  await page.getByRole('button', { name: 'Mais ações' }).click();
  await page.getByRole('menuitem', { name: 'Importação avançada' }).click();
  return page.getByRole('dialog', { name: 'Importação avançada' });
}

const ABRIR = {
  'Importar clientes': async () => {
    await page.goto(`${WEB}${IMPORTAR_CLIENTES}`);
    return page.getByRole('dialog', { name: 'Importar clientes' });
  },
  'Importação avançada': abrirAssistente,
  'Importar oportunidades (CSV)': async () => {
    await page.goto(`${WEB}${OPORTUNIDADES}`);
    await page.getByRole('button', { name: 'Importar oportunidades (CSV)' }).click();
    return page.getByRole('dialog', { name: 'Importar oportunidades (CSV)' });
  },
};

try {
  await entrar(page, BRUNO);
  console.log(`arquivos: 5.000 linhas Windows-1252 ${kb(ARQUIVOS['Windows-1252'])}, UTF-8 ${kb(ARQUIVOS['UTF-8'])}; 100.000 linhas ${kb(ENORME)}; 6.000 linhas ${kb(LINHAS_DEMAIS)}`);
  console.log(`simulador no início: ${memoriaDoSimulador()}`);

  // The reader's steps alone, in the page, on the same bytes.
  await page.addScriptTag({ content: leitorParaAPagina() });
  const partes = await page.evaluate(
    async ({ arquivos, negocios, rodadas }) => {
      const bytes = Object.fromEntries(Object.entries(arquivos).map(([n, b64]) => [n, Uint8Array.from(atob(b64), (c) => c.charCodeAt(0))]));
      const medir = (f) => {
        const t = [];
        for (let i = 0; i < rodadas; i++) {
          const t0 = performance.now();
          f();
          t.push(performance.now() - t0);
        }
        return t;
      };
      const L = window.__leitor;
      const saida = {};
      for (const [nome, b] of Object.entries(bytes)) {
        const { texto } = L.decodificar(b);
        saida[`decodificar (${nome})`] = medir(() => L.decodificar(b));
        saida[`analisarCsv (${nome})`] = medir(() => L.analisarCsv(texto));
        saida[`JSON do corpo (${nome})`] = medir(() => JSON.stringify({ texto }));
      }
      saida['linhasDeOportunidades (5.000 linhas)'] = medir(() => L.linhasDeOportunidades(negocios));
      const enorme = new Blob([new Uint8Array(9 * 1024 * 1024)]);
      const recusas = [];
      for (let i = 0; i < rodadas; i++) {
        const t0 = performance.now();
        await L.lerArquivo(enorme).catch(() => {});
        recusas.push(performance.now() - t0);
      }
      saida['lerArquivo (9 MiB, recusado)'] = recusas;
      return saida;
    },
    { arquivos: Object.fromEntries(Object.entries(ARQUIVOS).map(([n, b]) => [n, b.toString('base64')])), negocios: NEGOCIOS, rodadas: Math.max(RODADAS, 7) },
  );
  console.log('\nleitor do cliente na página (mesmo código, sem a tela):');
  for (const [nome, t] of Object.entries(partes)) console.log(`  ${nome} ${resumo(t)}`);

  // The advanced import, file chosen → mapping step painted.
  console.log('\nImportação avançada, arquivo de 5.000 linhas escolhido → passo "Mapeamento" desenhado:');
  let dialogo;
  const caminhos = Object.fromEntries(Object.entries(ARQUIVOS).map(([n, b]) => [n, emDisco(b)]));
  for (const codificacao of Object.keys(ARQUIVOS)) {
    const r = { leitura: [], previa: [], desenho: [], total: [], tarefa: [], pico: [], depois: [] };
    for (let i = 0; i < RODADAS; i++) {
      dialogo = await abrirAssistente();
      const { heap: antes } = await heapAposGc(cdp);
      await page.evaluate(() => performance.clearResourceTimings());
      const pico = picoDoHeap();
      const pronto = page.evaluate(() => window.__quando(() => /linhas · separador/.test(document.body.innerText)));
      await dialogo.getByLabel('Escolher arquivo CSV').setInputFiles(caminhos[codificacao]);
      const fim = await pronto;
      r.pico.push((await pico()) - antes);
      const inicio = await page.evaluate(() => window.__escolhido);
      const [previa] = (await pedidosDesde(inicio)).filter((p) => p.name.endsWith('/importar/previa'));
      r.leitura.push(previa.startTime - inicio);
      r.previa.push(previa.responseEnd - previa.startTime);
      r.desenho.push(fim - previa.responseEnd);
      r.total.push(fim - inicio);
      r.tarefa.push(await maiorTarefa(inicio, fim));
      r.depois.push((await heapAposGc(cdp)).heap - antes);
    }
    console.log(`  ${codificacao}: escolha → pedido enviado (ler, decodificar, analisar, corpo) ${resumo(r.leitura)}`);
    console.log(`    POST /importar/previa ${resumo(r.previa)}; resposta → desenhado ${resumo(r.desenho)}`);
    console.log(`    total ${resumo(r.total)}; maior tarefa no fio principal ${resumo(r.tarefa)}`);
    console.log(`    heap JS: pico amostrado ${mib(quantil(r.pico, 0.5))} (pior ${mib(Math.max(...r.pico))}), após GC no mapeamento ${mib(quantil(r.depois, 0.5))}`);
  }
  console.log(`simulador após as prévias: ${memoriaDoSimulador()}`);

  // The job of the last (UTF-8) file, run by the stand-in's own timer: frames while the wizard polls it.
  await dialogo.getByRole('button', { name: 'Continuar' }).click();
  await dialogo.getByRole('heading', { name: 'Prévia da normalização' }).waitFor();
  await page.evaluate(() => performance.clearResourceTimings());
  let t = await page.evaluate(() => performance.now());
  await dialogo.getByRole('button', { name: 'Revisar' }).click();
  await dialogo.getByText('Nada foi escrito ainda.', { exact: false }).waitFor();
  const [preparo] = (await pedidosDesde(t)).filter((p) => p.name.endsWith('/clientes/importacoes'));
  console.log(`\ntrabalho: POST /importacoes (preparar 5.000 linhas) ${ms(preparo.responseEnd - preparo.startTime)}`);
  const { heap: heapAntes } = await heapAposGc(cdp);
  await page.evaluate(() => performance.clearResourceTimings());
  const quadros = page.evaluate(
    () =>
      new Promise((resolver) => {
        const lista = [];
        let anterior = performance.now();
        const quadro = (agora) => {
          lista.push(agora - anterior);
          anterior = agora;
          if (/Importação concluída\.|Cancelada|Falhou/.test(document.body.innerText)) resolver({ lista: lista.slice(2), fim: agora });
          else requestAnimationFrame(quadro);
        };
        requestAnimationFrame(quadro);
      }),
  );
  t = await page.evaluate(() => performance.now());
  await dialogo.getByRole('button', { name: /^Importar [\d.]+ linhas$/ }).click();
  const { lista, fim } = await quadros;
  const leituras = (await pedidosDesde(t)).filter((p) => /\/importacoes\/[^/]+$/.test(p.name));
  const perdidos = lista.filter((q) => q > 20).length;
  console.log(`  "Importar" → "Importação concluída." desenhado: ${ms(fim - t)} (${await dialogo.getByRole('status').textContent()})`);
  console.log(`  ${leituras.length} leituras do trabalho (uma a cada ${ms((fim - t) / Math.max(1, leituras.length))}), cada uma ${resumo(leituras.map((p) => p.responseEnd - p.startTime))}`);
  console.log(`  quadros durante a importação ${resumo(lista)}; perdidos (> 20 ms): ${perdidos} de ${lista.length}; maior tarefa ${ms(await maiorTarefa(t, fim))}`);
  console.log(`  heap JS após GC: ${heapAntes.toFixed(1)} → ${(await heapAposGc(cdp)).heap.toFixed(1)} MiB`);
  console.log(`simulador após o trabalho: ${memoriaDoSimulador()}`);

  // Refusals: files over the limits, in each import.
  console.log('\nrecusas (escolha → aviso desenhado; pedidos de importação à API depois da escolha):');
  const casos = [
    ['100.000 linhas', ENORME, ENORME],
    ['6.000 linhas', LINHAS_DEMAIS, NEGOCIOS_DEMAIS],
  ];
  for (const [importacao, abrir] of Object.entries(ABRIR)) {
    for (const [nome, deClientes, deNegocios] of casos) {
      const buffer = importacao.includes('oportunidades') ? (nome.startsWith('100') ? NEGOCIOS_ENORME : deNegocios) : deClientes;
      const caminho = emDisco(buffer);
      const tempos = [];
      const pedidos = [];
      const heaps = [];
      let aviso = '';
      for (let i = 0; i < RODADAS; i++) {
        const d = await abrir();
        await d.getByLabel('Escolher arquivo CSV').waitFor({ state: 'attached' });
        const { heap: antes } = await heapAposGc(cdp);
        await page.evaluate(() => performance.clearResourceTimings());
        const pronto = page.evaluate(() => window.__quando(() => [...document.querySelectorAll('[role="alert"]')].some((a) => /passa de/.test(a.textContent))));
        await d.getByLabel('Escolher arquivo CSV').setInputFiles(caminho);
        const fim = await pronto;
        const inicio = await page.evaluate(() => window.__escolhido);
        tempos.push(fim - inicio);
        // Anything the choice sent has started by now.
        await page.waitForTimeout(300);
        // The screen's own reads (the deal list loading behind the dialog) are not the import's.
        pedidos.push((await pedidosDesde(inicio)).filter((p) => /\/importar|\/importacoes/.test(p.name)).length);
        heaps.push((await heapAposGc(cdp)).heap - antes);
        aviso = await d.getByRole('alert').textContent();
      }
      console.log(`  ${importacao}, ${nome} (${kb(buffer)}): ${resumo(tempos)}; pedidos ${quantil(pedidos, 0.5)} (máx ${Math.max(...pedidos)}); heap após GC ${mib(quantil(heaps, 0.5))}; "${aviso.slice(0, 40)}…"`);
    }
  }
  console.log(`simulador ao fim: ${memoriaDoSimulador()}`);
} catch (erro) {
  await page.screenshot({ path: `${process.env.E2E_SAIDA ?? '/tmp'}/importacao-falha.png` });
  throw erro;
} finally {
  await navegador.close();
}
