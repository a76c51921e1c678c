# Sourced by executar.sh and the inbox benchmark: builds the web client into a temporary dist,
# serves it and starts the stand-in with its test hooks (plus `argumentos_do_simulador`, if set),
# stopping both when the calling script exits. Reads E2E_API_PORT / E2E_WEB_PORT.
aqui_web=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
raiz=$(cd "$aqui_web/../.." && pwd)
porta_api=${E2E_API_PORT:-8787}
porta_web=${E2E_WEB_PORT:-4173}
export E2E_SAIDA=${E2E_SAIDA:-$(mktemp -d /tmp/vorlane-e2e.XXXXXX)}
export E2E_API_URL="http://127.0.0.1:$porta_api"
export E2E_WEB_URL="http://127.0.0.1:$porta_web"
mkdir -p "$E2E_SAIDA/telas"

pids=()
encerrar() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap encerrar EXIT

for pasta in "$raiz/apps/web" "$raiz/apps/platform-sim" "$aqui_web"; do
  [ -d "$pasta/node_modules" ] || npm --prefix "$pasta" ci --no-audit --no-fund
done

for porta in "$porta_api" "$porta_web"; do
  if (exec 3<>"/dev/tcp/127.0.0.1/$porta") 2>/dev/null; then
    echo "[e2e] a porta $porta já está em uso" >&2
    exit 1
  fi
done

echo "[e2e] compilando o cliente web em $E2E_SAIDA/dist"
VITE_API_URL="$E2E_API_URL" VITE_WEB_URL="$E2E_WEB_URL" \
  npm --prefix "$raiz/apps/web" run build -- --outDir "$E2E_SAIDA/dist" --emptyOutDir >"$E2E_SAIDA/build.log" 2>&1 \
  || { cat "$E2E_SAIDA/build.log" >&2; exit 1; }

# The passkey test opens the same page under "localhost": a relying party needs a host name.
"$raiz/apps/platform-sim/node_modules/.bin/tsx" "$raiz/apps/platform-sim/src/main.ts" \
  --test-hooks --port "$porta_api" --web-origin "$E2E_WEB_URL" --allow-origin "$E2E_WEB_URL" \
  --allow-origin "${E2E_WEB_URL/127.0.0.1/localhost}" ${argumentos_do_simulador[@]+"${argumentos_do_simulador[@]}"} \
  >"$E2E_SAIDA/platform-sim.log" 2>&1 &
pids+=($!)

node "$aqui_web/servir.mjs" "$E2E_SAIDA/dist" "$porta_web" >"$E2E_SAIDA/servidor-web.log" 2>&1 &
pids+=($!)

esperar() {
  for _ in $(seq 1 100); do
    curl -fs -o /dev/null "$1" && return 0
    sleep 0.2
  done
  echo "[e2e] $1 não respondeu; veja $E2E_SAIDA/*.log" >&2
  return 1
}
esperar "$E2E_API_URL/__test/falhas"
esperar "$E2E_WEB_URL/"
