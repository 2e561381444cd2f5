#!/usr/bin/env bash
# tastatur.sh QUORVEL ABLAGE BILDSCHIRM: the keyboard under a real window manager, where a
# closing message box gives the focus back and windows are activated by the desktop:
# - after a failed check, confirmed with Enter, the keys go to the field the check names (the
#   wage) or to the list that covers its code (the pay period), not to "berechnen";
# - Alt alone draws the current entry of the menu bar as current, and the arrows move that
#   mark; Enter then chooses the entry that is drawn;
# - minimising the calculator in front hands the keys to the one beneath it.
# Starts and stops its own X server; exit 77 when the tools are missing.
set -euo pipefail

quorvel=$1
ablage=$2
bildschirm=$3
name=tastatur
source "$(dirname "${BASH_SOURCE[0]}")/sitzung.sh"
starte_anzeige
starte_quorvel

meldungstitel="Fehler bei der Eingabe"
# bestaetige: waits for a message box, confirms it with Enter and waits until it is gone.
bestaetige() {
  local box
  warte 60 ist_aktiv "$meldungstitel" || fehler "keine Meldung \"$meldungstitel\" (aktiv: \"$(aktives)\")"
  box=$(xdotool getactivewindow)
  taste Return
  warte 60 box_weg "$box" || fehler "die Meldung schließt nicht"
}
box_weg() { [ "$(xdotool getactivewindow 2>/dev/null)" != "$1" ]; }
# Each failed check is reported twice, one box after the other, then the main window is active.
zwei_meldungen() {
  bestaetige
  bestaetige
  warte 60 hauptfenster_aktiv || fehler "Hauptfenster nach den Meldungen nicht aktiv (aktiv: \"$(aktives)\")"
}
# What the control with the focus holds, read through the clipboard: all of it selected, copied.
hat_inhalt() {
  taste ctrl+a ctrl+c
  "$ablage" "$1" 30 2>>"$tmp/ablage.log"
}

# --- The focus after failed checks, 2005 ---------------------------------------------------
taste F10
taste Down Down Return
warte 60 hat_titel "  Quorvel - [  Lohnsteuer2005]" || fehler "Titel \"$(titel)\" statt Lohnsteuer2005"
# "abc" as the wage, then Tab past the other inputs to "berechnen", Enter.
tippe abc
for _ in $(seq 17); do taste Tab; done
taste Return
zwei_meldungen
# The wage field is empty and has the keys.
tippe 2500
hat_inhalt 2500 || fehler "nach \"Bitte geben Sie eine gültige Zahl ein\" geht die Eingabe nicht in den Lohn"

# With a wage but no pay period: the period list, which covers its code field, takes the keys.
for _ in $(seq 17); do taste Tab; done
taste Return
zwei_meldungen
taste Down
hat_inhalt Jahr || fehler "nach \"Bitte wählen Sie einen Berechnungszeitraum\" hat die Liste der Zeiträume die Tasten nicht"

# --- The menu bar in keyboard mode --------------------------------------------------------
# The bar's strip along the top of the main window's client area, taken from the screen.
# getwindowgeometry was seen to give the client's top lower by the height of the title bar;
# the pointer moved to the window's corner finds it. Then the pointer goes out of the way.
eval "$(xdotool getwindowgeometry --shell "$hauptfenster")"
xdotool mousemove --window "$hauptfenster" 0 0
eval "$(xdotool getmouselocation --shell)"
xdotool mousemove 0 0
declare -A bild
leiste() {
  bild[$1]=$("$bildschirm" "$X" "$Y" "$WIDTH" 22 2>>"$tmp/bildschirm.log") || fehler "kein Bild der Menüleiste"
}
gleich() { [ "${bild[$1]}" = "${bild[$2]}" ]; }
# The bar is drawn when the program gets to it: its picture is taken again until it shows what
# is awaited, at most 10 s. ruhig NAME: until two pictures in a row are the same.
ruhig() {
  local frist=$((SECONDS + 10))
  leiste "$1"
  while :; do
    sleep 0.2
    bild[vorher_]=${bild[$1]}
    leiste "$1"
    gleich vorher_ "$1" && return 0
    [ "$SECONDS" -lt "$frist" ] || return 1
  done
}
# anders NAME BILD...: until the picture differs from each BILD; gleich_wie NAME BILD: until it is BILD.
anders() {
  local name=$1 frist=$((SECONDS + 10)) b gleiches
  shift
  while :; do
    leiste "$name"
    gleiches=''
    for b in "$@"; do gleich "$name" "$b" && gleiches=$b; done
    [ -z "$gleiches" ] && return 0
    [ "$SECONDS" -lt "$frist" ] || return 1
    sleep 0.2
  done
}
gleich_wie() {
  local frist=$((SECONDS + 10))
  until leiste "$1" && gleich "$1" "$2"; do
    [ "$SECONDS" -lt "$frist" ] || return 1
    sleep 0.2
  done
}
ruhig ruhig || fehler "die Menüleiste kommt nicht zur Ruhe"
taste alt
anders alt ruhig || fehler "Alt allein: kein Eintrag der Menüleiste als aktuell gezeichnet"
taste Right
anders rechts alt ruhig || fehler "Alt, Pfeil rechts: die Markierung bleibt stehen oder verschwindet"
# Escape gives the keys back; the bar looks as before.
taste Escape
gleich_wie wieder ruhig || fehler "nach Escape ist die Menüleiste noch markiert"

# --- Minimising the window in front ------------------------------------------------------
# 2004 in front of 2005, then its minimise button, right in the bar while it is maximised.
taste F10
taste Down Return
warte 60 hat_titel "  Quorvel - [  Lohnsteuer2004]" || fehler "Titel \"$(titel)\" statt Lohnsteuer2004"
sleep 0.5
xdotool mousemove --window "$hauptfenster" "$((WIDTH - 49))" 10 click 1
xdotool mousemove 0 0
warte 60 hat_titel "  Quorvel - [  Lohnsteuer2005]" ||
  fehler "nach dem Minimieren von 2004 Titel \"$(titel)\" statt Lohnsteuer2005"
# The keys reach 2005 where they were left, in its period list.
taste Down
hat_inhalt Monat || fehler "nach dem Minimieren von 2004 gehen die Tasten nicht an 2005"

echo "tastatur: Fokus nach den Meldungen auf Lohn und Zeitraumliste, Menüleiste mit Alt markiert, Minimieren gibt die Tasten weiter"
beende_quorvel
