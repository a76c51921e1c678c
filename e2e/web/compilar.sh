# Sourced by executar.sh and subir.sh: installs what is missing and builds the web client into
# $E2E_SAIDA/dist against the stand-in at E2E_API_PORT, served at E2E_WEB_PORT (exported as
# E2E_API_URL / E2E_WEB_URL).
aqui_web=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
raiz=$(cd "$aqui_web/../.." && pwd)
export E2E_API_PORT=${E2E_API_PORT:-8787}
export E2E_WEB_PORT=${E2E_WEB_PORT:-4173}
export E2E_SAIDA=${E2E_SAIDA:-$(mktemp -d /tmp/vorlane-e2e.XXXXXX)}
export E2E_API_URL="http://127.0.0.1:$E2E_API_PORT"
export E2E_WEB_URL="http://127.0.0.1:$E2E_WEB_PORT"
mkdir -p "$E2E_SAIDA/telas"

for pasta in "$raiz/apps/web" "$raiz/apps/platform-sim" "$aqui_web"; do
  [ -d "$pasta/node_modules" ] || npm --prefix "$pasta" ci --no-audit --no-fund
done

echo "[e2e] compilando o cliente web em $E2E_SAIDA/dist"
# Meta's ids are the demo's: a release build without them is not configured. The company registry
# is the stand-in's, so no test ever asks the real one.
VITE_API_URL="$E2E_API_URL" VITE_WEB_URL="$E2E_WEB_URL" VITE_CNPJ_API_ORIGIN="$E2E_API_URL" VITE_META_APP_ID=1234567890123456 VITE_META_CONFIG_ID=6543210987654321 \
  npm --prefix "$raiz/apps/web" run build -- --outDir "$E2E_SAIDA/dist" --emptyOutDir >"$E2E_SAIDA/build.log" 2>&1 \
  || { cat "$E2E_SAIDA/build.log" >&2; exit 1; }
