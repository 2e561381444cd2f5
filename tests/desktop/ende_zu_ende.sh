#!/usr/bin/env bash
# ende_zu_ende.sh QUORVEL ABLAGE: the program under a real X server with a window manager,
# worked with real key events as a user does it: the 2005 wage-tax window opened from the
# menu with the keyboard, the worked monthly example typed and picked, "berechnen" pressed with
# Enter, every result read back through the clipboard, and the program ended through the menu.
# Starts and stops its own X server; exit 77 when the tools are missing.
set -euo pipefail

quorvel=$1
ablage=$2
for werkzeug in Xvfb openbox xdotool; do
  command -v "$werkzeug" >/dev/null || { echo "$werkzeug fehlt" >&2; exit 77; }
done

tmp=$(mktemp -d)
xvfb_pid='' openbox_pid='' quorvel_pid=''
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
  echo "ende_zu_ende: $*" >&2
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
unset DISPLAY XAUTHORITY WAYLAND_DISPLAY SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS
export LC_ALL=C.UTF-8 LANG=C.UTF-8 LANGUAGE=
export XDG_RUNTIME_DIR="$tmp/laufzeit" HOME="$tmp"
mkdir -m 700 "$XDG_RUNTIME_DIR"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/anzeige" >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
warte 60 test -s "$tmp/anzeige" || fehler "Xvfb meldet keine Anzeige"
export DISPLAY=":$(head -n 1 "$tmp/anzeige")"

openbox --sm-disable >"$tmp/openbox.log" 2>&1 &
openbox_pid=$!
warte 60 xdotool get_num_desktops || fehler "openbox kommt nicht hoch"

export QT_QPA_PLATFORM=xcb
# The sanitizer build reports leaks at exit; the system's D-Bus library has one of its own.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/lsan.supp"
"$quorvel" >"$tmp/quorvel.log" 2>&1 &
quorvel_pid=$!

titel() { xdotool getwindowname "$hauptfenster" 2>/dev/null; }
hat_titel() { [ "$(titel)" = "$1" ]; }
warte 90 xdotool search --pid "$quorvel_pid" --name '^  Quorvel' || fehler "kein Hauptfenster"
hauptfenster=$(xdotool search --pid "$quorvel_pid" --name '^  Quorvel' | head -n 1)
warte 60 hat_titel "  Quorvel - [  Hinweis]" || fehler "Titel \"$(titel)\" statt des Hinweises"
timeout 30 xdotool windowactivate --sync "$hauptfenster" || fehler "Hauptfenster nicht aktiv"
warte 30 test "$(xdotool getactivewindow)" = "$hauptfenster" || fehler "Hauptfenster hat keinen Fokus"

taste() { xdotool key --clearmodifiers --delay 40 "$@"; }

# The menu by keyboard: F10 opens "Lohnsteuerberechnung", the second entry is 2005.
taste F10
taste Down Down Return
warte 60 hat_titel "  Quorvel - [  Lohnsteuer2005]" || fehler "Titel \"$(titel)\" statt Lohnsteuer2005"

# The wage has the focus in a fresh window; each Tab goes one row down.
xdotool type --delay 40 2500
taste Tab Down Down        # Berechnungszeitraum: Monat
taste Tab Down             # Steuerklasse: eins
taste Tab Down             # Tabelle: allgemeine
taste Tab Down             # Kinderfreibetrag: 0.0
taste Tab Down Down Down   # Kirchensteuer: 9%
taste Tab                  # Krankenversicherung 14,9
taste Tab Down Down        # kinderlos: nein
taste Tab Down Down        # Sachsen: nein
# Ostdeutschland, über 64, MiniJob stay "nein"; past the five amounts to "berechnen".
taste Tab Tab Tab Tab Tab Tab Tab Tab Tab
taste Return

# The result column, top to bottom: Tab past "neue Berechnung" and "schließen", then field
# by field; a field reached by Tab has its text selected, Ctrl+C copies it.
taste Tab Tab Tab
for erwartet in "405,00 €" "22,27 €" "36,44 €" "463,71 €" "243,75 €" "186,25 €" "21,25 €" "81,25 €" \
                "532,50 €" "996,21 €" "1.503,79 €"; do
  taste ctrl+c
  "$ablage" "$erwartet" 30 2>>"$tmp/ablage.log" || fehler "Ergebnis \"$erwartet\" nicht gefunden"
  taste Tab
done

# "beenden" through the menu: Alt alone highlights its first entry, Enter chooses it.
taste alt
taste Return
frist=$((SECONDS + 60))
while kill -0 "$quorvel_pid" 2>/dev/null; do
  [ "$SECONDS" -lt "$frist" ] || fehler "Quorvel endet nicht nach \"beenden\""
  sleep 0.1
done
status=0
wait "$quorvel_pid" || status=$?
quorvel_pid=''
[ "$status" -eq 0 ] || fehler "Quorvel endet mit Status $status"
echo "ende_zu_ende: Lohnsteuer 2005, Monat 2.500 €: alle elf Ergebnisse wie erwartet"
