#!/usr/bin/env bash
# The update engine against real parts: libcurl over real TLS from loopback, a CA made for this run,
# a package signed by Debian's minisign. The engine's test program runs with the fake process port only.
# Usage: tests/atualizacao-integracao/rodar.sh <path to testes_atualizacao-integracao_linux>
# Needs: openssl, minisign, python3.
set -eu

PROGRAMA=$(readlink -f "${1:?uso: rodar.sh <caminho do testes_atualizacao-integracao_linux>}")
TMP=$(mktemp -d)
SERVIDOR=
limpar() {
  [ -n "$SERVIDOR" ] && kill "$SERVIDOR" 2>/dev/null
  rm -rf "$TMP"
}
trap limpar EXIT
cd "$TMP"
mkdir www

# A CA for this run only, and the loopback server's certificate signed by it.
openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 1 -subj "/CN=Vorlane teste CA" 2>/dev/null
openssl req -newkey rsa:2048 -nodes -keyout servidor.key -out servidor.csr -subj "/CN=localhost" 2>/dev/null
printf 'subjectAltName=DNS:localhost,IP:127.0.0.1\n' > san.ext
openssl x509 -req -in servidor.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out servidor.pem -days 1 -extfile san.ext 2>/dev/null

# The release: an installer of some hundred kilobytes, signed; and a copy with one byte changed.
minisign -G -W -p chave.pub -s chave.key >/dev/null
PACOTE=www/Vorlane_0.1.1640_x64-setup.exe
{ printf '#!/bin/sh\nexit 0\n'; head -c 300000 /dev/urandom; } > "$PACOTE"
minisign -S -s chave.key -m "$PACOTE" -x pacote.minisig -t "timestamp:$(date +%s) file:Vorlane_0.1.1640_x64-setup.exe" >/dev/null
python3 -c 'import sys; b = bytearray(open(sys.argv[1], "rb").read()); b[5000] ^= 1; open(sys.argv[2], "wb").write(b)' \
  "$PACOTE" www/adulterado.exe

python3 - www servidor.pem servidor.key porta <<'PY' 2>servidor.log &
import functools, http.server, os, ssl, sys
pasta, certificado, chave, arquivo_da_porta = sys.argv[1:]
servidor = http.server.ThreadingHTTPServer(
    ("127.0.0.1", 0), functools.partial(http.server.SimpleHTTPRequestHandler, directory=pasta))
contexto = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
contexto.load_cert_chain(certificado, chave)
servidor.socket = contexto.wrap_socket(servidor.socket, server_side=True)
with open(arquivo_da_porta + ".tmp", "w") as f:
    f.write(str(servidor.server_address[1]))
os.rename(arquivo_da_porta + ".tmp", arquivo_da_porta)
servidor.serve_forever()
PY
SERVIDOR=$!
for _ in $(seq 100); do [ -f porta ] && break; sleep 0.1; done
PORTA=$(cat porta)
ORIGEM="https://localhost:$PORTA"
ASSINATURA=$(base64 -w0 pacote.minisig)
feed() {  # feed <package file name>
  printf '{"version":"0.1.1640","notes":"teste","platforms":{"linux-x86_64":{"url":"%s/%s","signature":"%s"}}}' \
    "$ORIGEM" "$1" "$ASSINATURA"
}
feed Vorlane_0.1.1640_x64-setup.exe > www/latest.json
feed adulterado.exe > www/adulterado.json

VORLANE_TESTE_CA=$TMP/ca.pem \
VORLANE_TESTE_ORIGEM=$ORIGEM \
VORLANE_TESTE_ORIGEM_IP="https://127.0.0.1:$PORTA" \
VORLANE_TESTE_CHAVE=$(base64 -w0 chave.pub) \
VORLANE_TESTE_PACOTE=$TMP/$PACOTE \
  "$PROGRAMA"
