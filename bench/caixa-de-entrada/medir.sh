#!/usr/bin/env bash
# Inbox benchmark: the stand-in with N extra conversations, the built web client, Debian's Chromium.
# Prints event → paint, scrolling frame times, requests per burst of events and the JS heap over time.
# Usage: bench/caixa-de-entrada/medir.sh [conversas=5000] [minutos de tráfego=10]
set -euo pipefail

aqui=$(cd "$(dirname "$0")" && pwd)
raiz=$(cd "$aqui/../.." && pwd)
conversas=${1:-5000}
minutos=${2:-10}
porta_api=${BENCH_API_PORT:-18797}
porta_web=${BENCH_WEB_PORT:-14183}
saida=$(mktemp -d /tmp/vorlane-bench-caixa.XXXXXX)

pids=()
encerrar() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap encerrar EXIT

for pasta in "$raiz/apps/web" "$raiz/apps/platform-sim" "$raiz/e2e/web"; do
  [ -d "$pasta/node_modules" ] || npm --prefix "$pasta" ci --no-audit --no-fund
done

echo "[bench] compilando o cliente web em $saida/dist" >&2
VITE_API_URL="http://127.0.0.1:$porta_api" VITE_WEB_URL="http://127.0.0.1:$porta_web" \
  npm --prefix "$raiz/apps/web" run build -- --outDir "$saida/dist" --emptyOutDir >"$saida/build.log" 2>&1 \
  || { cat "$saida/build.log" >&2; exit 1; }

"$raiz/apps/platform-sim/node_modules/.bin/tsx" "$raiz/apps/platform-sim/src/main.ts" \
  --test-hooks --conversas "$conversas" --access-ttl 7200 --port "$porta_api" \
  --web-origin "http://127.0.0.1:$porta_web" --allow-origin "http://127.0.0.1:$porta_web" \
  >"$saida/platform-sim.log" 2>&1 &
pids+=($!)
node "$raiz/e2e/web/servir.mjs" "$saida/dist" "$porta_web" >"$saida/servidor-web.log" 2>&1 &
pids+=($!)

for url in "http://127.0.0.1:$porta_api/__test/falhas" "http://127.0.0.1:$porta_web/"; do
  for _ in $(seq 1 100); do curl -fs -o /dev/null "$url" && break; sleep 0.2; done
done

BENCH_API="http://127.0.0.1:$porta_api" BENCH_WEB="http://127.0.0.1:$porta_web" BENCH_MINUTOS="$minutos" \
  node "$aqui/medir.mjs"
