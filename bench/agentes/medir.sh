#!/usr/bin/env bash
# Agents screen benchmark: 50 agents with 500-step flows seeded through the stand-in's hook, the built web
# client, Debian's Chromium. Prints bytes per poll, poll → paint per tab, reorder frames and the JS heap.
# Usage: bench/agentes/medir.sh [amostras por aba=8] [minutos de sondagem=10]
set -euo pipefail

aqui=$(cd "$(dirname "$0")" && pwd)
export E2E_API_PORT=${BENCH_API_PORT:-18807} E2E_WEB_PORT=${BENCH_WEB_PORT:-14193}
argumentos_do_simulador=(--access-ttl 7200)
source "$aqui/../../e2e/web/subir.sh"

BENCH_API="$E2E_API_URL" BENCH_WEB="$E2E_WEB_URL" BENCH_AMOSTRAS="${1:-8}" BENCH_MINUTOS="${2:-10}" node "$aqui/medir.mjs"
