#!/usr/bin/env bash
# Customer list benchmark: the stand-in with N more customers, the built web client, Debian's Chromium.
# Prints route → first 40 rows, keystroke → rows, frame intervals while wheel-scrolling 2,000 loaded rows,
# DOM nodes and JS heap there, and the requests and time one write costs with 50 pages loaded.
# Usage: bench/clientes/medir.sh [clientes=50000]
set -euo pipefail

aqui=$(cd "$(dirname "$0")" && pwd)
clientes=${1:-50000}
export E2E_API_PORT=${BENCH_API_PORT:-18817} E2E_WEB_PORT=${BENCH_WEB_PORT:-14203}
argumentos_do_simulador=(--clientes "$clientes" --access-ttl 7200)
source "$aqui/../../e2e/web/subir.sh"

echo "máquina: $(nproc) núcleos, carga $(cut -d' ' -f1-3 /proc/loadavg)"
BENCH_API="$E2E_API_URL" BENCH_WEB="$E2E_WEB_URL" BENCH_CLIENTES="$clientes" node "$aqui/medir.mjs"
echo "carga ao fim: $(cut -d' ' -f1-3 /proc/loadavg)"
