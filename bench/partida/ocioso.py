"""Idle memory in the workspace. A person signs in once through the page ("Manter conectado" on, the
e-mailed code from the stand-in's test hook), driven over WebDriver in a build that allows automation
and is otherwise the release build; the release build is then started as on the next day: it restores
the session from the page's storage and the vault and opens the inbox. The PSS of its process tree is
read 60 s after the inbox's last request.
argv: CLIENT_EXE SIGN_IN_EXE API_ORIGIN E-MAIL PASSWORD SCREENSHOT_PNG"""
import json
import os
import signal
import socket
import subprocess
import sys
import time
import urllib.parse
import urllib.request

from processos import carga_media, pss_da_arvore_mb, pss_por_mapeamento, pss_por_processo

OCIOSO_S = 60


def pedir(base, caminho, corpo=None, metodo=None, prazo=60):
    dados = json.dumps(corpo).encode() if corpo is not None else None
    pedido = urllib.request.Request(base + caminho, data=dados, method=metodo,
                                    headers={'Content-Type': 'application/json'})
    with urllib.request.urlopen(pedido, timeout=prazo) as r:
        return json.loads(r.read() or 'null')


def ate(condicao, descricao, prazo_s=30):
    limite = time.monotonic() + prazo_s
    while True:
        try:
            valor = condicao()
        except OSError:
            valor = None
        if valor:
            return valor
        if time.monotonic() > limite:
            sys.exit(f'tempo esgotado esperando: {descricao}')
        time.sleep(0.3)


def porta_livre():
    with socket.socket() as s:
        s.bind(('127.0.0.1', 0))
        return s.getsockname()[1]


class WebDriver:
    """The few WebDriver calls a person's sign-in needs, on WebKitWebDriver."""

    def __init__(self, executavel):
        porta = porta_livre()
        self.driver = subprocess.Popen(['WebKitWebDriver', f'--port={porta}'], stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL, start_new_session=True)
        self.base = f'http://127.0.0.1:{porta}'
        ate(lambda: pedir(self.base, '/status'), 'WebKitWebDriver')
        capacidades = {'capabilities': {'alwaysMatch': {'webkitgtk:browserOptions': {'binary': executavel, 'args': []}}}}
        self.sessao = self.base + '/session/' + pedir(self.base, '/session', capacidades)['value']['sessionId']

    def executar(self, script):
        return pedir(self.sessao, '/execute/sync', {'script': script, 'args': []})['value']

    def elemento(self, css):
        achado = ate(lambda: pedir(self.sessao, '/element', {'using': 'css selector', 'value': css})['value'],
                     f'elemento {css}')
        return next(iter(achado.values()))

    def digitar(self, css, texto):
        pedir(self.sessao, f'/element/{self.elemento(css)}/value', {'text': texto})

    def clicar(self, css):
        pedir(self.sessao, f'/element/{self.elemento(css)}/click', {})

    def texto(self):
        return self.executar('return document.body.innerText')

    def fechar(self):
        try:
            pedir(self.sessao, '', metodo='DELETE', prazo=10)
        except OSError:
            pass
        os.killpg(self.driver.pid, signal.SIGTERM)
        self.driver.wait(10)

        def grupo_vazio():  # the app too: the next launch must be a first instance
            try:
                os.killpg(self.driver.pid, 0)
            except ProcessLookupError:
                return True
            return False
        ate(grupo_vazio, 'fim do cliente de entrada')


def entrar_pela_pagina(executavel, api, email, senha):
    w = WebDriver(executavel)
    try:
        ate(lambda: 'Que bom te ver de novo.' in w.texto(), 'tela de entrada')
        w.digitar('#email', email)
        w.digitar('#senha', senha)
        manter = '.caixa-de-marcar input[type=checkbox]'
        if not w.executar(f"return document.querySelector('{manter}').checked"):
            w.clicar(manter)
        w.clicar('button[type=submit]')
        ate(lambda: 'Verificação em duas etapas' in w.texto(), 'etapa do código')
        codigo = ate(lambda: pedir(api, '/__test/emails/ultimo?para=' + urllib.parse.quote(email)).get('codigo'),
                     'código enviado')
        w.digitar('input[autocomplete=one-time-code]', codigo)
        ate(lambda: w.executar('return location.pathname') == '/onboarding/app/inbox', 'caixa de entrada')
        # The page's "remember me" mark reaches its storage on disk before the process goes.
        time.sleep(3)
    finally:
        w.fechar()


def main():
    cliente, entrada, api, email, senha, imagem = sys.argv[1:7]
    entrar_pela_pagina(entrada, api, email, senha)
    pedir(api, '/__test/requisicoes', metodo='DELETE', prazo=10)
    p = subprocess.Popen([cliente], stdout=subprocess.DEVNULL, start_new_session=True)  # its notices show here
    try:
        # The inbox is up when its list has been asked for; after that the page only polls.
        ate(lambda: any(r['caminho'].startswith('/conversations') for r in pedir(api, '/__test/requisicoes?prefixo=/')),
            'a caixa de entrada do cliente (a sessão não foi restaurada?)', prazo_s=90)
        time.sleep(OCIOSO_S)
        subprocess.run(['import', '-window', 'root', imagem], check=False)
        print(f'carga média: {carga_media()}')
        print(f'PSS ocioso na caixa de entrada, {OCIOSO_S} s depois de abrir: {pss_da_arvore_mb(p.pid):.0f} MB (meta ≤ 320)')
        for processo, mb in pss_por_processo(p.pid):
            print(f'  {mb:6.1f} MB  {processo}')
        print('no processo do shell, por mapeamento:')
        for mapeamento, mb in pss_por_mapeamento(p.pid):
            print(f'  {mb:6.1f} MB  {mapeamento}')
    finally:
        os.killpg(p.pid, signal.SIGTERM)
        p.wait(10)


main()
