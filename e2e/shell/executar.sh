#!/usr/bin/env bash
# Runs the desktop executable's integration tests on a private desktop (Xvfb, openbox, session
# bus, keyring, notification daemon, a StatusNotifierWatcher for the tray) against the stand-in.
# A test build's platform web origin (https://127.0.0.1:PORT) is served by the stand-in too, with a
# certificate from a CA made for this run and written where that build trusts it.
# Usage: e2e/shell/executar.sh <executable>   (VORLANE_E2E_ARQUIVOS="./a.e2e.ts ./b.e2e.ts": only those)
set -euo pipefail
aqui="$(cd "$(dirname "$0")" && pwd)"
raiz="$(cd "$aqui/../.." && pwd)"
export VORLANE_EXE="$(readlink -f "${1:?uso: executar.sh <executável>}")"

# The settings the executable was built with: its web origin, the CA it trusts, Meta's login domain.
cache="$(dirname "$VORLANE_EXE")/CMakeCache.txt"
ajuste() { [[ -f "$cache" ]] && sed -n "s/^$1:[A-Z]*=//p" "$cache" || true; }
origem_web="$(ajuste VORLANE_WEB_ORIGIN)"
ca="$(ajuste VORLANE_EXTRA_CA_FILE)"
# The stand-in goes where the build's API origin points (E2E_API_PORT for a build without one).
origem_api="$(ajuste VORLANE_API_ORIGIN)"
if [[ "$origem_api" =~ ^http://127\.0\.0\.1:([0-9]+)$ ]]; then
  porta_api="${BASH_REMATCH[1]}"
elif [[ -z "$origem_api" && -n "${E2E_API_PORT:-}" ]]; then
  porta_api="$E2E_API_PORT"
else
  echo "[e2e] a origem da API do build ($origem_api) não é um simulador local; defina E2E_API_PORT" >&2
  exit 1
fi
export E2E_API_URL="http://127.0.0.1:$porta_api"

source "$raiz/scripts/ambiente-grafico.sh"
/usr/bin/python3 "$raiz/tests/bandeja-integracao/vigia_sni.py" --so-registra >/dev/null 2>&1 &
_vorlane_pids+=($!)

simulador=()
if [[ "$origem_web" =~ ^https://127\.0\.0\.1:([0-9]+)$ && -n "$ca" ]]; then
  mkdir -p "$HOME/tls" "$(dirname "$ca")"
  (cd "$HOME/tls" && source "$raiz/tests/https-de-teste.sh" && https_de_teste_ca "IP:127.0.0.1,DNS:localhost")
  cp "$HOME/tls/ca.pem" "$ca"
  simulador+=(--web-https-port "${BASH_REMATCH[1]}" --tls-cert "$HOME/tls/servidor.pem" --tls-key "$HOME/tls/servidor.key")
  export VORLANE_ORIGEM_WEB_TESTE="$origem_web" VORLANE_CA_TESTE="$ca"
  export VORLANE_DOMINIO_META_TESTE="$(ajuste VORLANE_META_LOGIN_DOMAIN)"
fi
# Its log holds paths only, never a hand-off token.
export VORLANE_LOG_DO_SIMULADOR="$HOME/platform-sim.log"
_vorlane_pids+=("$("$raiz/e2e/comum/simulador.sh" "$porta_api" "$VORLANE_LOG_DO_SIMULADOR" ${simulador[@]+"${simulador[@]}"})")
# The HTTPS web origin listens beside it, a moment later.
pronto() { [[ -z "${VORLANE_ORIGEM_WEB_TESTE:-}" ]] || curl -s -o /dev/null --cacert "$ca" "$VORLANE_ORIGEM_WEB_TESTE/passagem.css"; }
for _ in $(seq 150); do pronto && break; sleep 0.2; done
pronto || { echo "[e2e] a origem web do simulador não subiu:" >&2; cat "$VORLANE_LOG_DO_SIMULADOR" >&2; exit 1; }

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
cd "$aqui"
node --import tsx --test --test-concurrency=1 ${VORLANE_E2E_ARQUIVOS:-./*.e2e.ts}
