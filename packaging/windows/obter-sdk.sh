#!/usr/bin/env bash
# Fills out/windows-sdk for the Windows build, through the registries' own clients only:
#   nuget/     the WebView2 SDK (headers, import library, WebView2Loader.dll), restored by dotnet;
#   fontes/    Debian's sources of Brotli and libidn2, which have no mingw package (apt-get source,
#              checked against the signed Sources index);
#   prefixo/   libidn2 built from them for x86_64-w64-mingw32, and nlohmann-json's headers.
# Does nothing that is already done.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/../.." && pwd)"
sdk="$raiz/out/windows-sdk"
versao_webview2=1.0.4314.35
mkdir -p "$sdk"

if [[ ! -d "$sdk/nuget/microsoft.web.webview2/$versao_webview2" ]]; then
  echo "[vorlane] restaurando Microsoft.Web.WebView2 $versao_webview2"
  dotnet restore "$raiz/packaging/windows/webview2/webview2.csproj" --packages "$sdk/nuget" \
    -p:BaseIntermediateOutputPath="$sdk/obj/" -p:VersaoWebView2="$versao_webview2" >/dev/null
fi
ln -sfn "$sdk/nuget/microsoft.web.webview2/$versao_webview2/build/native" "$sdk/webview2"

if ! compgen -G "$sdk/fontes/brotli-*/c/dec" >/dev/null || ! compgen -G "$sdk/fontes/libidn2-*/configure" >/dev/null; then
  echo "[vorlane] obtendo as fontes do Debian: brotli, libidn2"
  apt_dir="$sdk/apt"
  mkdir -p "$apt_dir/listas/partial" "$sdk/fontes"
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main" \
    >"$apt_dir/sources.list"
  opcoes=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o "Dir::State::Lists=$apt_dir/listas" -o APT::Sandbox::User=root)
  apt-get "${opcoes[@]}" update -qq
  (cd "$sdk/fontes" && apt-get "${opcoes[@]}" source --download-only -qq brotli libidn2 >/dev/null)
  for pacote in "$sdk"/fontes/*.orig.tar.gz; do tar -C "$sdk/fontes" -xzf "$pacote"; done
fi

if [[ ! -f "$sdk/prefixo/lib/libidn2.a" ]]; then
  echo "[vorlane] compilando libidn2 para Windows"
  fonte="$(compgen -G "$sdk/fontes/libidn2-*/configure" | head -n1 | xargs dirname)"
  construcao="$sdk/construcao-idn2"
  rm -rf "$construcao" && mkdir -p "$construcao"
  registro="$sdk/idn2.log"
  (
    cd "$construcao"
    "$fonte/configure" --host=x86_64-w64-mingw32 CC=x86_64-w64-mingw32-gcc-posix --prefix="$sdk/prefixo" \
      --disable-shared --enable-static --disable-doc --disable-nls --without-libiconv-prefix \
      --without-libunistring-prefix --disable-valgrind-tests
    make -j2 -C gl
    make -j2 -C unistring
    make -j2 -C lib
    make -C lib install
  ) >"$registro" 2>&1 || { tail -n 30 "$registro"; exit 1; }
fi

mkdir -p "$sdk/prefixo/include-nlohmann"
ln -sfn /usr/include/nlohmann "$sdk/prefixo/include-nlohmann/nlohmann"
