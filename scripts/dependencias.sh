#!/usr/bin/env bash
# Installs what the build and the tests need on a fresh Debian 12: apt packages, then npm packages.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"

pacotes=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  libgtk-3-dev libwebkit2gtk-4.1-dev libsecret-1-dev libsodium-dev libcurl4-openssl-dev
  nlohmann-json3-dev libbrotli-dev libidn2-dev zlib1g-dev libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth openbox dbus-x11 gnome-keyring libsecret-tools dunst trayer xdotool wmctrl xclip x11-utils
  imagemagick webkit2gtk-driver chromium minisign openssl ca-certificates python3 python3-gi gir1.2-glib-2.0
  procps psmisc curl clang-format clang-tidy strace
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix libgcrypt-mingw-w64-dev libz-mingw-w64-dev wine wine64 nsis
)
faltando=()
for p in "${pacotes[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltando+=("$p")
done
# The machine's own Node.js comes first; Debian's only where there is none.
command -v npm >/dev/null || faltando+=(nodejs npm)
if ((${#faltando[@]})); then
  echo "[vorlane] instalando pacotes: ${faltando[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${faltando[@]}" >/dev/null
fi

# npm: the machine's Node.js. Lock files pin every version.
for pasta in packages/fluxo apps/web apps/platform-sim e2e/web e2e/shell tools/verificacao; do
  if [[ -f "$raiz/$pasta/package-lock.json" ]]; then
    if [[ ! -d "$raiz/$pasta/node_modules" || "$raiz/$pasta/package-lock.json" -nt "$raiz/$pasta/node_modules/.package-lock.json" ]]; then
      echo "[vorlane] npm ci em $pasta"
      npm ci --prefix "$raiz/$pasta" --no-audit --no-fund --loglevel=error
    fi
  fi
done
