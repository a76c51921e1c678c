#!/usr/bin/env bash
# Upload benchmark: a 20 MiB document sent from the agent's knowledge page in Debian's Chromium, on loopback
# and on a 5 Mbit/s line (CDP throttling). Prints the total time, how often the bar moved and the longest
# main-thread task.
# Usage: bench/conhecimento/medir.sh
set -euo pipefail

aqui=$(cd "$(dirname "$0")" && pwd)
export E2E_API_PORT=${BENCH_API_PORT:-27801} E2E_WEB_PORT=${BENCH_WEB_PORT:-27802}
argumentos_do_simulador=(--access-ttl 7200)
source "$aqui/../../e2e/web/subir.sh"

BENCH_API="$E2E_API_URL" BENCH_WEB="$E2E_WEB_URL" node "$aqui/medir.mjs"
