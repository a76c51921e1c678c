// knip, run by verificar.sh in each package folder: unused files, exports and dependencies. An
// export used only in its own file is not dead code, so it passes; system tools (Xvfb, openssl…)
// come from apt (scripts/dependencias.sh), so binaries are not checked.
import { relative } from 'node:path';
import { fileURLToPath } from 'node:url';

const raiz = fileURLToPath(new URL('../..', import.meta.url));
// Files started by path (a spawned server) or by hand (a measuring script), which no import or
// package script reaches (those and the tools' configs are the other entries).
const INICIADOS_A_PARTE = { 'apps/platform-sim': ['scripts/*.ts'], 'e2e/web': ['servir.mjs'] };
const extras = INICIADOS_A_PARTE[relative(raiz, process.cwd())];

export default {
  ignoreExportsUsedInFile: true,
  rules: { binaries: 'off' },
  ...(extras ? { entry: extras } : {}),
};
