// Times the stand-in's reading of a 200-page text PDF and retrieval over 20 documents; prints figures, never asserts.
// npx tsx scripts/medir-conhecimento.ts [rodadas=200]
import { cpus, loadavg } from 'node:os';
import { recuperar, type Passagem } from '../src/conhecimento/bases.js';
import { extrair } from '../src/conhecimento/extracao.js';
import { pdfDe } from '../src/conhecimento/fixturas.js';

const rodadas = Number(process.argv[2] ?? 200);
const percentil = (xs: number[], p: number) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor((p / 100) * xs.length))]!;
const PALAVRAS = 'prazo entrega montagem garantia troca cozinha dormitório armário porta gaveta ferragem medida orçamento visita pagamento parcela frete'.split(' ');
const frase = (i: number) => Array.from({ length: 14 }, (_, k) => PALAVRAS[(i * 7 + k * 3) % PALAVRAS.length]).join(' ');

const pdf = pdfDe(Array.from({ length: 200 }, (_, i) => `Página ${i + 1}: ${frase(i)} ${frase(i + 1)}`));
const extracoes: number[] = [];
for (let i = 0; i < 23; i++) {
  const t0 = performance.now();
  const r = extrair('pdf', pdf);
  if (!r.ok || r.paginasTotais !== 200) throw new Error('a leitura do PDF falhou');
  if (i >= 3) extracoes.push(performance.now() - t0);
}

// 20 documents of 40 passages of about 1,000 characters each.
const passagens: Passagem[] = Array.from({ length: 20 * 40 }, (_, i) => ({
  fonteId: `doc-${Math.floor(i / 40)}`,
  titulo: `Documento ${Math.floor(i / 40) + 1}`,
  baseNome: 'Bench',
  revisao: 1,
  trecho: Array.from({ length: 9 }, (_, k) => frase(i + k)).join('. '),
}));
const buscas: number[] = [];
for (let i = 0; i < rodadas + 10; i++) {
  const t0 = performance.now();
  recuperar(`qual o ${PALAVRAS[i % PALAVRAS.length]} da ${PALAVRAS[(i * 5) % PALAVRAS.length]}?`, passagens);
  if (i >= 10) buscas.push(performance.now() - t0);
}

console.log(`máquina: ${cpus().length} núcleos, carga ${loadavg().map((c) => c.toFixed(1)).join(' ')}`);
console.log(`PDF de 200 páginas (${(pdf.length / 1024).toFixed(0)} KB): mediana ${percentil(extracoes, 50).toFixed(1)} ms, p95 ${percentil(extracoes, 95).toFixed(1)} ms`);
console.log(`busca em ${passagens.length} trechos de 20 documentos: mediana ${percentil(buscas, 50).toFixed(2)} ms, p95 ${percentil(buscas, 95).toFixed(2)} ms`);
