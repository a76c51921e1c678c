#!/usr/bin/env bash
# Keystroke to screen on the sign-in e-mail field: each shell build given, the bare-WebKitGTK floor
# with one text field, and Debian's Chromium on a web build's page, interleaved in one private
# desktop session (Xvfb, openbox, D-Bus, keyring, dunst). See bench/digitacao/medir.py.
# Usage: bench/digitacao.sh RUNS WEB_DIST SHELL_EXE [SHELL_EXE …]
set -euo pipefail
cd "$(dirname "$0")/.."
rodadas="${1:?uso: bench/digitacao.sh RODADAS WEB_DIST EXECUTÁVEL [EXECUTÁVEL …]}"
dist="$(readlink -f "$2")"
shift 2
executaveis=()
for e in "$@"; do executaveis+=("$(readlink -f "$e")"); done
mkdir -p out/digitacao
g++ -O2 -std=c++20 bench/digitacao/teclas.cpp -o out/digitacao/teclas -lX11 -lXtst -lpthread
g++ -O2 -std=c++17 bench/partida/piso.cpp -o out/digitacao/piso $(pkg-config --cflags --libs webkit2gtk-4.1)
source scripts/ambiente-grafico.sh
python3 bench/digitacao/medir.py "$rodadas" out/digitacao/teclas out/digitacao/piso \
  "$dist" "${executaveis[@]}"
