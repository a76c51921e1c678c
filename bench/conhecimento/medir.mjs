// Sends 20 MiB from the knowledge page under each line condition and reads, from the page itself, every
// move of the progress bar and every long task of the main thread.
import { writeFileSync } from 'node:fs';
import { cpus, loadavg, tmpdir } from 'node:os';
import { join } from 'node:path';
import { abrirNavegador, entrar, ms } from '../apoio-chromium.mjs';

const TELA = `${process.env.BENCH_WEB}/onboarding/app/agentes/agt-aurora-lia/conhecimento`;
const MIB = 1024 * 1024;
const CONDICOES = [
  { nome: 'loopback', rede: { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 } },
  { nome: '5 Mbit/s', rede: { offline: false, latency: 20, downloadThroughput: 625_000, uploadThroughput: 625_000 } },
];

// Runs in every document: the bar's moves and the long tasks, with their times.
function vigiar() {
  window.__movimentos = [];
  window.__tarefas = [];
  new PerformanceObserver((l) => window.__tarefas.push(...l.getEntries().map((e) => e.duration))).observe({ type: 'longtask', buffered: true });
  new MutationObserver((ms) => {
    for (const m of ms) if (m.target.tagName === 'PROGRESS') window.__movimentos.push(performance.now());
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ['value'] });
}

const { navegador, page, cdp } = await abrirNavegador(vigiar);
await entrar(page, 'ana.souza@demo.vorlane.com.br');
await cdp.send('Network.enable');
// Chosen by path, as a person would: a buffer handed through the protocol would be decoded in the page
// and count as one of its long tasks.
const arquivo = join(tmpdir(), 'vorlane-bench-20mib.txt');
writeFileSync(arquivo, Buffer.alloc(20 * MIB, 'Entrega em 30 dias. '));

console.log(`máquina: ${cpus().length} núcleos, carga ${loadavg().map((c) => c.toFixed(1)).join(' ')}`);
for (const { nome, rede } of CONDICOES) {
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await page.goto(TELA);
  await page.getByText(/Documentos \(\d+\/20\)/).waitFor();
  await cdp.send('Network.emulateNetworkConditions', rede);
  const t0 = Date.now();
  await page.getByLabel('Arraste um arquivo ou clique para enviar').setInputFiles(arquivo);
  await page.getByText('Documento enviado').first().waitFor({ timeout: 180_000 });
  const total = Date.now() - t0;
  const { movimentos, tarefas } = await page.evaluate(() => ({ movimentos: window.__movimentos, tarefas: window.__tarefas }));
  const intervalos = movimentos.slice(1).map((t, k) => t - movimentos[k]);
  const duracao = (movimentos.at(-1) - movimentos[0]) / 1000 || 1;
  console.log(
    `${nome}: total ${ms(total)}; a barra mudou ${movimentos.length} vezes (${(movimentos.length / duracao).toFixed(1)}/s), maior intervalo ${ms(Math.max(0, ...intervalos))}; maior tarefa longa ${tarefas.length ? ms(Math.max(...tarefas)) : 'nenhuma (< 50 ms)'}`,
  );
}
await navegador.close();
