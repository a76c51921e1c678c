// Times GET /conversations on a real stand-in with the benchmark load; prints medians, never asserts.
// npx tsx scripts/medir-lista.ts [N=5000] [rodadas=40]
import { Cliente, subir } from '../src/clienteDeTeste.js';

const n = Number(process.argv[2] ?? 5000);
const rodadas = Number(process.argv[3] ?? 40);
const servidor = await subir({ conversasExtras: n });
const api = new Cliente(servidor);

const percentil = (xs: number[], p: number) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor((p / 100) * xs.length))]!;

for (const email of ['ana.souza@demo.vorlane.com.br', 'carla.mendes@demo.vorlane.com.br', 'diego.lima@demo.vorlane.com.br']) {
  const sessao = await api.entrar(email);
  const tempos: number[] = [];
  let itens = 0;
  let bytes = 0;
  for (let i = 0; i < rodadas + 3; i++) {
    const t0 = performance.now();
    const resposta = await fetch(api.url('/conversations'), { headers: { Authorization: `Bearer ${sessao.accessToken}` } });
    const texto = await resposta.text();
    const ms = performance.now() - t0;
    if (i < 3) continue; // warm-up
    tempos.push(ms);
    bytes = Buffer.byteLength(texto);
    itens = (JSON.parse(texto) as unknown[]).length;
  }
  console.log(`${email.split('@')[0]}: ${itens} conversas, ${(bytes / 1024).toFixed(0)} KB, mediana ${percentil(tempos, 50).toFixed(1)} ms, p95 ${percentil(tempos, 95).toFixed(1)} ms`);
}
await servidor.fechar();
