// Figures of the customer import on a real stand-in: the CSV parser at 100,000 rows, the preview and the
// simple import of a 5,000-row file, the same file as an advanced import job, and the stand-in's memory
// after it. Prints medians, never asserts.
// npx tsx scripts/medir-importacao.ts [rodadas=5]
import { Cliente, subir } from '../src/clienteDeTeste.js';
import { analisarCsv } from '../src/importacao/csv.js';

const rodadas = Number(process.argv[2] ?? 5);
const mediana = (xs: number[]) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)]!;
const arquivo = (linhas: number) =>
  ['Nome;Celular;Profissão;Endereço', ...Array.from({ length: linhas }, (_, i) => `João Conceição ${i};11 9${String(i).padStart(8, '0')};Arquiteta;"Rua das Acácias, ${i}\nApto ${i % 90}"`)].join('\r\n');

const grande = arquivo(100_000);
const tempos: number[] = [];
for (let i = 0; i < rodadas; i++) {
  const t0 = performance.now();
  analisarCsv(grande);
  tempos.push(performance.now() - t0);
}
console.log(`parser: 100.000 linhas, ${(Buffer.byteLength(grande) / 1024 / 1024).toFixed(1)} MB, mediana ${mediana(tempos).toFixed(0)} ms`);

const servidor = await subir({});
const api = new Cliente(servidor);
const sessao = await api.entrar('ana.souza@demo.vorlane.com.br');
const texto = arquivo(5000);
const previas: number[] = [];
let mapeamento: unknown;
for (let i = 0; i < rodadas; i++) {
  const t0 = performance.now();
  const r = await api.pedir('/dados-do-cliente/clientes/importar/previa', { metodo: 'POST', corpo: { texto }, sessao });
  previas.push(performance.now() - t0);
  mapeamento = (r.corpo as { mapeamento: unknown }).mapeamento;
}
console.log(`prévia: 5.000 linhas, ${(Buffer.byteLength(texto) / 1024).toFixed(0)} KB, mediana ${mediana(previas).toFixed(0)} ms`);
// The first run creates 5,000 customers; the repeats find every one by phone and write nothing.
for (let i = 0; i < 2; i++) {
  const t0 = performance.now();
  const r = await api.pedir('/dados-do-cliente/clientes/importar', { metodo: 'POST', corpo: { texto, mapeamento }, sessao });
  const { criados, atualizados } = r.corpo as { criados: number; atualizados: number };
  console.log(`importação ${i + 1}: ${criados} criados, ${atualizados} atualizados, ${(performance.now() - t0).toFixed(0)} ms`);
}
// The advanced import of the same file as a job, batch after batch through the test hook, over the customers just made.
await api.pedir('/__test/importacoes/ritmo', { metodo: 'POST', corpo: { automatico: false } });
const t0 = performance.now();
const { corpo: job } = await api.pedir('/dados-do-cliente/clientes/importacoes', { metodo: 'POST', corpo: { nomeDoArquivo: 'medida.csv', texto, separador: ';', mapeamento }, sessao });
const preparo = performance.now() - t0;
await api.pedir(`/dados-do-cliente/clientes/importacoes/${(job as { id: string }).id}/iniciar`, { metodo: 'POST', sessao });
let estado = 'em_andamento';
const t1 = performance.now();
while (estado === 'em_andamento') estado = ((await api.pedir(`/__test/importacoes/${(job as { id: string }).id}/passo`, { metodo: 'POST', corpo: {} })).corpo as { estado: string }).estado;
console.log(`trabalho: 5.000 linhas preparadas em ${preparo.toFixed(0)} ms, 25 lotes em ${(performance.now() - t1).toFixed(0)} ms (${estado})`);
console.log(`RSS do processo (stand-in e medidor): ${(process.memoryUsage().rss / 1024 / 1024).toFixed(0)} MB`);
await servidor.fechar();
