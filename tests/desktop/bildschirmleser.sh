#!/usr/bin/env bash
# bildschirmleser.sh QUORVEL: the program as a screen reader sees it, through AT-SPI on a
# private accessibility bus under a real X server: the 2005 wage-tax window's lists named by
# their rows, radio buttons, no code field; a list picked through its drop-down list leaves no
# entry focused; "berechnen" reports the new figures through the group of results, which the
# result fields, named by their rows, hold too.
# Starts and stops its own X server and buses; exit 77 when the tools are missing.
set -euo pipefail

quorvel=$1
name=bildschirmleser
hier=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$hier/sitzung.sh"
# The Debian module is found by the system's Python only.
python=/usr/bin/python3
for werkzeug in dbus-launch /usr/libexec/at-spi-bus-launcher "$python"; do
  command -v "$werkzeug" >/dev/null || { echo "$werkzeug fehlt" >&2; exit 77; }
done
"$python" -c 'import pyatspi' 2>/dev/null || { echo "pyatspi fehlt" >&2; exit 77; }

starte_anzeige
# A session bus of our own, and on it the accessibility bus; both go with the rest.
bus_pid='' atspi_pid=''
busse_beenden() {
  local p
  for p in "$atspi_pid" "$bus_pid"; do
    [ -n "$p" ] && kill "$p" 2>/dev/null || true
  done
  aufraeumen
}
trap busse_beenden EXIT
eval "$(dbus-launch --sh-syntax)"
bus_pid=$DBUS_SESSION_BUS_PID
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$tmp/atspi.log" 2>&1 &
atspi_pid=$!
warte 30 dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.a11y.Bus.GetAddress ||
  fehler "der Bus für Bildschirmleser kommt nicht hoch"
export QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
starte_quorvel
leser() { "$python" "$hier/bildschirmleser.py" "$@" 2>>"$tmp/leser.log" || fehler "$(tail -n 1 "$tmp/leser.log")"; }

taste F10
taste Down Down Return
warte 60 hat_titel "  Quorvel - [  Lohnsteuer2005]" || fehler "Titel \"$(titel)\" statt Lohnsteuer2005"
fenster="  Lohnsteuer2005"
leser baum "$fenster" "Berechnungszeitraum" "Steuerklasse" "allgemeine oder besondere Lsttabelle" \
  "Kinderfreibetrag" "Kirchensteuer" "kinderlos, über 23jährig (PflegeV)" "Sachsen"

# The worked monthly example; the tax class picked in its drop-down list (Alt+Down opens it).
tippe 2500
taste Tab Down Down        # Berechnungszeitraum: Monat
taste Tab alt+Down
sleep 0.5
# Down then Up ends on "eins" whether the list opens on it or on no entry.
taste Down Up Return       # Steuerklasse: eins, in the drop-down list
sleep 0.5
leser listen "$fenster"
taste Tab Down             # Tabelle: allgemeine
taste Tab Down             # Kinderfreibetrag: 0.0
taste Tab Down Down Down   # Kirchensteuer: 9%
taste Tab                  # Krankenversicherung 14,9
taste Tab Down Down        # kinderlos: nein
taste Tab Down Down        # Sachsen: nein
# Past the options and amounts to "berechnen", pressed while the reader listens.
leser ergebnisse "$fenster" "Lohnsteuer 405,00 €" "Solidaritätszuschlag 22,27 €" "Kirchensteuer 36,44 €" \
  "Abzüge 996,21 €" "Nettolohn 1.503,79 €" -- Tab Tab Tab Tab Tab Tab Tab Tab Tab Return

cat "$tmp/leser.log" >&2 || true
beende_quorvel
echo "bildschirmleser: Namen, Rollen, keine Codefelder, Listeneinträge und Ergebnismeldung wie erwartet"
