# The X session the desktop tests work in, sourced by each after it has set `name` (the prefix of
# its messages) and `quorvel`: the tools checked (exit 77 when one is missing), a temporary
# folder, a display and a window manager of their own, the program started and found, keys
# sent, and everything stopped and removed again on every way out. A script may define
# `fehler_zusatz` to say more when it fails.
for werkzeug in Xvfb openbox xdotool; do
  command -v "$werkzeug" >/dev/null || { echo "$werkzeug fehlt" >&2; exit 77; }
done

tmp=$(mktemp -d)
xvfb_pid='' openbox_pid='' quorvel_pid='' hauptfenster=''
aufraeumen() {
  local p
  for p in "$quorvel_pid" "$openbox_pid" "$xvfb_pid"; do
    if [ -n "$p" ] && kill -0 "$p" 2>/dev/null; then
      kill "$p" 2>/dev/null || true
      wait "$p" 2>/dev/null || true
    fi
  done
  rm -rf "$tmp"
}
trap aufraeumen EXIT
trap 'exit 130' INT TERM

protokolle() {
  local f
  for f in "$tmp"/*.log; do [ -s "$f" ] && { echo "--- $(basename "$f")"; tail -n 40 "$f"; }; done >&2
}
fehler() {
  echo "$name: $*" >&2
  if declare -F fehler_zusatz >/dev/null; then fehler_zusatz >&2; fi
  protokolle
  exit 1
}

# warte SEKUNDEN BEFEHL...: runs BEFEHL until it succeeds, at most SEKUNDEN long.
warte() {
  local frist=$((SECONDS + $1))
  shift
  until "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$frist" ] || return 1
    sleep 0.1
  done
}

# A free display of our own; nothing of the caller's session is used.
starte_anzeige() {
  unset DISPLAY XAUTHORITY WAYLAND_DISPLAY SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS
  export LC_ALL=C.UTF-8 LANG=C.UTF-8 LANGUAGE=
  export XDG_RUNTIME_DIR="$tmp/laufzeit" HOME="$tmp"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/anzeige" >"$tmp/xvfb.log" 2>&1 &
  xvfb_pid=$!
  warte 60 test -s "$tmp/anzeige" || fehler "Xvfb meldet keine Anzeige"
  export DISPLAY=":$(head -n 1 "$tmp/anzeige")"
  # The server takes connections before the window manager starts. Under heavy load openbox was
  # seen to fail to open the display even so: one that ended is started again.
  warte 60 xdotool getdisplaygeometry || fehler "Xvfb nimmt keine Verbindung an"
  starte_openbox
  warte 60 openbox_bereit || fehler "openbox kommt nicht hoch"
}
starte_openbox() {
  openbox --sm-disable >>"$tmp/openbox.log" 2>&1 &
  openbox_pid=$!
}
openbox_bereit() {
  kill -0 "$openbox_pid" 2>/dev/null || starte_openbox
  xdotool get_num_desktops
}

titel() { xdotool getwindowname "$hauptfenster" 2>/dev/null; }
hat_titel() { [ "$(titel)" = "$1" ]; }
aktives() { xdotool getactivewindow getwindowname 2>/dev/null; }
ist_aktiv() { [ "$(aktives)" = "$1" ]; }
hauptfenster_aktiv() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$hauptfenster" ]; }
taste() { xdotool key --clearmodifiers --delay 40 "$@"; }
tippe() { xdotool type --delay 40 "$1"; }

# The program on that display, its main window showing the notice and taking the keys.
starte_quorvel() {
  export QT_QPA_PLATFORM=xcb
  # The sanitizer build reports leaks at exit; the system's D-Bus library has one of its own.
  # The list of suppressions used would be output of its own.
  export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/lsan.supp:print_suppressions=0"
  "$quorvel" >"$tmp/quorvel.log" 2>&1 &
  quorvel_pid=$!
  warte 90 xdotool search --pid "$quorvel_pid" --name '^  Quorvel' || fehler "kein Hauptfenster"
  hauptfenster=$(xdotool search --pid "$quorvel_pid" --name '^  Quorvel' | head -n 1)
  warte 60 hat_titel "  Quorvel - [  Hinweis]" || fehler "Titel \"$(titel)\" statt des Hinweises"
  timeout 30 xdotool windowactivate --sync "$hauptfenster" || fehler "Hauptfenster nicht aktiv"
  warte 30 hauptfenster_aktiv || fehler "Hauptfenster hat keinen Fokus"
}

# "beenden" through the menu: Alt alone highlights its first entry, Enter chooses it. The
# program must end with status 0.
beende_quorvel() {
  local frist status=0
  taste alt
  taste Return
  frist=$((SECONDS + 60))
  while kill -0 "$quorvel_pid" 2>/dev/null; do
    [ "$SECONDS" -lt "$frist" ] || fehler "Quorvel endet nicht nach \"beenden\""
    sleep 0.1
  done
  wait "$quorvel_pid" || status=$?
  quorvel_pid=''
  [ "$status" -eq 0 ] || fehler "Quorvel endet mit Status $status"
}
