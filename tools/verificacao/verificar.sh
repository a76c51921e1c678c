#!/usr/bin/env bash
# Habits kept by ./test outside the web client's own lint:
#   lint          ESLint over the stand-in, the flow engine, the end-to-end suites and this folder
#   estrutura     import cycles, folder pairs and the folders' boundaries (estrutura.mjs, dependencias.cjs)
#   codigo-morto  knip in each package: unused files, exports and dependencies (knip.config.js)
# Usage: tools/verificacao/verificar.sh [lint|estrutura|codigo-morto]…   (none: all three)
set -euo pipefail
aqui="$(cd "$(dirname "$0")" && pwd)"
raiz="$(cd "$aqui/../.." && pwd)"
bin="$aqui/node_modules/.bin"
[ -d "$aqui/node_modules" ] || npm ci --prefix "$aqui" --no-audit --no-fund --loglevel=error

lint() {
  (cd "$raiz" && "$bin/eslint" --max-warnings 0 --config "$aqui/eslint.config.js" apps/platform-sim packages/fluxo e2e tools/verificacao)
}
estrutura() {
  (cd "$raiz" && node "$aqui/estrutura.mjs")
}
codigo_morto() {
  local falhou=0
  for pasta in apps/web apps/platform-sim packages/fluxo e2e/web e2e/shell; do
    (cd "$raiz/$pasta" && "$bin/knip" --no-progress --config "$aqui/knip.config.js") || { echo "[knip] em $pasta"; falhou=1; }
  done
  return "$falhou"
}

status=0
for passo in "${@:-lint estrutura codigo-morto}"; do
  for p in $passo; do
    echo "[verificação] $p"
    case "$p" in
      lint) lint || status=1 ;;
      estrutura) estrutura || status=1 ;;
      codigo-morto) codigo_morto || status=1 ;;
      *) echo "passo desconhecido: $p" >&2; exit 2 ;;
    esac
  done
done
exit "$status"
