# Sourced by the Chromium benchmarks: builds the web client (compilar.sh), serves it and starts the
# stand-in with its test hooks (plus `argumentos_do_simulador`, if set) on E2E_API_PORT /
# E2E_WEB_PORT, stopping both when the calling script exits.
source "$(dirname "${BASH_SOURCE[0]}")/compilar.sh"

pids=()
encerrar() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap encerrar EXIT

# The passkey test opens the same page under "localhost": a relying party needs a host name.
pids+=("$(bash "$aqui_web/../comum/simulador.sh" "$E2E_API_PORT" "$E2E_SAIDA/platform-sim.log" \
  --web-origin "$E2E_WEB_URL" --allow-origin "$E2E_WEB_URL" --allow-origin "${E2E_WEB_URL/127.0.0.1/localhost}" \
  ${argumentos_do_simulador[@]+"${argumentos_do_simulador[@]}"})")

node "$aqui_web/servir.mjs" "$E2E_SAIDA/dist" "$E2E_WEB_PORT" >"$E2E_SAIDA/servidor-web.log" 2>&1 &
pids+=($!)
for _ in $(seq 1 100); do
  curl -fs -o /dev/null "$E2E_WEB_URL/" && break
  sleep 0.2
done
curl -fs -o /dev/null "$E2E_WEB_URL/" || { echo "[e2e] $E2E_WEB_URL não respondeu; veja $E2E_SAIDA/*.log" >&2; exit 1; }
