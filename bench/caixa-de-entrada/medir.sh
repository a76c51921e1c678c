#!/usr/bin/env bash
# Inbox benchmark: the stand-in with N extra conversations, the built web client, Debian's Chromium.
# Prints event → paint, scrolling frame times, requests per burst of events and the JS heap over time.
# Usage: bench/caixa-de-entrada/medir.sh [conversas=5000] [minutos de tráfego=10]
set -euo pipefail

aqui=$(cd "$(dirname "$0")" && pwd)
conversas=${1:-5000}
minutos=${2:-10}
export E2E_API_PORT=${BENCH_API_PORT:-18797} E2E_WEB_PORT=${BENCH_WEB_PORT:-14183}
argumentos_do_simulador=(--conversas "$conversas" --access-ttl 7200)
source "$aqui/../../e2e/web/subir.sh"

BENCH_API="$E2E_API_URL" BENCH_WEB="$E2E_WEB_URL" BENCH_MINUTOS="$minutos" node "$aqui/medir.mjs"
