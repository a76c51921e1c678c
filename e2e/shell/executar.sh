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
sleep 0.5
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
cd "$aqui"
node --import tsx --test --test-concurrency=1 ./*.e2e.ts
