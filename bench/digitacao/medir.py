"""Keystroke to screen on the sign-in e-mail field: the shell builds and the floor's one text field
(keys through XTest, as xdotool sends them) and Debian's Chromium on the same page (keys through CDP),
interleaved, in the caller's desktop session (Xvfb, openbox). For each key: ms from the key to the
first screen read (every 1 ms, from the X server) that shows it; per program and interval the median
and p95 over every key of every round, and how many characters were still missing 100 ms after the
last key of each round.
argv: RODADAS TECLAS PISO WEB_DIST SHELL [SHELL …]
The field is found where a 1280 × 800 window puts it (the windows' default size); each round checks
that all the characters arrived in the end, so a field read in the wrong place shows as an error."""
import functools
import http.server
import json
import os
import statistics
import subprocess
import sys
import threading
import time

AQUI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(AQUI, '..', 'partida'))
from processos import carga_media, encerrar  # noqa: E402

TECLA, N = 'n', 30
INTERVALOS = (30, 50)
LIMITE_S = 60
# How long the field is read after the last key: the slowest build seen took 1.3 s to show them all.
ESPERA_DEPOIS_MS = 4000
# The rectangle read inside each field, relative to the window's client area: inside its border,
# clear of the focus ring.
CAMPO_DO_PISO = (104, 104, 390, 24)
CAMPO_DA_ENTRADA = (728, 380, 356, 28)
# Ink no further right than this inside the rectangle read is the caret of an empty field.
TINTA_DO_CURSOR = 6


def analisar(linhas, n=N):
    """({key index: ms to the screen}, characters missing 100 ms after the last key); None when the
    characters never all showed (the field was not where it was looked for)."""
    teclas = [float(l[1]) for l in linhas if l[0] == 'tecla']
    tinta = [(float(l[1]), int(l[2])) for l in linhas if l[0] == 'tinta' and float(l[1]) > teclas[0]]
    pontas = [x for _, x in tinta if x >= 0]
    if len(teclas) != n or len(pontas) < 2:
        return None
    # One character's advance from the first and the widest reading: the same key every time.
    primeira, ultima = pontas[0], max(pontas)
    largura = (ultima - primeira) / (n - 1)
    if largura < 3:
        return None
    mostrados = [(t, 0 if x < 0 else round((x - primeira) / largura) + 1) for t, x in tinta]
    if mostrados and max(m for _, m in mostrados) != n:
        return None
    atrasos = []
    for i, t in enumerate(teclas, start=1):
        visto = next((ts for ts, m in mostrados if m >= i), None)
        atrasos.append(visto - t)
    limite = teclas[-1] + 100
    na_tela = max([m for ts, m in mostrados if ts <= limite] or [0])
    return atrasos, n - na_tela


def digitar_com_xtest(teclas, origem, campo, intervalo):
    x, y, w, h = campo
    saida = subprocess.run([teclas, str(origem[0] + x), str(origem[1] + y), str(w), str(h),
                            str(200 + N * intervalo + ESPERA_DEPOIS_MS), TECLA, str(N), str(intervalo)],
                           capture_output=True, text=True, check=True).stdout
    return [l.split() for l in saida.splitlines()]


def xdotool(*args):
    return subprocess.run(['xdotool', *args], capture_output=True, text=True).stdout.strip()


def origem_da_janela(pid):
    """The client area's top-left on the screen, for the first visible window of the process."""
    for _ in range(LIMITE_S * 100):
        janelas = xdotool('search', '--onlyvisible', '--pid', str(pid)).split()
        if janelas:
            info = subprocess.run(['xwininfo', '-id', janelas[-1]], capture_output=True, text=True).stdout
            valor = lambda nome: int(next(l for l in info.splitlines() if nome in l).split(':')[1])
            return valor('Absolute upper-left X'), valor('Absolute upper-left Y')
        time.sleep(0.01)
    raise RuntimeError('janela não encontrada')


def esperar_campo_pronto(teclas, origem, campo):
    """Monotonic ms of the first screen read that shows a key typed into the field, clicked and typed
    into every 10 ms from when its window shows."""
    x, y, w, h = campo
    saida = subprocess.run([teclas, str(origem[0] + x), str(origem[1] + y), str(w), str(h), str(LIMITE_S * 1000),
                            '--pronta', TECLA, str(TINTA_DO_CURSOR)], capture_output=True, text=True, check=True).stdout
    pronta = [float(l.split()[1]) for l in saida.splitlines() if l.startswith('pronta ')]
    if not pronta:
        raise RuntimeError('o campo não recebeu a tecla')
    return pronta[0]


def medir_no_x(comando, marca, fluxo, campo, teclas):
    """Starts the program; its first paint, when its field first takes a key (ms from process start),
    and then the typing at each interval."""
    inicio = time.monotonic() * 1000
    p = subprocess.Popen(comando, stdout=subprocess.PIPE if fluxo == 'out' else subprocess.DEVNULL,
                         stderr=subprocess.PIPE if fluxo == 'err' else subprocess.DEVNULL, text=True,
                         start_new_session=True)
    pintura, pintou = [], threading.Event()

    def ler():
        for linha in p.stdout if fluxo == 'out' else p.stderr:
            if marca in linha and not pintou.is_set():
                pintura.append(time.monotonic() * 1000 - inicio)
                pintou.set()

    threading.Thread(target=ler, daemon=True).start()
    resultados = {}
    try:
        origem = origem_da_janela(p.pid)
        resultados['pronta'] = esperar_campo_pronto(teclas, origem, campo) - inicio
        resultados['pintura'] = pintura[0] if pintou.wait(LIMITE_S) else None
        time.sleep(1.5)  # the keys still queued from the wait go in before the field is cleared
        for intervalo in INTERVALOS:
            xdotool('key', 'ctrl+a', 'BackSpace')
            time.sleep(0.5)
            resultados[intervalo] = analisar(digitar_com_xtest(teclas, origem, campo, intervalo))
    finally:
        encerrar(p)
    return resultados


class Calado(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *_):
        pass


def servir(pasta):
    servidor = http.server.ThreadingHTTPServer(('127.0.0.1', 0), functools.partial(Calado, directory=pasta))
    threading.Thread(target=servidor.serve_forever, daemon=True).start()
    return f'http://127.0.0.1:{servidor.server_port}/'


def medir_no_chromium(endereco, teclas):
    saida = subprocess.run(['node', os.path.join(AQUI, 'chromium.mjs'), endereco, teclas, TECLA, str(N),
                            ','.join(map(str, INTERVALOS))], capture_output=True, text=True, check=True).stdout
    resultados = {}
    for bloco in json.loads(saida):
        resultados[bloco['intervalo']] = analisar([l.split() for l in bloco['linhas']])
    return resultados


def main():
    rodadas, teclas, piso, dist, shells = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5:]
    endereco = servir(dist)
    concorrentes = [('piso', lambda: medir_no_x([piso, 'campo'], 'first_ipc_ms', 'out', CAMPO_DO_PISO, teclas))]
    concorrentes += [(s, functools.partial(medir_no_x, [s], 'primeira pintura', 'err', CAMPO_DA_ENTRADA, teclas))
                     for s in shells]
    concorrentes += [('chromium (CDP)', lambda: medir_no_chromium(endereco, teclas))]
    atrasos = {(n, i): [] for n, _ in concorrentes for i in INTERVALOS}
    faltas = {(n, i): [] for n, _ in concorrentes for i in INTERVALOS}
    erros = {(n, i): 0 for n, _ in concorrentes for i in INTERVALOS}
    partidas = {n: {'pintura': [], 'pronta': []} for n, _ in concorrentes}
    print(f'núcleos: {os.cpu_count()}; carga média antes: {carga_media()}')
    for rodada in range(rodadas):
        giro = rodada % len(concorrentes)
        for nome, medir in concorrentes[giro:] + concorrentes[:giro]:
            for chave, r in medir().items():
                if chave in ('pintura', 'pronta'):
                    if r is not None:
                        partidas[nome][chave].append(r)
                elif r is None:
                    erros[(nome, chave)] += 1
                else:
                    atrasos[(nome, chave)] += r[0]
                    faltas[(nome, chave)].append(r[1])
    print(f'carga média depois: {carga_media()}')
    mediana = lambda v: f'{statistics.median(v):.0f} ms ({min(v):.0f}–{max(v):.0f})'
    print('desde o início do processo: primeira pintura; o campo de e-mail (piso: seu campo) mostra a primeira tecla')
    piso_pintura = statistics.median(partidas['piso']['pintura'])
    for nome, _ in concorrentes:
        p = partidas[nome]
        if p['pronta']:
            print(f'  {nome:<40} primeira pintura {mediana(p["pintura"])}; pronta para digitar {mediana(p["pronta"])}, '
                  f'{statistics.median(p["pronta"]) / piso_pintura:.2f} × a primeira pintura do piso (meta ≤ 1,3)')
    print(f'{N} teclas "{TECLA}", {rodadas} rodadas')
    for nome, _ in concorrentes:
        for intervalo in INTERVALOS:
            a = sorted(atrasos[(nome, intervalo)])
            f = faltas[(nome, intervalo)]
            linha = f'  {nome:<40} {intervalo} ms entre teclas: '
            if a:
                p95 = a[min(len(a) - 1, int(0.95 * len(a)))]
                linha += (f'tecla → tela mediana {statistics.median(a):.0f} ms, p95 {p95:.0f} ms; '
                          f'faltando 100 ms após a última: {", ".join(map(str, f))} de {N}')
            if erros[(nome, intervalo)]:
                linha += f' ({erros[(nome, intervalo)]} rodadas sem ler o campo)'
            print(linha)


if __name__ == '__main__':
    main()
