#!/usr/bin/env bash
# Playground and configuration wizard benchmark: agents seeded through the stand-in's hooks, the built web
# client, Debian's Chromium. Prints send → answer painted in the playground (script and guaranteed agents),
# keystroke → paint in the wizard's step 2 and a step change's save round trip with a 500-step flow in the
# form, and re-encoding a 12-megapixel JPEG chosen as the agent's picture.
# Usage: bench/playground/medir.sh [envios=30] [teclas=200]
set -euo pipefail

aqui=$(cd "$(dirname "$0")" && pwd)
export E2E_API_PORT=${BENCH_API_PORT:-18831} E2E_WEB_PORT=${BENCH_WEB_PORT:-14231}
argumentos_do_simulador=(--access-ttl 7200)
source "$aqui/../../e2e/web/subir.sh"

BENCH_API="$E2E_API_URL" BENCH_WEB="$E2E_WEB_URL" BENCH_ENVIOS="${1:-30}" BENCH_TECLAS="${2:-200}" node "$aqui/medir.mjs"
