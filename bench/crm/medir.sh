#!/usr/bin/env bash
# Pipeline board benchmark: the stand-in with N more deals, the built web client, Debian's Chromium.
# Prints route → first board paint, frame intervals while a card is dragged across three columns (at 25
# cards a column and with one column grown to about 625), drop → moved and drop → settled, and the
# requests each drop makes.
# Usage: bench/crm/medir.sh [oportunidades=5000]
set -euo pipefail

aqui=$(cd "$(dirname "$0")" && pwd)
export E2E_API_PORT=${BENCH_API_PORT:-18807} E2E_WEB_PORT=${BENCH_WEB_PORT:-14193}
argumentos_do_simulador=(--access-ttl 7200)
source "$aqui/../../e2e/web/subir.sh"

BENCH_API="$E2E_API_URL" BENCH_WEB="$E2E_WEB_URL" BENCH_OPORTUNIDADES="${1:-5000}" node "$aqui/medir.mjs"
