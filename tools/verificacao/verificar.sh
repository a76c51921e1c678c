#!/usr/bin/env bash
# Habits kept by ./test beside the web client's own lint, one step per call (none: all three):
#   lint [PASTA…]          ESLint (eslint.config.js); default: the stand-in, the flow engine, the
#                          end-to-end suites and this folder
#   estrutura              import cycles, folder pairs and boundaries (estrutura.mjs, dependencias.cjs)
#   codigo-morto [PASTA…]  knip in each package folder: unused files, exports and dependencies
#                          (knip.config.js); default: every package
set -euo pipefail
aqui="$(cd "$(dirname "$0")" && pwd)"
raiz="$(cd "$aqui/../.." && pwd)"
bin="$aqui/node_modules/.bin"
[ -d "$aqui/node_modules" ] || npm ci --prefix "$aqui" --no-audit --no-fund --loglevel=error

passo="${1:-}"
[ $# -gt 0 ] && shift
case "$passo" in
  lint)
    cd "$raiz" && "$bin/eslint" --max-warnings 0 --config "$aqui/eslint.config.js" ${@:-apps/platform-sim packages/fluxo e2e tools/verificacao}
    ;;
  estrutura)
    cd "$raiz" && node "$aqui/estrutura.mjs"
    ;;
  codigo-morto)
    falhou=0
    for pasta in ${@:-apps/web apps/platform-sim packages/fluxo e2e/web e2e/shell}; do
      (cd "$raiz/$pasta" && "$bin/knip" --no-progress --config "$aqui/knip.config.js") || { echo "[knip] faltas em $pasta"; falhou=1; }
    done
    exit "$falhou"
    ;;
  '')
    status=0
    for p in lint estrutura codigo-morto; do "$0" "$p" || status=1; done
    exit "$status"
    ;;
  *)
    echo "uso: verificar.sh [lint|estrutura|codigo-morto] [PASTA…]" >&2
    exit 2
    ;;
esac
