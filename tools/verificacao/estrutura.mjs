// The import-structure check, run from the repository's root: dependency-cruiser's rules
// (dependencias.cjs) over the web client, the stand-in and the flow engine, and one more that it has
// no rule for: no two folders of the web client import each other (a parent and its sub-folder
// included). Tests and their support folder are left out of the pairs: they reach everywhere.
import { spawnSync } from 'node:child_process';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const aqui = dirname(fileURLToPath(import.meta.url));
const PASTAS = ['apps/web/src', 'apps/platform-sim/src', 'packages/fluxo/src'];
const WEB = 'apps/web/src/';

const rodada = spawnSync(
  join(aqui, 'node_modules/.bin/depcruise'),
  ['--config', join(aqui, 'dependencias.cjs'), '--output-type', 'json', ...PASTAS],
  { encoding: 'utf8', maxBuffer: 256 * 1024 * 1024 },
);
if (rodada.status !== 0 && !rodada.stdout) {
  process.stderr.write(rodada.stderr);
  process.exit(2);
}
const { modules: modulos, summary: resumo } = JSON.parse(rodada.stdout);

const faltas = resumo.violations.map((v) =>
  `${v.rule.name}: ${v.cycle?.length ? [v.from, ...v.cycle.map((c) => c.name ?? c)].join(' → ') : `${v.from} → ${v.to}`}`,
);

const deProducao = (caminho) => caminho.startsWith(WEB) && !/\.test\.tsx?$/.test(caminho) && !caminho.startsWith(`${WEB}testes/`);
const arestas = new Map();
for (const m of modulos) {
  if (!deProducao(m.source)) continue;
  for (const d of m.dependencies) {
    if (!deProducao(d.resolved)) continue;
    const [de, para] = [dirname(m.source), dirname(d.resolved)];
    // The entry point and the build settings sit at the top, above every folder.
    if (de === para || `${de}/` === WEB || `${para}/` === WEB) continue;
    if (!arestas.has(`${de} ${para}`)) arestas.set(`${de} ${para}`, `${m.source} → ${d.resolved}`);
  }
}
for (const [chave, exemplo] of arestas) {
  const [de, para] = chave.split(' ');
  if (de < para && arestas.has(`${para} ${de}`)) {
    faltas.push(`pasta-de-mao-dupla: ${de} ⇄ ${para} (${exemplo}; ${arestas.get(`${para} ${de}`)})`);
  }
}

for (const falta of faltas) console.log(falta);
console.log(`[estrutura] ${resumo.totalCruised} módulos, ${resumo.totalDependenciesCruised} importações, ${faltas.length} faltas`);
process.exit(faltas.length ? 1 : 0);
