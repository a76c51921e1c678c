// Serves a built web client on loopback with the single-page fallback: a path that is not a
// file gets index.html, as the platform's web host does. Each DE=PARA pair swaps an origin the
// build was made with for another in the text files, so one build serves every parallel worker
// against its own stand-in. Usage: node servir.mjs DIST PORT [DE=PARA…]
import { createReadStream, readFileSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize, sep } from 'node:path';

const [dist, porta, ...pares] = process.argv.slice(2);
const trocas = pares.map((par) => par.split('='));
if (!dist || !porta || trocas.some((t) => t.length !== 2 || !t[0])) {
  console.error('uso: node servir.mjs DIST PORTA [DE=PARA…]');
  process.exit(2);
}
const raiz = normalize(dist);
const TIPOS = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
  '.woff2': 'font/woff2',
  '.webmanifest': 'application/manifest+json',
};

const TEXTOS = new Set(['.html', '.js', '.css', '.json', '.webmanifest']);
const trocados = new Map();
function trocado(caminho) {
  if (!trocados.has(caminho)) {
    trocados.set(caminho, trocas.reduce((texto, [de, para]) => texto.replaceAll(de, para), readFileSync(caminho, 'utf8')));
  }
  return trocados.get(caminho);
}

function arquivo(caminho) {
  try {
    return statSync(caminho).isFile() ? caminho : null;
  } catch {
    return null;
  }
}

createServer((req, res) => {
  const { pathname } = new URL(req.url ?? '/', 'http://127.0.0.1');
  const pedido = normalize(join(raiz, decodeURIComponent(pathname)));
  const dentro = pedido === raiz || pedido.startsWith(raiz + sep);
  // Only extension-less paths are routes; a missing asset stays a 404.
  const alvo = (dentro && arquivo(pedido)) || (extname(pathname) === '' ? join(raiz, 'index.html') : null);
  if (!alvo) {
    res.writeHead(404).end();
    return;
  }
  res.writeHead(200, { 'Content-Type': TIPOS[extname(alvo)] ?? 'application/octet-stream', 'Cache-Control': 'no-cache' });
  if (trocas.length && TEXTOS.has(extname(alvo))) res.end(trocado(alvo));
  else createReadStream(alvo).pipe(res);
}).listen(Number(porta), '127.0.0.1', () => console.log(`servindo ${raiz} em http://127.0.0.1:${porta}`));
