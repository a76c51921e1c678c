#!/usr/bin/env bash
# Start-up and memory of the release build against the bare-WebKitGTK floor (bench/partida/piso.cpp),
# interleaved in one private desktop session (Xvfb, openbox, D-Bus, keyring, dunst):
#   - first paint of each, their medians and ratio, the PSS of each process tree 3 s after it;
#   - the same start-up as a timeline (a build with VORLANE_STARTUP_TIMELINE, out/partida-linha);
#   - the Brotli size of what the first screen loads;
#   - the idle PSS in the workspace, signed in against the stand-in (vault seeded), 60 s after the inbox opened.
# Usage: bench/partida.sh [runs, 7 by default]
set -euo pipefail
cd "$(dirname "$0")/.."
execucoes="${1:-7}"
raiz="$(pwd)"
demo=(-DVORLANE_API_ORIGIN=http://127.0.0.1:8787 -DVORLANE_WEB_ORIGIN=http://127.0.0.1:4173)

cliente="$(./build | tail -n 1)"
cmake --preset release -B out/partida-linha "${demo[@]}" -DVORLANE_STARTUP_TIMELINE=ON >/dev/null
cmake --build out/partida-linha --target vorlane >/dev/null
mkdir -p out/partida
g++ -O2 -std=c++17 bench/partida/piso.cpp -o out/partida/piso $(pkg-config --cflags --libs webkit2gtk-4.1)

echo "== pacote da primeira tela"
node bench/partida/pacote.mjs out/release/web-dist

source scripts/ambiente-grafico.sh
echo "== partida: $execucoes rodadas intercaladas"
python3 bench/partida/comparar.py "$execucoes" out/partida/piso "$cliente" out/partida-linha/vorlane

# The release build talks to the stand-in on 8787, the port of the desktop end-to-end tests: share their lock.
echo "== memória ociosa na caixa de entrada"
exec 9>/tmp/vorlane-shell-e2e.lock
flock 9
setsid npm --prefix apps/platform-sim start -- --port 8787 --test-hooks >out/partida/dublê.log 2>&1 &
duble=$!
trap 'kill -- -$duble 2>/dev/null; _vorlane_encerrar_ambiente' EXIT
for _ in $(seq 100); do curl -sf http://127.0.0.1:8787/__test/requisicoes >/dev/null && break; sleep 0.3; done
python3 bench/partida/ocioso.py "$cliente" http://127.0.0.1:8787 ana.souza@demo.vorlane.com.br 'Demo@2026!' \
  out/partida/caixa-de-entrada.png
echo "(imagem da caixa de entrada: $raiz/out/partida/caixa-de-entrada.png)"
