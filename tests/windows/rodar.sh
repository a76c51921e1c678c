#!/usr/bin/env bash
# The Windows build under Wine, in a fresh Wine prefix on a private Xvfb screen:
#  1. the platform-neutral core's unit tests;
#  2. the Windows ports against what Wine implements (the contracts they share with Linux's in
#     tests/contratos/, Credential Manager, known folders, WinHTTP over real TLS, the update engine
#     starting a verified package, the WhatsApp connection window's frame, lifecycle and navigation
#     answers without a runtime), with a CA made for this run;
#  3. the single-instance hand-off between two real processes;
#  4. the executable itself without a WebView2 runtime: the start-up failure, exit status 1.
# Usage: tests/windows/rodar.sh <Windows build folder, e.g. out/windows>
# Needs: wine, Xvfb, xdotool, makensis, openssl, minisign, python3 (tests/https-de-teste.sh).
set -euo pipefail
construcao=$(readlink -f "${1:?uso: rodar.sh <pasta da construção windows>}")
testes=$(cd "$(dirname "$0")/.." && pwd)
nsi="$testes/../packaging/windows/instalador.nsi"
tmp=$(mktemp -d)
pids=()
limpar() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wineserver -k 2>/dev/null || true
  rm -rf "$tmp"
}
trap limpar EXIT
cd "$tmp"
. "$testes/https-de-teste.sh"

export WINEPREFIX=$tmp/prefixo WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
tela=$((500 + RANDOM % 400))
while [[ -e /tmp/.X11-unix/X$tela || -e /tmp/.X$tela-lock ]]; do tela=$((tela + 1)); done
Xvfb ":$tela" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=":$tela"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
wineboot -i >/dev/null 2>&1
falhou() { echo "[vorlane] windows: $*" >&2; exit 1; }
# A hung test must fail the run, not hold it until CI's own limit.
testes_com_prazo() { timeout -k 10 300 wine "$@" --gtest_brief=1 || falhou "$(basename "$1") falhou ou passou de 300 s"; }

echo "[vorlane] windows: testes do núcleo"
testes_com_prazo "$construcao/testes_nucleo.exe"
testes_com_prazo "$construcao/testes_pacote.exe"

echo "[vorlane] windows: portas do Windows (Credential Manager, WinHTTP, instalador)"
https_de_teste_ca "DNS:localhost"  # by address the name check must fail
# The CA goes into this prefix's trusted roots: the ports trust the system store only.
wine "$construcao/sonda_windows.exe" confiar ca.pem || falhou "a CA de teste não entrou no repositório"

# The release: the real NSIS installer, carrying the probe as its "vorlane.exe" (the probe notes that
# it was started), signed; and a copy with one byte changed.
mkdir www
pacote=www/Vorlane_0.1.1640_x64-setup.exe
makensis -V1 -DVERSAO=0.1.1640 -DEXECUTAVEL="$construcao/sonda_windows.exe" \
  -DCARREGADOR="$construcao/WebView2Loader.dll" -DICONE="$construcao/vorlane.ico" -DSAIDA="$tmp/$pacote" \
  "$nsi" >/dev/null
https_de_teste_release "$pacote"
https_de_teste_servidor
pids+=("$HTTPS_DE_TESTE_PID")
origem="https://localhost:$HTTPS_DE_TESTE_PORTA"
https_de_teste_feeds "$origem" windows-x86_64-nsis Vorlane_0.1.1640_x64-setup.exe

VORLANE_TESTE_ORIGEM=$origem VORLANE_TESTE_WWW=$(winepath -w "$tmp/www") \
VORLANE_TESTE_CHAVE=$(base64 -w0 chave.pub) VORLANE_TESTE_MARCA=$(winepath -w "$tmp/iniciado.txt") \
  testes_com_prazo "$construcao/testes_windows.exe"

echo "[vorlane] windows: instalador passivo e desinstalador"
programas="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Local/Programs/Vorlane"
dados="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/com.vorlane.desktop.ovrin"
wine "$tmp/$pacote" --passivo || falhou "o instalador passivo falhou"
[[ -f "$programas/vorlane.exe" && -f "$programas/WebView2Loader.dll" ]] || falhou "nada instalado em $programas"
wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\com.vorlane.desktop.ovrin' >/dev/null ||
  falhou "sem registro de desinstalação"
mkdir -p "$dados" && echo '{}' >"$dados/.window-state.json"
wine "$programas/desinstalar.exe" /S
for _ in $(seq 100); do [[ -e "$programas/vorlane.exe" ]] || break; sleep 0.1; done
[[ ! -e "$programas/vorlane.exe" && -f "$dados/.window-state.json" ]] || falhou "a desinstalação não manteve só os dados"
wine "$tmp/$pacote" --passivo && wine "$programas/desinstalar.exe" /S --apagar-dados
for _ in $(seq 100); do [[ -e "$dados" ]] || break; sleep 0.1; done
[[ ! -e "$dados" ]] || falhou "--apagar-dados deixou os dados"

echo "[vorlane] windows: instância única"
wine "$construcao/sonda_windows.exe" instancia >primeira.txt 2>&1 &
primeira=$!
pids+=($primeira)
for _ in $(seq 200); do grep -q primeira primeira.txt && break; sleep 0.1; done
grep -q primeira primeira.txt || falhou "a primeira instância não pegou a trava: $(cat primeira.txt)"
segunda=$(wine "$construcao/sonda_windows.exe" instancia 2>&1) || falhou "a segunda instância saiu com erro: $segunda"
[[ "$segunda" == *segunda* ]] || falhou "a segunda instância não se viu segunda: $segunda"
wait "$primeira" || falhou "a primeira instância terminou com erro"
grep -q recebeu primeira.txt || falhou "a primeira instância não recebeu a passagem"

echo "[vorlane] windows: o executável sem o WebView2 Runtime"
# The runtime's dialog comes first; answer it as a person would, then the process must end with 1.
( for _ in $(seq 300); do
    janela=$(xdotool search --name '^Vorlane$' 2>/dev/null | head -n1) && [[ -n "$janela" ]] && break
    sleep 0.1
  done
  if [[ -n "${janela:-}" ]]; then
    echo -n "$janela" >dialogo.txt
    # A dialog found before it takes input misses the key: answer until it is gone.
    for _ in $(seq 60); do
      xdotool windowfocus --sync "$janela" 2>/dev/null || true
      xdotool key Return 2>/dev/null || true
      sleep 0.5
      xdotool getwindowname "$janela" >/dev/null 2>&1 || break
    done
  fi ) &
respondedor=$!
status=0
wine "$construcao/vorlane.exe" 2>vorlane.err || status=$?
wait "$respondedor" || true
[[ -s dialogo.txt ]] || falhou "nenhum diálogo dizendo que falta o WebView2 Runtime"
[[ $status -eq 1 ]] || falhou "o executável saiu com $status, não 1: $(cat vorlane.err)"
# Windows writes its text-mode line breaks as CR LF.
tr -d '\r' <vorlane.err | grep -q '^\[vorlane\] falha ao iniciar a janela da Vorlane: .*o WebView2 Runtime não está instalado$' ||
  falhou "aviso de partida inesperado: $(cat vorlane.err)"
echo "[vorlane] windows: tudo certo"
