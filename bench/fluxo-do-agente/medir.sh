#!/usr/bin/env bash
# Flow editor benchmark: a deterministic 500-step, about 600-link flow seeded through the stand-in's hook,
# the built web client, Debian's Chromium. Prints route → first card, input accepted, drag frames and long
# tasks at 100 % and 40 %, the save round trip and body size, and the JS heap after 200 structural edits.
# Usage: bench/fluxo-do-agente/medir.sh [aberturas=5]
set -euo pipefail

aqui=$(cd "$(dirname "$0")" && pwd)
export E2E_API_PORT=${BENCH_API_PORT:-18823} E2E_WEB_PORT=${BENCH_WEB_PORT:-14223}
argumentos_do_simulador=(--access-ttl 7200)
source "$aqui/../../e2e/web/subir.sh"

BENCH_API="$E2E_API_URL" BENCH_WEB="$E2E_WEB_URL" BENCH_ABERTURAS="${1:-5}" node "$aqui/medir.mjs"
