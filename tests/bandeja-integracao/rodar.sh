#!/usr/bin/env bash
# Drives the real Linux tray under Xvfb with real hosts:
#   1. a StatusNotifierWatcher/host on a private session bus (vigia_sni.py), with an XEmbed tray also present;
#   2. no watcher, the XEmbed tray `trayer`, clicked with xdotool;
#   3. the menu-on-left-click option on both;
#   4. neither: creating the tray must fail.
# Usage: tests/bandeja-integracao/rodar.sh <path to sonda_bandeja>
# Needs: Xvfb, dbus-launch, gdbus, xdotool, trayer, /usr/bin/python3 with gi (python3-gi).
set -u

SONDA=$(readlink -f "${1:?uso: rodar.sh <caminho do sonda_bandeja>}")
AQUI=$(dirname "$(readlink -f "$0")")
TMP=$(mktemp -d)
export LSAN_OPTIONS="suppressions=$AQUI/lsan.supp:print_suppressions=0"
PIDS=()
limpar() {
  for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null; done
  rm -rf "$TMP"
}
trap limpar EXIT

FALHAS=0
confere() {  # confere "description" command...
  local descricao=$1
  shift
  if "$@"; then echo "ok - $descricao"; else echo "FALHOU - $descricao"; FALHAS=$((FALHAS + 1)); fi
}

# Waits (up to 10 s) until the file holds a line matching the extended regex.
espera_linha() {
  local arquivo=$1 padrao=$2
  for _ in $(seq 100); do
    grep -qxE -- "$padrao" "$arquivo" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

# Waits until the file holds the line exactly n times.
espera_contagem() {
  local arquivo=$1 linha=$2 n=$3
  for _ in $(seq 100); do
    [ "$(grep -cxF -- "$linha" "$arquivo")" = "$n" ] && return 0
    sleep 0.1
  done
  return 1
}

# Visible windows of an X class (regex), one id per line.
janelas() { xdotool search --onlyvisible --class "$1" 2>/dev/null; }

# Waits until exactly one window of the class is visible and prints its id.
espera_janela() {
  local ids
  for _ in $(seq 100); do
    ids=$(janelas "$1")
    if [ "$(printf '%s' "$ids" | grep -c .)" = 1 ]; then echo "$ids"; return 0; fi
    sleep 0.1
  done
  return 1
}

sem_janela() {
  for _ in $(seq 50); do
    [ -z "$(janelas "$1")" ] && return 0
    sleep 0.1
  done
  return 1
}

# Clicks the n-th of the menu's two items (1 = top).
escolhe_item() {
  # shellcheck disable=SC2034  # SCREEN and WINDOW come with the eval below
  local menu=$1 n=$2 X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$menu")"
  sleep 0.6  # GTK ignores a release that comes right after the menu appears
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT * (2 * n - 1) / 4)) click 1
}

# The menu must open (at x,y when given); then picks its n-th item.
menu_abre() {  # menu_abre "description" n [x,y]
  # shellcheck disable=SC2034  # the eval below sets the M_ variables it does not read
  local descricao=$1 n=$2 posicao=${3-} menu M_X M_Y M_WIDTH M_HEIGHT M_SCREEN M_WINDOW
  menu=$(espera_janela sonda_bandeja)
  confere "$descricao" test -n "$menu"
  [ -n "$menu" ] || return 1
  if [ -n "$posicao" ]; then
    eval "$(xdotool getwindowgeometry --shell "$menu" | sed 's/^/M_/')"
    confere "o menu abre em ($posicao)" test "$M_X,$M_Y" = "$posicao"
  fi
  escolhe_item "$menu" "$n"
}

termina_em() {  # termina_em pid status: waits up to 10 s for the process to end with that status
  local pid=$1 esperado=$2
  for _ in $(seq 100); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      [ "$?" = "$esperado" ]
      return
    fi
    sleep 0.1
  done
  return 1
}

novo_barramento() {
  eval "$(dbus-launch --sh-syntax)"
  PIDS+=("$DBUS_SESSION_BUS_PID")
}

# Starts the probe with its output in $TMP/<name>.out and .err; sets SONDA_PID and ITEM, its bus name on SNI.
inicia_sonda() {  # inicia_sonda name [probe options]
  local nome=$1
  shift
  "$SONDA" "$@" >"$TMP/$nome.out" 2>"$TMP/$nome.err" &
  SONDA_PID=$!
  PIDS+=("$SONDA_PID")
  ITEM="org.kde.StatusNotifierItem-$SONDA_PID-1"
}

# Starts the stand-in watcher with its output in $TMP/<name>.out; sets VIGIA.
inicia_vigia() {  # inicia_vigia name [watcher options]
  local nome=$1
  shift
  /usr/bin/python3 "$AQUI/vigia_sni.py" "$@" >"$TMP/$nome.out" 2>&1 &
  VIGIA=$!
  PIDS+=("$VIGIA")
}

chama_item() {  # chama_item object-path interface.method [args]: a call to the probe's item
  local caminho=$1 metodo=$2
  shift 2
  gdbus call --session --dest "$ITEM" --object-path "$caminho" --method "$metodo" "$@"
}

# --- X server --------------------------------------------------------------------------------------------
for n in $(seq 70 99); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
done
Xvfb ":$n" -screen 0 1600x1200x24 -nolisten tcp >"$TMP/xvfb.log" 2>&1 &
PIDS+=($!)
export DISPLAY=":$n"
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

trayer --edge top --align right --widthtype pixel --width 120 --heighttype pixel --height 32 >"$TMP/trayer.log" 2>&1 &
TRAYER=$!
PIDS+=("$TRAYER")
for _ in $(seq 50); do xdotool search --class '^trayer$' >/dev/null 2>&1 && break; sleep 0.1; done

# --- 1. StatusNotifierItem, preferred over the XEmbed tray --------------------------------------------------
echo "# StatusNotifierItem"
novo_barramento
inicia_vigia vigia
confere "o vigia toma o nome no barramento" espera_linha "$TMP/vigia.out" "vigia pronto"

inicia_sonda sni
confere "a bandeja é criada" espera_linha "$TMP/sni.out" "pronta"
confere "o item se registra com o nome do processo" espera_linha "$TMP/vigia.out" "registrou $ITEM \(remetente :[0-9.]+\)"
for fato in "id vorlane" "titulo Vorlane" "categoria ApplicationStatus" "estado Active" "item-e-menu false" \
  "dica titulo=Vorlane texto='' icone=''" "pixmap 32x32 4096 bytes" "pixel\(3,5\) c0 18 28 40" \
  "menu-exportado /MenuBar" "menu-raiz 0 children-display=submenu" \
  "menu-item 1 'Abrir Vorlane' tipo=standard habilitado=True visivel=True filhos=0" \
  "menu-item 2 'Sair' tipo=standard habilitado=True visivel=True filhos=0"; do
  confere "propriedade: $fato" espera_linha "$TMP/vigia.out" "$fato"
done
confere "Activate chega como soltar do botão esquerdo" espera_linha "$TMP/sni.out" "icone soltou esquerdo"
confere "ContextMenu chega como soltar do botão direito" espera_linha "$TMP/sni.out" "icone soltou direito"
menu_abre "ContextMenu abre o menu" 1 300,200 &&
  confere "o primeiro item é abrir" espera_linha "$TMP/sni.out" "menu abrir"
confere "o menu fecha e não há ícone XEmbed" sem_janela '^(sonda_bandeja|vorlane)$'

chama_item /MenuBar com.canonical.dbusmenu.Event 1 clicked '<"">' 0 >/dev/null
confere "dbusmenu: clicar o item 1 escolhe abrir" espera_contagem "$TMP/sni.out" "menu abrir" 2
chama_item /MenuBar com.canonical.dbusmenu.Event 1 hovered '<"">' 0 >/dev/null
chama_item /MenuBar com.canonical.dbusmenu.Event 9 clicked '<"">' 0 >/dev/null 2>&1
# Calls are answered in order, so once this one shows, the two events above have been handled.
chama_item /StatusNotifierItem org.kde.StatusNotifierItem.SecondaryActivate 5 5 >/dev/null
confere "SecondaryActivate chega como botão do meio" espera_linha "$TMP/sni.out" "icone soltou meio"
confere "dbusmenu: passar por cima ou item inexistente não escolhem nada" test "$(grep -c '^menu ' "$TMP/sni.out")" = 2
chama_item /StatusNotifierItem org.kde.StatusNotifierItem.Activate 400 300 >/dev/null
confere "Activate de novo chega ao tratador" espera_contagem "$TMP/sni.out" "icone soltou esquerdo" 2
sleep 0.5
confere "Activate não abre o menu" test -z "$(janelas sonda_bandeja)"

kill "$VIGIA"
wait "$VIGIA" 2>/dev/null
inicia_vigia vigia2 --so-registra
confere "um vigia novo (painel reiniciado) recebe o registro de novo" \
  espera_linha "$TMP/vigia2.out" "registrou $ITEM \(remetente :[0-9.]+\)"

xdotool mousemove 700 500
chama_item /StatusNotifierItem org.kde.StatusNotifierItem.ContextMenu 0 0 >/dev/null
menu_abre "ContextMenu sem posição abre o menu no ponteiro" 2 700,500 &&
  confere "o segundo item é sair" espera_linha "$TMP/sni.out" "menu sair"
confere "a sonda termina com 0" termina_em "$SONDA_PID" 0
confere "nenhum aviso do GTK" test ! -s "$TMP/sni.err"
kill "$DBUS_SESSION_BUS_PID"

# --- 2. XEmbed fallback with trayer ----------------------------------------------------------------------
echo "# XEmbed (trayer)"
novo_barramento
inicia_sonda xembed
confere "a bandeja é criada sem vigia" espera_linha "$TMP/xembed.out" "pronta"
ICONE=$(espera_janela '^vorlane$')
confere "o ícone entra no trayer" test -n "$ICONE"
if [ -n "$ICONE" ]; then
  xdotool mousemove --window "$ICONE" 8 8 click 1
  confere "clique esquerdo: apertar" espera_linha "$TMP/xembed.out" "icone pressionou esquerdo"
  confere "clique esquerdo: soltar" espera_linha "$TMP/xembed.out" "icone soltou esquerdo"
  sleep 0.5
  confere "clique esquerdo não abre menu" test -z "$(janelas sonda_bandeja)"
  xdotool click --repeat 2 --delay 60 1
  confere "clique duplo" espera_linha "$TMP/xembed.out" "icone clique-duplo esquerdo"
  sleep 0.5
  xdotool click 3
  confere "clique direito: apertar" espera_linha "$TMP/xembed.out" "icone pressionou direito"
  menu_abre "clique direito abre o menu" 2 &&
    confere "sair pelo menu" espera_linha "$TMP/xembed.out" "menu sair"
  confere "a sonda termina com 0" termina_em "$SONDA_PID" 0
  confere "nenhum item do menu foi escolhido ao abrir" test "$(grep -c '^menu ' "$TMP/xembed.out")" = 1
  confere "nenhum aviso do GTK" test ! -s "$TMP/xembed.err"
fi
kill "$DBUS_SESSION_BUS_PID"

# --- 3. The port's menu-on-left-click option, on both kinds of tray -------------------------------------------
echo "# menu no clique esquerdo"
novo_barramento
inicia_vigia vigia3 --so-registra
espera_linha "$TMP/vigia3.out" "vigia pronto"
inicia_sonda sni-esq --menu-no-clique-esquerdo
espera_linha "$TMP/vigia3.out" "registrou $ITEM \(remetente :[0-9.]+\)"
confere "SNI: ItemIsMenu verdadeiro" test "$(chama_item /StatusNotifierItem org.freedesktop.DBus.Properties.Get \
  org.kde.StatusNotifierItem ItemIsMenu)" = "(<true>,)"
chama_item /StatusNotifierItem org.kde.StatusNotifierItem.Activate 400 300 >/dev/null
confere "SNI: Activate ainda chega ao tratador" espera_linha "$TMP/sni-esq.out" "icone soltou esquerdo"
menu_abre "SNI: Activate abre o menu" 2
confere "SNI: sair pelo menu" termina_em "$SONDA_PID" 0
kill "$VIGIA" "$DBUS_SESSION_BUS_PID"

novo_barramento
inicia_sonda xembed-esq --menu-no-clique-esquerdo
ICONE=$(espera_janela '^vorlane$')
[ -n "$ICONE" ] && xdotool mousemove --window "$ICONE" 8 8 click 1
confere "XEmbed: o clique esquerdo chega ao tratador" espera_linha "$TMP/xembed-esq.out" "icone soltou esquerdo"
menu_abre "XEmbed: o clique esquerdo abre o menu" 2
confere "XEmbed: sair pelo menu" termina_em "$SONDA_PID" 0
kill "$DBUS_SESSION_BUS_PID"

# --- 4. Neither ------------------------------------------------------------------------------------------
echo "# sem bandeja"
kill "$TRAYER"
wait "$TRAYER" 2>/dev/null
novo_barramento
inicia_sonda nada
confere "criar falha e a sonda termina com 2" termina_em "$SONDA_PID" 2
confere "o aviso vai para a saída de erro" grep -qxF "[vorlane] bandeja indisponível neste ambiente — seguindo sem ela" "$TMP/nada.err"
kill "$DBUS_SESSION_BUS_PID"

if [ "$FALHAS" -gt 0 ]; then
  echo "$FALHAS verificação(ões) falharam; saídas:"
  tail -n +1 "$TMP"/*.out "$TMP"/*.err
  exit 1
fi
echo "tudo certo"
