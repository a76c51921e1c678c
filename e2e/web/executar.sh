#!/usr/bin/env bash
# End-to-end run of the web client in Debian's Chromium against the local platform stand-in:
# builds the client into a temporary dist, serves it, starts the stand-in with its test hooks,
# runs the Playwright tests. Extra arguments go to `playwright test` (e.g. a file or -g NAME).
set -euo pipefail

aqui=$(cd "$(dirname "$0")" && pwd)
source "$aqui/subir.sh"

echo "[e2e] rodando os testes (saída em $E2E_SAIDA)"
cd "$aqui"
node node_modules/@playwright/test/cli.js test "$@"
