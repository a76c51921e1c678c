#!/usr/bin/env bash
# Loss analysis benchmark in Debian's Chromium against the stand-in with 5000 more loss cases: area switch and
# case open to paint, then a case analysing for two minutes and concluded for two more (reads a minute, heap).
# Usage: bench/perdas/medir.sh
set -euo pipefail

aqui=$(cd "$(dirname "$0")" && pwd)
export E2E_API_PORT=${BENCH_API_PORT:-30811} E2E_WEB_PORT=${BENCH_WEB_PORT:-30812}
argumentos_do_simulador=(--access-ttl 7200 --perdas "${BENCH_PERDAS:-5000}")
source "$aqui/../../e2e/web/subir.sh"

BENCH_API="$E2E_API_URL" BENCH_WEB="$E2E_WEB_URL" node "$aqui/medir.mjs"
