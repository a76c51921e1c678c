#!/usr/bin/env bash
# The update engine against real parts: libcurl over real TLS from loopback, a CA made for this run,
# a package signed by Debian's minisign. The engine's test program runs with the fake process port only.
# Usage: tests/atualizacao-integracao/rodar.sh <path to testes_atualizacao-integracao_linux>
# Needs: openssl, minisign, python3 (the CA, release and server come from tests/https-de-teste.sh).
set -eu

PROGRAMA=$(readlink -f "${1:?uso: rodar.sh <caminho do testes_atualizacao-integracao_linux>}")
TESTES=$(cd "$(dirname "$0")/.." && pwd)
TMP=$(mktemp -d)
SERVIDOR=
limpar() {
  [ -n "$SERVIDOR" ] && kill "$SERVIDOR" 2>/dev/null
  rm -rf "$TMP"
}
trap limpar EXIT
cd "$TMP"
mkdir www

. "$TESTES/https-de-teste.sh"
https_de_teste_ca "DNS:localhost,IP:127.0.0.1"
# The release: an installer of some hundred kilobytes, signed; and a copy with one byte changed.
PACOTE=www/Vorlane_0.1.1640_x64-setup.exe
{ printf '#!/bin/sh\nexit 0\n'; head -c 300000 /dev/urandom; } > "$PACOTE"
https_de_teste_release "$PACOTE"
https_de_teste_servidor
SERVIDOR=$HTTPS_DE_TESTE_PID
PORTA=$HTTPS_DE_TESTE_PORTA
ORIGEM="https://localhost:$PORTA"
https_de_teste_feeds "$ORIGEM" linux-x86_64 Vorlane_0.1.1640_x64-setup.exe

VORLANE_TESTE_CA=$TMP/ca.pem \
VORLANE_TESTE_ORIGEM=$ORIGEM \
VORLANE_TESTE_ORIGEM_IP="https://127.0.0.1:$PORTA" \
VORLANE_TESTE_CHAVE=$(base64 -w0 chave.pub) \
VORLANE_TESTE_PACOTE=$TMP/$PACOTE \
  "$PROGRAMA"
