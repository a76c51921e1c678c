#!/usr/bin/env bash
# Chat screen benchmark: a conversation of 2,000 messages in Debian's Chromium against the stand-in.
# Prints time to the newest page's first paint, frame times while paging back through every page,
# and the JS heap, DOM nodes and live object URLs after closing it.
# Usage: bench/conversa/medir.sh [mensagens=2000] [aberturas=7]
set -euo pipefail

aqui=$(cd "$(dirname "$0")" && pwd)
export E2E_API_PORT=${BENCH_API_PORT:-18811} E2E_WEB_PORT=${BENCH_WEB_PORT:-14211}
argumentos_do_simulador=(--access-ttl 7200)
source "$aqui/../../e2e/web/subir.sh"

BENCH_API="$E2E_API_URL" BENCH_WEB="$E2E_WEB_URL" BENCH_MENSAGENS="${1:-2000}" BENCH_ABERTURAS="${2:-7}" node "$aqui/medir.mjs"
