"""Idle memory in the workspace: signs in against the stand-in (test hooks on) over HTTP, puts the
session in the desktop session's vault as the client itself would, starts the client, which restores
the session and opens the inbox, and reads the PSS 60 s after the inbox's last request.
argv: CLIENT_EXE API_ORIGIN E-MAIL PASSWORD SCREENSHOT_PNG"""
import json
import os
import signal
import subprocess
import sys
import time
import urllib.parse
import urllib.request

from processos import carga_media, pss_da_arvore_mb, pss_por_mapeamento, pss_por_processo

IDENTIFICADOR = 'com.vorlane.desktop.ovrin'
OCIOSO_S = 60


def pedir(api, caminho, corpo=None):
    dados = json.dumps(corpo).encode() if corpo is not None else None
    pedido = urllib.request.Request(api + caminho, data=dados, headers={'Content-Type': 'application/json'})
    with urllib.request.urlopen(pedido, timeout=30) as r:
        return json.loads(r.read() or 'null')


def entrar(api, email, senha):
    desafio = pedir(api, '/auth/login', {'email': email, 'password': senha, 'rememberMe': True})
    codigo = pedir(api, '/__test/emails/ultimo?para=' + urllib.parse.quote(email))['codigo']
    return pedir(api, '/auth/verify-otp', {'challengeId': desafio['challengeId'], 'code': codigo, 'rememberMe': True})


def guardar_no_cofre(refresh_token):
    # The vault's record: the boot instant (wall clock minus time since boot, ms) and the value.
    boot = round(time.time() * 1000 - time.clock_gettime(time.CLOCK_BOOTTIME) * 1000)
    registro = json.dumps({'boot': boot, 'valor': refresh_token})
    subprocess.run(['secret-tool', 'store', '--label=Vorlane', 'service', IDENTIFICADOR, 'account', 'sessao'],
                   input=registro, text=True, check=True)


def main():
    cliente, api, email, senha, imagem = sys.argv[1:6]
    guardar_no_cofre(entrar(api, email, senha)['refreshToken'])
    urllib.request.urlopen(urllib.request.Request(api + '/__test/requisicoes', method='DELETE'), timeout=10)
    p = subprocess.Popen([cliente], stdout=subprocess.DEVNULL, start_new_session=True)  # its notices show here
    try:
        # The inbox is up when its list has been asked for; after that the page only polls.
        limite = time.monotonic() + 90
        while not any(r['caminho'].startswith('/conversations') for r in pedir(api, '/__test/requisicoes?prefixo=/')):
            if time.monotonic() > limite:
                # Known gap: the page reads the vault only when its own "remember me" mark is in its
                # local storage, which this script does not seed yet.
                sys.exit('a caixa de entrada não carregou em 90 s: a sessão não foi restaurada')
            time.sleep(0.5)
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
