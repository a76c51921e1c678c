// Brotli size of what index.html makes the first screen load: the entry module, every modulepreload
// and stylesheet it names, and their static imports. Usage: node pacote.mjs <web build folder>
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants } from 'node:zlib';

const dist = process.argv[2];
const html = readFileSync(join(dist, 'index.html'), 'utf8');
const ligados = [...html.matchAll(/<(?:script[^>]*\bsrc|link[^>]*\bhref)="\/(assets\/[^"]+\.(?:js|css))"/g)].map((m) => m[1]);
const entrada = ligados.find((a) => html.includes(`<script type="module" crossorigin src="/${a}"`));

// Static imports only ("import{…}from"./x.js"" or "import"./x.js""); import("…") loads later.
function comImportacoes(arquivo, vistos) {
  if (vistos.has(arquivo)) return;
  vistos.add(arquivo);
  if (!arquivo.endsWith('.js')) return;
  const codigo = readFileSync(join(dist, arquivo), 'utf8');
  for (const m of codigo.matchAll(/\bimport\s*(?:[\w$*{}\s,]+from\s*)?["']\.\/([^"']+\.js)["']/g))
    comImportacoes(`assets/${m[1]}`, vistos);
}

const br = (arquivo) =>
  brotliCompressSync(readFileSync(join(dist, arquivo)), { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
const soma = (arquivos) => [...arquivos].reduce((t, a) => t + br(a), 0);
const kb = (n) => (n / 1024).toFixed(1);

const daEntrada = new Set();
comImportacoes(entrada, daEntrada);
const primeiraTela = new Set();
for (const a of ligados) comImportacoes(a, primeiraTela);
console.log(`módulo de entrada ${entrada}: ${kb(br(entrada))} KB Brotli (${kb(readFileSync(join(dist, entrada)).length)} KB)`);
console.log(`entrada e importações estáticas: ${kb(soma(daEntrada))} KB Brotli em ${daEntrada.size} arquivos`);
console.log(`primeira tela (tudo o que o index.html carrega): ${kb(soma(primeiraTela))} KB Brotli em ${primeiraTela.size} arquivos`);
