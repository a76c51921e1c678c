#!/usr/bin/env bash
# Start-up and memory of the release build against the bare-WebKitGTK floor (bench/partida/piso.cpp),
# interleaved in one private desktop session (Xvfb, openbox, D-Bus, keyring, dunst):
#   - first paint of each, their medians and ratio, the PSS of each process tree 3 s after it;
#   - the same start-up as a timeline (a build with VORLANE_STARTUP_TIMELINE, out/partida-linha);
#   - the Brotli size of what the first screen loads;
#   - the idle PSS in the workspace after a sign-in through the page against the stand-in, 60 s after
#     the inbox opened.
# Builds into its own folders (out/partida-*), never into out/release: the release build with the demo
# origins, and two builds embedding its web bundle — the timeline build and a sign-in build that allows
# WebDriver, used only to sign in once before the release build restores the session.
# Usage: bench/partida.sh [runs, 7 by default]
set -euo pipefail
cd "$(dirname "$0")/.."
execucoes="${1:-7}"
raiz="$(pwd)"

construir() {
  local pasta="$1"
  shift
  cmake --preset release -B "$pasta" -DVORLANE_API_ORIGIN=http://127.0.0.1:8787 \
    -DVORLANE_WEB_ORIGIN=http://127.0.0.1:4173 "$@" >/dev/null
  cmake --build "$pasta" --target vorlane >/dev/null
}
construir out/partida-rel -DVORLANE_WEB_DIST=
construir out/partida-linha -DVORLANE_STARTUP_TIMELINE=ON -DVORLANE_WEB_DIST="$raiz/out/partida-rel/web-dist"
construir out/partida-entrada -DVORLANE_AUTOMATION=ON -DVORLANE_WEB_DIST="$raiz/out/partida-rel/web-dist"
cliente="$raiz/out/partida-rel/vorlane"
mkdir -p out/partida
g++ -O2 -std=c++17 bench/partida/piso.cpp -o out/partida/piso $(pkg-config --cflags --libs webkit2gtk-4.1)

echo "== pacote da primeira tela"
node bench/partida/pacote.mjs out/partida-rel/web-dist

source scripts/ambiente-grafico.sh
echo "== partida: $execucoes rodadas intercaladas"
python3 bench/partida/comparar.py "$execucoes" out/partida/piso "$cliente" out/partida-linha/vorlane

# The release build talks to the stand-in on 8787, the port of the desktop end-to-end tests: share their lock.
echo "== memória ociosa na caixa de entrada"
exec 9>/tmp/vorlane-desktop-e2e.lock
flock 9
setsid npm --prefix apps/platform-sim start -- --port 8787 --test-hooks >out/partida/dublê.log 2>&1 &
duble=$!
trap 'kill -- -$duble 2>/dev/null; _vorlane_encerrar_ambiente' EXIT
for _ in $(seq 100); do curl -sf http://127.0.0.1:8787/__test/requisicoes >/dev/null && break; sleep 0.3; done
python3 bench/partida/ocioso.py "$cliente" "$raiz/out/partida-entrada/vorlane" http://127.0.0.1:8787 \
  ana.souza@demo.vorlane.com.br 'Demo@2026!' out/partida/caixa-de-entrada.png
echo "(imagem da caixa de entrada: $raiz/out/partida/caixa-de-entrada.png)"
