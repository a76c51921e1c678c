#!/usr/bin/env python3
"""The platform web origin for the connection-window tests: HTTPS on loopback with a CA made
for this run. Serves the hand-off page "/passagem", an attachment at "/anexo", and records what the pages report.

Usage: origem_https.py --porta N --ca CAMINHO_DO_CA   (prints "pronto" when listening)
"""
import argparse
import json
import os
import ssl
import subprocess
import tempfile
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import urlsplit

# What every page of this origin does: tells the server where it is and what it can reach,
# then follows its script (the query's "roteiro").
PAGINA = """<!doctype html><meta charset="utf-8"><title>passagem</title>
<script>
const relatar = (extra) => fetch('/relato', { method: 'POST', body: JSON.stringify(Object.assign({
  caminho: location.pathname + location.search,
  ipc: typeof window.__VORLANE_IPC__,
  webkit: typeof window.webkit,
  mensageiros: typeof (window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.vorlane),
}, extra)) });
const roteiro = new URLSearchParams(location.search).get('roteiro');
const porta = location.port;
// A pop-up needs a click: the test clicks the page, each click opens the next address.
if (roteiro === 'popup') {
  const alvos = new URLSearchParams(location.search).getAll('alvo');
  let cliques = 0;
  document.addEventListener('DOMContentLoaded', () => {
    const botao = document.createElement('button');
    botao.style.cssText = 'position:fixed;inset:0;width:100%;height:100%';
    botao.onclick = () => {
      const alvo = alvos[cliques++];
      relatar({ alvo, aberta: window.open(alvo) !== null });
    };
    document.body.appendChild(botao);
  });
}
if (roteiro === 'permissao') {
  Notification.requestPermission().then((p) => relatar({ permissao: p }), (e) => relatar({ permissao: String(e) }));
}
relatar({}).then(() => {
  if (roteiro === 'anexo') location.href = '/anexo';
  if (roteiro === 'concluir') location.href = 'http://127.0.0.1/conectar-whatsapp/concluido?resultado=ok';
  if (roteiro === 'fora') {
    location.href = 'https://localhost:' + porta + '/fora';
    setTimeout(() => relatar({ ficou: true }).then(() => { location.href = '/outra?roteiro=concluir'; }), 1500);
  }
});
</script>
"""

# A download that no window may save anywhere.
ANEXO = b"conteudo que nao deve ser salvo\n"

relatos = []
trava = threading.Lock()


def criar_certificados(ca_pem: str, pasta: str) -> tuple[str, str]:
    os.makedirs(os.path.dirname(os.path.abspath(ca_pem)), exist_ok=True)
    ca_chave = os.path.join(pasta, "ca.key")
    chave = os.path.join(pasta, "servidor.key")
    pedido = os.path.join(pasta, "servidor.csr")
    certificado = os.path.join(pasta, "servidor.pem")
    extensoes = os.path.join(pasta, "ext.cnf")
    with open(extensoes, "w") as f:
        f.write("subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\n"
                "keyUsage=critical,digitalSignature\nextendedKeyUsage=serverAuth\n")
    ec = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"]
    def rodar(*args):
        subprocess.run(["openssl", *args], check=True, capture_output=True)
    rodar("req", "-x509", *ec, "-keyout", ca_chave, "-out", ca_pem, "-days", "2",
          "-subj", "/CN=Vorlane teste CA", "-addext", "basicConstraints=critical,CA:TRUE",
          "-addext", "keyUsage=critical,keyCertSign,cRLSign")
    rodar("req", *ec, "-keyout", chave, "-out", pedido, "-subj", "/CN=127.0.0.1")
    rodar("x509", "-req", "-in", pedido, "-CA", ca_pem, "-CAkey", ca_chave, "-CAcreateserial",
          "-out", certificado, "-days", "2", "-extfile", extensoes)
    return certificado, chave


class Origem(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def responder(self, status: int, tipo: str, corpo: bytes, extras: dict | None = None):
        self.send_response(status)
        self.send_header("Content-Type", tipo)
        for nome, valor in (extras or {}).items():
            self.send_header(nome, valor)
        self.send_header("Content-Length", str(len(corpo)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        self.wfile.write(corpo)

    def do_GET(self):
        caminho = urlsplit(self.path).path
        if caminho == "/relatos":
            with trava:
                corpo = json.dumps(relatos).encode()
            return self.responder(200, "application/json", corpo)
        with trava:
            relatos.append({"pedido": self.path})
        if caminho == "/anexo":
            return self.responder(200, "text/plain", ANEXO, {"Content-Disposition": 'attachment; filename="vorlane-anexo.txt"'})
        self.responder(200, "text/html; charset=utf-8", PAGINA.encode())

    def do_POST(self):
        tamanho = int(self.headers.get("Content-Length", "0"))
        relato = json.loads(self.rfile.read(tamanho) or b"{}")
        with trava:
            relatos.append(relato)
        self.responder(204, "text/plain", b"")

    def do_DELETE(self):
        with trava:
            relatos.clear()
        self.responder(204, "text/plain", b"")


def main():
    args = argparse.ArgumentParser()
    args.add_argument("--porta", type=int, required=True)
    args.add_argument("--ca", required=True)
    opcoes = args.parse_args()
    with tempfile.TemporaryDirectory() as pasta:
        certificado, chave = criar_certificados(opcoes.ca, pasta)
        contexto = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        contexto.load_cert_chain(certificado, chave)
        servidor = ThreadingHTTPServer(("127.0.0.1", opcoes.porta), Origem)
        servidor.socket = contexto.wrap_socket(servidor.socket, server_side=True)
        print("pronto", flush=True)
        servidor.serve_forever()


if __name__ == "__main__":
    main()
