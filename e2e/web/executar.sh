#!/usr/bin/env bash
# End-to-end run of the web client in Debian's Chromium against the local platform stand-in:
# builds the client into a temporary dist, then runs the Playwright tests, one worker per core;
# each worker starts its own stand-in and web server (apoio.ts). Extra arguments go to
# `playwright test` (e.g. a file, -g NAME or --workers 1).
set -euo pipefail

aqui=$(cd "$(dirname "$0")" && pwd)
source "$aqui/compilar.sh"

# A worker that died leaves its stand-in and server behind (a file `<worker>.<pid>` that its
# teardown did not remove): stop them with the run, once their command line shows they are ours.
mkdir -p "$E2E_SAIDA/processos"
encerrar() {
  for arquivo in "$E2E_SAIDA"/processos/*; do
    [ -e "$arquivo" ] || continue
    pid=${arquivo##*.}
    if tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -qE -- '--test-hooks|servir\.mjs'; then kill "$pid" 2>/dev/null || true; fi
    rm -f "$arquivo"
  done
}
trap encerrar EXIT

echo "[e2e] rodando os testes (saída em $E2E_SAIDA)"
cd "$aqui"
node node_modules/@playwright/test/cli.js test "$@"
