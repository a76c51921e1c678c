// Chromium's side of the keystroke benchmark: Debian's Chromium, with a window on the caller's X
// display, opens the sign-in page and gets the keys through CDP (Input.dispatchKeyEvent) while the
// X watcher (teclas --sem-teclas) reads the e-mail field from the screen. Prints, as JSON, for each
// interval the watcher's lines and one "tecla <monotonic ms>" line per key sent.
// Usage: node chromium.mjs URL TECLAS_EXE KEY N INTERVALS(comma-separated)
import { spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

const require = createRequire(fileURLToPath(new URL('../../e2e/web/package.json', import.meta.url)));
const { chromium } = require('@playwright/test');

const [endereco, teclas, tecla, n, intervalos] = process.argv.slice(2);
const agora = () => Number(process.hrtime.bigint()) / 1e6; // CLOCK_MONOTONIC, as the watcher's
const esperarAte = (t) => new Promise((r) => setTimeout(r, Math.max(0, t - agora())));

const navegador = await chromium.launch({
  executablePath: process.env.BENCH_CHROMIUM ?? '/usr/bin/chromium',
  headless: false,
  args: ['--no-sandbox', '--no-first-run', '--disable-background-networking', '--window-position=0,0'],
});
const page = await navegador.newPage({ viewport: { width: 1280, height: 800 }, locale: 'pt-BR' });
await page.goto(endereco);
const campo = page.getByLabel('E-mail', { exact: true });
await campo.waitFor();
const caixa = await campo.boundingBox();
const [ox, oy] = await page.evaluate(() => [
  window.screenX + (window.outerWidth - window.innerWidth) / 2,
  window.screenY + window.outerHeight - window.innerHeight,
]);
const regiao = [ox + caixa.x + 8, oy + caixa.y + 6, caixa.width - 16, caixa.height - 12].map(Math.round);

const blocos = [];
for (const intervalo of intervalos.split(',').map(Number)) {
  await campo.fill('');
  await campo.focus();
  const duracao = 250 + Number(n) * intervalo + 4000;
  const vigia = spawn(teclas, [...regiao.map(String), String(duracao), '--sem-teclas']);
  let saida = '';
  vigia.stdout.on('data', (d) => (saida += d));
  const fim = new Promise((r) => vigia.on('close', r));
  const linhas = [];
  let proxima = agora() + 250;
  for (let i = 0; i < Number(n); i++, proxima += intervalo) {
    await esperarAte(proxima);
    linhas.push(`tecla ${agora()}`);
    await page.keyboard.press(tecla);
  }
  await fim;
  blocos.push({ intervalo, linhas: [...saida.trim().split('\n'), ...linhas] });
}
await navegador.close();
console.log(JSON.stringify(blocos));
