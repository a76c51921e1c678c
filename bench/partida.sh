#!/usr/bin/env bash
# Start-up and memory of the real executable on a private Xvfb desktop:
#   - process start to the page's first paint (the page reports it through the bridge), median of N runs;
#   - resident memory of the shell and its web processes after 10 s idle.
# Usage: bench/partida.sh <executable> [runs]
set -euo pipefail
exe="$(readlink -f "${1:?uso: bench/partida.sh <executável> [execuções]}")"
execucoes="${2:-7}"
source "$(dirname "$0")/../scripts/ambiente-grafico.sh"

# Every process below pid: WebKit's web and network processes are the shell's children.
descendentes() {
  local f
  for f in $(pgrep -P "$1"); do echo "$f"; descendentes "$f"; done
}

tempos=()
for i in $(seq "$execucoes"); do
  saida="$(mktemp)"
  inicio=$(date +%s%N)
  "$exe" 2>"$saida" &
  pid=$!
  for _ in $(seq 600); do
    grep -q "primeira pintura" "$saida" && break
    sleep 0.01
  done
  fim=$(date +%s%N)
  tempos+=($(((fim - inicio) / 1000000)))
  if [[ $i -eq $execucoes ]]; then
    sleep 10
    filhos=$(descendentes "$pid")
    rss_shell=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
    rss_web=0
    for f in $filhos; do rss_web=$((rss_web + $(awk '/VmRSS/ {print $2}' "/proc/$f/status" 2>/dev/null || echo 0))); done
  fi
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
  rm -f "$saida"
done
ordenados=($(printf '%s\n' "${tempos[@]}" | sort -n))
echo "primeira pintura (ms): ${tempos[*]}"
echo "mediana: ${ordenados[$((execucoes / 2))]} ms"
echo "memória residente após 10 s: shell $((rss_shell / 1024)) MiB, processos web $((rss_web / 1024)) MiB"
