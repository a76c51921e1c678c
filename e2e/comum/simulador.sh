#!/usr/bin/env bash
# Starts the platform stand-in with its test hooks on PORTA, in the background, and prints its pid
# once it answers; the caller stops it with that pid. Its output goes to REGISTRO; further arguments
# go to the stand-in (--web-origin, --allow-origin, TLS, …). Both end-to-end suites start it here.
# Usage: e2e/comum/simulador.sh PORTA REGISTRO [ARGUMENTOS…]
set -euo pipefail
porta=${1:?uso: simulador.sh PORTA REGISTRO [ARGUMENTOS…]}
registro=${2:?uso: simulador.sh PORTA REGISTRO [ARGUMENTOS…]}
shift 2
sim="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../apps/platform-sim" && pwd)"
[ -d "$sim/node_modules" ] || npm --prefix "$sim" ci --no-audit --no-fund --loglevel=error >&2

if (exec 3<>"/dev/tcp/127.0.0.1/$porta") 2>/dev/null; then
  echo "[e2e] a porta $porta já está em uso" >&2
  exit 1
fi
# One node process (no tsx launcher in between), so the pid printed is the one to stop.
(cd "$sim" && exec node --import tsx src/main.ts --test-hooks --port "$porta" "$@") >"$registro" 2>&1 </dev/null &
pid=$!
for _ in $(seq 150); do
  if curl -fs -o /dev/null "http://127.0.0.1:$porta/__test/falhas"; then
    echo "$pid"
    exit 0
  fi
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill "$pid" 2>/dev/null || true
echo "[e2e] o simulador na porta $porta não subiu:" >&2
cat "$registro" >&2
exit 1
