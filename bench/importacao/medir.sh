#!/usr/bin/env bash
# Customer import benchmark: the built web client, the stand-in with its test hooks, Debian's Chromium.
# Prints, for a 5,000-row ~2 MB file (Windows-1252 and UTF-8): the reader's decode, parse and request-body
# times in the page, the longest main-thread task and the heap from the file's choice to the mapping,
# the preview's answer, the advanced job's wall time and the frames while its progress is polled, the
# stand-in's RSS; for a 100,000-row ~9 MB file and a 6,000-row file under 2 MB, in each of the three
# imports, the time until the refusal shows and the requests sent; the deal import's parse at 5,000 rows.
# Usage: bench/importacao/medir.sh [rodadas=5]
set -euo pipefail

aqui=$(cd "$(dirname "$0")" && pwd)
export E2E_API_PORT=${BENCH_API_PORT:-61787} E2E_WEB_PORT=${BENCH_WEB_PORT:-61173}
argumentos_do_simulador=(--access-ttl 7200)
source "$aqui/../../e2e/web/subir.sh"

echo "máquina: $(nproc) núcleos, carga $(cut -d' ' -f1-3 /proc/loadavg)"
BENCH_API="$E2E_API_URL" BENCH_WEB="$E2E_WEB_URL" BENCH_RODADAS="${1:-5}" BENCH_PID_DO_SIMULADOR="${pids[0]}" node "$aqui/medir.mjs"
echo "carga ao fim: $(cut -d' ' -f1-3 /proc/loadavg)"
