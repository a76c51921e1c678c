#!/usr/bin/env bash
# Runs the desktop executable's integration tests on a private desktop (Xvfb, openbox, session
# bus, keyring, notification daemon, a StatusNotifierWatcher for the tray).
# Usage: e2e/shell/executar.sh <executable>
set -euo pipefail
aqui="$(cd "$(dirname "$0")" && pwd)"
export VORLANE_EXE="$(readlink -f "${1:?uso: executar.sh <executável>}")"
source "$aqui/../../scripts/ambiente-grafico.sh"
/usr/bin/python3 "$aqui/../../tests/bandeja-integracao/vigia_sni.py" --so-registra >/dev/null 2>&1 &
_vorlane_pids+=($!)
setsid npm --prefix "$aqui/../../apps/platform-sim" start -- --test-hooks >/dev/null 2>&1 &
_vorlane_pids+=($!)
for _ in $(seq 100); do curl -s -o /dev/null http://127.0.0.1:8787/ && break; sleep 0.2; done
# The connection window's hand-off origin: the test build trusts this run's CA for it.
export VORLANE_ORIGEM_WEB_TESTE="https://127.0.0.1:48443"
export VORLANE_CA_TESTE="$(dirname "$VORLANE_EXE")/ca-teste/ca.pem"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
cd "$aqui"
node --import tsx --test --test-concurrency=1 ${VORLANE_E2E_ARQUIVOS:-./*.e2e.ts}
