"""Start-up of the client against the bare-WebKitGTK floor, interleaved in the caller's desktop session.
argv: RUNS FLOOR_EXE CLIENT_EXE [OTHER_EXE …] (others: a timeline build, an earlier build to compare with)
Floor: process start -> its first-frame bridge message ("first_ipc_ms" on stdout). Client: process start
-> "[vorlane] primeira pintura" on stderr. PSS of each process tree 3 s after that moment. A timeline
build (VORLANE_STARTUP_TIMELINE) also prints "[vorlane] linha do tempo <step> <monotonic ms>", and the
floor prints the same lines for the steps it shares: the first timeline build's steps are shown beside
the floor's, as offsets from process start, with each phase's difference; any later one's alone."""
import re
import statistics
import subprocess
import sys
import threading
import time

from processos import carga_media, encerrar, pss_por_processo

ESPERA_DA_MEMORIA_S = 3
LIMITE_S = 60
LINHA = re.compile(r'\[vorlane\] linha do tempo (.+) (\d+(?:\.\d+)?)$')


def executar(comando, marca, fluxo):
    """(ms to the marker, [(process, PSS MB)] 3 s later, {step: ms offset}); ms is None without the marker.
    Steps printed in those 3 s count too: what the shell holds back until the first paint shows there."""
    inicio = time.monotonic()
    p = subprocess.Popen([comando], stdout=subprocess.PIPE if fluxo == 'out' else subprocess.DEVNULL,
                         stderr=subprocess.PIPE if fluxo == 'err' else subprocess.DEVNULL, text=True,
                         start_new_session=True)
    origem = p.stdout if fluxo == 'out' else p.stderr
    etapas, pintura, pintou = {}, [], threading.Event()

    def ler():
        for linha in origem:
            if m := LINHA.search(linha):
                etapas[m.group(1)] = float(m.group(2)) - inicio * 1000
            if marca in linha and not pintou.is_set():
                pintura.append((time.monotonic() - inicio) * 1000)
                pintou.set()

    threading.Thread(target=ler, daemon=True).start()
    ms = pintura[0] if pintou.wait(LIMITE_S) else None
    time.sleep(ESPERA_DA_MEMORIA_S)
    memoria = pss_por_processo(p.pid)
    encerrar(p)
    return ms, memoria, dict(etapas)


def resumo(valores):
    return f'{statistics.median(valores):.0f} ms ({min(valores):.0f}–{max(valores):.0f})'


def main():
    execucoes, piso, cliente = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    concorrentes = [('piso', piso, 'first_ipc_ms', 'out'), ('cliente', cliente, 'primeira pintura', 'err')]
    concorrentes += [(outro, outro, 'primeira pintura', 'err') for outro in sys.argv[4:]]
    tempos = {n: [] for n, *_ in concorrentes}
    memorias = {n: [] for n, *_ in concorrentes}
    etapas = {n: {} for n, *_ in concorrentes}
    ultimos = {}
    print(f'carga média antes: {carga_media()}')
    for rodada in range(execucoes):
        # Whoever starts right after another program's exit starts slower (measured: 1.96 vs 1.59 for
        # the same build in two orders), so the order turns every round.
        giro = rodada % len(concorrentes)
        for nome, comando, marca, fluxo in concorrentes[giro:] + concorrentes[:giro]:
            ms, memoria, marcas = executar(comando, marca, fluxo)
            if ms is None:
                print(f'{nome}: sem primeira pintura em {LIMITE_S} s', file=sys.stderr)
                continue
            tempos[nome].append(ms)
            memorias[nome].append(sum(mb for _, mb in memoria))
            ultimos[nome] = memoria
            for etapa, offset in marcas.items():
                etapas[nome].setdefault(etapa, []).append(offset)
    print(f'carga média depois: {carga_media()}')
    for nome, *_ in concorrentes:
        if tempos[nome]:
            print(f'{nome}: primeira pintura {resumo(tempos[nome])}, n={len(tempos[nome])}; '
                  f'PSS 3 s depois {statistics.median(memorias[nome]):.0f} MB '
                  f'(última: {", ".join(f"{p} {mb:.0f}" for p, mb in ultimos[nome])})')
    if tempos['piso'] and tempos['cliente']:
        razao = statistics.median(tempos['cliente']) / statistics.median(tempos['piso'])
        diferenca = statistics.median(memorias['cliente']) - statistics.median(memorias['piso'])
        print(f'razão cliente/piso: {razao:.2f} (meta ≤ 1,15); PSS cliente − piso: {diferenca:+.0f} MB (meta ≤ +40)')
    linhas = [n for n, marcas in etapas.items() if marcas and n != 'piso']
    if etapas['piso'] and linhas:
        fases(etapas['piso'], linhas[0], etapas[linhas[0]])
    for nome in linhas[1:]:
        print(f'linha do tempo de {nome} (mediana desde o início do processo):')
        for etapa, valores in sorted(etapas[nome].items(), key=lambda e: statistics.median(e[1])):
            print(f'  {statistics.median(valores):8.1f} ms  {etapa}')


def fases(piso, nome, cliente):
    """Both timelines side by side (medians from process start), and for each step both share the
    time since the previous shared step: where the client's extra milliseconds go."""
    mediana = {e: statistics.median(v) for e, v in cliente.items()}
    do_piso = {e: statistics.median(v) for e, v in piso.items()}
    print(f'fases: piso e {nome} (mediana desde o início do processo, ms; fase: desde a etapa comum anterior)')
    print(f'  {"etapa":<34}{"piso":>8}{"cliente":>9}{"dif.":>8}   {"fase piso":>9}{"cliente":>9}{"dif.":>8}')
    anterior = (0.0, 0.0)
    for etapa in sorted(set(mediana) | set(do_piso), key=lambda e: mediana.get(e, do_piso.get(e))):
        c, p = mediana.get(etapa), do_piso.get(etapa)
        if c is None or p is None:  # a step of one of them only
            celulas = f'{"":8}{c:9.1f}' if p is None else f'{p:8.1f}'
            print(f'  {etapa:<34}{celulas}')
            continue
        fase_p, fase_c = p - anterior[0], c - anterior[1]
        print(f'  {etapa:<34}{p:8.1f}{c:9.1f}{c - p:+8.1f}   {fase_p:9.1f}{fase_c:9.1f}{fase_c - fase_p:+8.1f}')
        anterior = (p, c)


main()
