"""Process trees and their proportional memory (PSS), read from /proc."""
import collections
import os
import signal
import subprocess
import time


def arvore(raiz):
    """raiz and every descendant: WebKit's web and network processes are the shell's children."""
    pais = {}
    for nome in os.listdir('/proc'):
        if nome.isdigit():
            try:
                with open(f'/proc/{nome}/stat') as f:
                    pais[int(nome)] = int(f.read().rsplit(') ', 1)[1].split()[1])
            except (OSError, IndexError, ValueError):
                pass
    membros, novos = {raiz}, True
    while novos:
        novos = {p for p, pai in pais.items() if pai in membros and p not in membros}
        membros |= novos
    return membros


def pss_kb(pid):
    try:
        with open(f'/proc/{pid}/smaps_rollup') as f:
            return next((int(l.split()[1]) for l in f if l.startswith('Pss:')), 0)
    except OSError:
        return 0


def nome(pid):
    try:
        with open(f'/proc/{pid}/comm') as f:
            return f.read().strip()
    except OSError:
        return '?'


def pss_da_arvore_mb(raiz):
    return sum(pss_kb(p) for p in arvore(raiz)) / 1024


def pss_por_processo(raiz):
    """[(name, MB)] of each process of the tree, largest first."""
    return sorted(((nome(p), pss_kb(p) / 1024) for p in arvore(raiz)), key=lambda x: -x[1])


def pss_por_mapeamento(pid, quantos=10):
    """Where one process's PSS lives: by mapped file, or [heap] / [anon] / [stack]."""
    total = collections.Counter()
    atual = '[anon]'
    with open(f'/proc/{pid}/smaps') as f:
        for linha in f:
            campos = linha.split()
            if campos and '-' in campos[0] and len(campos) >= 5:
                atual = os.path.basename(campos[5]) if len(campos) > 5 else '[anon]'
            elif campos and campos[0] == 'Pss:':
                total[atual] += int(campos[1])
    return [(m, kb / 1024) for m, kb in total.most_common(quantos)]


def carga_media():
    with open('/proc/loadavg') as f:
        return ' '.join(f.read().split()[:3])


def encerrar(p):
    """Ends a program started in its own session, with its web and network processes."""
    os.killpg(p.pid, signal.SIGTERM)
    try:
        p.wait(10)
    except subprocess.TimeoutExpired:
        os.killpg(p.pid, signal.SIGKILL)
        p.wait()
    time.sleep(0.5)  # the next program starts on a machine that has let this one go
