#!/usr/bin/env bash
# ende_zu_ende.sh QUORVEL ABLAGE: the program under a real X server with a window manager,
# worked with real key events as a user does it: the 2005 wage-tax window opened from the
# menu with the keyboard, the worked monthly example typed and picked, "berechnen" pressed with
# Enter, every result read back through the clipboard, and the program ended through the menu.
# Starts and stops its own X server; exit 77 when the tools are missing.
set -euo pipefail

quorvel=$1
ablage=$2
name=ende_zu_ende
source "$(dirname "${BASH_SOURCE[0]}")/sitzung.sh"
starte_anzeige
starte_quorvel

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

beende_quorvel
echo "ende_zu_ende: Lohnsteuer 2005, Monat 2.500 €: alle elf Ergebnisse wie erwartet"
