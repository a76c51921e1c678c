// Times, from the click to the next painted frame, switching to the lost deals and opening a case; then
// counts the reads of a case while its analysis runs and after it concludes, with the heap at each end.
import { cpus, loadavg } from 'node:os';
import { abrirNavegador, entrar, gancho, heapAposGc, resumo, WEB } from '../apoio-chromium.mjs';

const TELA = `${WEB}/onboarding/app/crm/perdas?periodo=180`;
const VEZES = 20;
const MINUTO = 60_000;
const pintado = (page) => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0))));

const { navegador, page, cdp } = await abrirNavegador();
await entrar(page, 'ana.souza@demo.vorlane.com.br');
console.log(`máquina: ${cpus().length} núcleos, carga ${loadavg().map((c) => c.toFixed(1)).join(' ')}`);

await page.goto(TELA);
await page.getByRole('heading', { name: 'Motivos das perdas' }).waitFor();
const troca = [];
const abertura = [];
for (let i = 0; i < VEZES; i++) {
  const t0 = performance.now();
  await page.getByRole('navigation', { name: 'Áreas da Análise de perdas' }).getByRole('button', { name: 'Oportunidades perdidas' }).click();
  await page.getByRole('region', { name: 'Oportunidades perdidas' }).getByRole('link').first().waitFor();
  await pintado(page);
  troca.push(performance.now() - t0);

  const linha = page.getByRole('region', { name: 'Oportunidades perdidas' }).getByRole('link').nth(i % 10);
  const t1 = performance.now();
  await linha.click();
  await page.getByRole('region', { name: 'Caso de perda' }).getByRole('heading', { level: 2 }).waitFor();
  await page.getByRole('region', { name: 'Caso de perda' }).getByRole('tab', { name: 'Diagnóstico' }).waitFor();
  await pintado(page);
  abertura.push(performance.now() - t1);

  await page.getByRole('navigation', { name: 'Áreas da Análise de perdas' }).getByRole('button', { name: 'Visão geral' }).click();
  await page.getByRole('heading', { name: 'Motivos das perdas' }).waitFor();
}
console.log(`troca de área até a pintura ${resumo(troca)}`);
console.log(`abertura do caso até a pintura ${resumo(abertura)}`);

// One case analysing: the screen re-reads it every 5 s until it concludes, then stops.
const casos = await gancho('/__test/perdas/casos', undefined, 'GET');
const alvo = casos.at(-1).id;
await gancho(`/__test/perdas/ritmo`, { automatico: false });
await gancho(`/__test/perdas/casos/${alvo}/analise`, { status: 'analisando' });
await page.goto(`${TELA}&area=casos&caso=${alvo}`);
await page.getByText('Analisando o histórico disponível.').waitFor();
const leituras = async () => (await gancho(`/__test/requisicoes?prefixo=${encodeURIComponent(`/analise-de-perdas/casos/${alvo}`)}`, undefined, 'GET')).filter((r) => r.metodo === 'GET').length;

const antes = await heapAposGc(cdp);
const l0 = await leituras();
await page.waitForTimeout(2 * MINUTO);
const l1 = await leituras();
const analisando = await heapAposGc(cdp);
await gancho(`/__test/perdas/casos/${alvo}/analise`, { status: 'concluida' });
await page.getByRole('heading', { name: 'Resumo factual' }).waitFor({ timeout: 15_000 });
const l2 = await leituras();
await page.waitForTimeout(2 * MINUTO);
const l3 = await leituras();
const depois = await heapAposGc(cdp);
console.log(`analisando: ${((l1 - l0) / 2).toFixed(1)} leituras do caso por minuto; concluída: ${((l3 - l2) / 2).toFixed(1)} por minuto`);
console.log(`heap JS após GC: ${antes.heap.toFixed(1)} → ${analisando.heap.toFixed(1)} → ${depois.heap.toFixed(1)} MiB (nós ${antes.nos} → ${depois.nos})`);
await navegador.close();
