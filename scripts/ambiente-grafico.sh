# Sourced: a private desktop for the tests — Xvfb with a window manager, a session bus,
# an unlocked gnome-keyring, a notification daemon — torn down when the shell exits.
# Exports DISPLAY, DBUS_SESSION_BUS_ADDRESS, HOME (a fresh one) and XDG_* under it.
# VORLANE_TELA=<width>x<height> chooses the screen's size (e.g. 1366x768); 1920x1200 by default.

_vorlane_pids=()
_vorlane_encerrar_ambiente() {
  for pid in "${_vorlane_pids[@]}"; do kill -- -"$pid" 2>/dev/null || kill "$pid" 2>/dev/null || true; done
  [[ -n "${DBUS_SESSION_BUS_PID:-}" ]] && kill "$DBUS_SESSION_BUS_PID" 2>/dev/null || true
}
trap _vorlane_encerrar_ambiente EXIT

_tela=$((90 + RANDOM % 400))
while [[ -e /tmp/.X11-unix/X$_tela || -e /tmp/.X$_tela-lock ]]; do _tela=$((_tela + 1)); done
Xvfb ":$_tela" -screen 0 "${VORLANE_TELA:-1920x1200}x24" -nolisten tcp >/dev/null 2>&1 &
_vorlane_pids+=($!)
export DISPLAY=":$_tela"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

export HOME="$(mktemp -d /tmp/vorlane-home.XXXXXX)"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_STATE_HOME="$HOME/.local/state"
export XDG_CACHE_HOME="$HOME/.cache" XDG_RUNTIME_DIR="$HOME/.run"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_STATE_HOME" "$XDG_CACHE_HOME"
mkdir -m 0700 -p "$XDG_RUNTIME_DIR"

eval "$(dbus-launch --sh-syntax)"
export DBUS_SESSION_BUS_ADDRESS DBUS_SESSION_BUS_PID

printf 'test' | gnome-keyring-daemon --foreground --unlock --components=secrets >/dev/null 2>&1 &
_vorlane_pids+=($!)
openbox >/dev/null 2>&1 &
_vorlane_pids+=($!)
dunst >/dev/null 2>&1 &
_vorlane_pids+=($!)
sleep 1
