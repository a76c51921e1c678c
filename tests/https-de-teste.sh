# The test CA, the signed release and the loopback HTTPS server of the update integrations (Linux and
# Windows). Sourced by their runners from inside the run's own temporary folder, which it fills:
# ca.pem, servidor.pem and .key, chave.pub and .key, pacote.minisig, www/ and porta.
# Needs: openssl, minisign, python3.

# https_de_teste_ca <subjectAltName>: a CA for this run only and the server's certificate signed by it.
https_de_teste_ca() {
  openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 1 -subj "/CN=Vorlane teste CA" 2>/dev/null
  openssl req -newkey rsa:2048 -nodes -keyout servidor.key -out servidor.csr -subj "/CN=localhost" 2>/dev/null
  printf 'subjectAltName=%s\n' "$1" >san.ext
  openssl x509 -req -in servidor.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out servidor.pem -days 1 \
    -extfile san.ext 2>/dev/null
}

# https_de_teste_release <package under www/>: signs it with a key made for this run, and writes
# www/adulterado.exe, the same package with one byte changed.
https_de_teste_release() {
  minisign -G -W -p chave.pub -s chave.key >/dev/null
  minisign -S -s chave.key -m "$1" -x pacote.minisig -t "timestamp:$(date +%s) file:$(basename "$1")" >/dev/null
  python3 -c 'import sys; b = bytearray(open(sys.argv[1], "rb").read()); b[5000] ^= 1; open(sys.argv[2], "wb").write(b)' \
    "$1" www/adulterado.exe
}

# https_de_teste_servidor: serves www/ on a free loopback port; sets HTTPS_DE_TESTE_PID and HTTPS_DE_TESTE_PORTA.
https_de_teste_servidor() {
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
  HTTPS_DE_TESTE_PID=$!
  for _ in $(seq 100); do [ -f porta ] && break; sleep 0.1; done
  [ -f porta ] || { echo "[vorlane] o servidor HTTPS de teste não subiu: $(cat servidor.log)" >&2; return 1; }
  HTTPS_DE_TESTE_PORTA=$(cat porta)
}

# https_de_teste_feeds <origin> <platform key> <package file name>: www/latest.json names the signed
# package, www/adulterado.json the tampered copy under the same signature.
https_de_teste_feeds() {
  local assinatura
  assinatura=$(base64 -w0 pacote.minisig)
  https_de_teste_feed "$1" "$2" "$3" "$assinatura" >www/latest.json
  https_de_teste_feed "$1" "$2" adulterado.exe "$assinatura" >www/adulterado.json
}
https_de_teste_feed() {  # <origin> <platform key> <file> <signature>
  printf '{"version":"0.1.1640","notes":"teste","platforms":{"%s":{"url":"%s/%s","signature":"%s"}}}' "$2" "$1" "$3" "$4"
}
