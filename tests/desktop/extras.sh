#!/usr/bin/env bash
# extras.sh QUORVEL ABLAGE RECHNER: the menu "Extras" under a real X server with a window
# manager, worked with real key events as a user does it. The 2006 wage-tax window is opened and
# a monthly case typed and picked; "Brutto aus Netto …" puts the gross for a wanted net into it;
# "Lohnsteuertabelle …" opens a table of a small range, which is saved through the file dialog;
# "Steuerklassenvergleich …" opens the comparison; "Lohnabrechnung prüfen …" checks a payslip
# and applies its explanation. Every figure read back (through the clipboard) or saved must be
# what quorvel-rechner computes for the same inputs. Then a negative wanted net is refused, a
# long table stopped with Escape keeps its rows, and a second start finds the main window and
# the last folder as the first left them. The program is ended through the menu. Starts and
# stops its own X server; exit 77 when the tools are missing.
set -euo pipefail

quorvel=$1
ablage=$2
rechner=$3
name=extras
fehler_zusatz() {
  [ -z "$hauptfenster" ] || echo "extras: Titel des Hauptfensters \"$(titel)\", aktives Fenster \"$(aktives)\""
}
source "$(dirname "${BASH_SOURCE[0]}")/sitzung.sh"

# The figures the program must show, from the command-line calculator with the same inputs.
eingaben=(lohnsteuer2006 Combo10:Monat Combo9:eins Combo8:allgemeine Combo7:0.0 Combo6:9%
          Combo11:nein Combo12:nein)
lohn=3000 netto=2000 lohn2=1500 von=2000 bis=2010 schritt=1
feld() { sed -n "s/.*\"$1\": \"\\([^\"]*\\)\".*/\\1/p"; }
"$rechner" "${eingaben[@]}" "Text1=$lohn" --json >"$tmp/vorher.json" 2>>"$tmp/rechner.log" ||
  fehler "quorvel-rechner rechnet den Fall nicht"
netto_vorher=$(feld Text22 <"$tmp/vorher.json")
"$rechner" "${eingaben[@]}" "Text1=$lohn" --netto "$netto" --json >"$tmp/netto.json" 2>>"$tmp/rechner.log" ||
  fehler "quorvel-rechner --netto $netto scheitert"
brutto=$(feld Text1 <"$tmp/netto.json")
netto_nachher=$(feld Text22 <"$tmp/netto.json")
[ -n "$netto_vorher" ] && [ -n "$brutto" ] && [ -n "$netto_nachher" ] ||
  fehler "quorvel-rechner: Ergebnisse fehlen in $(cat "$tmp/netto.json")"
# "2.000,37 €" → 200037
cent() { local t=${1% €}; t=${t//./}; t=${t/,/}; echo $((10#$t)); }
[ "$(cent "$netto_nachher")" -ge $((netto * 100)) ] ||
  fehler "Nettolohn $netto_nachher zum Bruttolohn $brutto liegt unter dem gewünschten $netto €"
# The table and the comparison take the window's inputs as they stand after the gross is in.
"$rechner" "${eingaben[@]}" "Text1=${brutto% €}" --tabelle "$von:$bis:$schritt" >"$tmp/tabelle.csv" \
  2>>"$tmp/rechner.log" || fehler "quorvel-rechner --tabelle scheitert"
letzte_zelle=$(tail -n 1 "$tmp/tabelle.csv" | tr -d '\r')
letzte_zelle=${letzte_zelle##*;}
"$rechner" "${eingaben[@]}" "Text1=${brutto% €}" --vergleich "$lohn2" >"$tmp/vergleich.txt" \
  2>>"$tmp/rechner.log" || fehler "quorvel-rechner --vergleich scheitert"
mapfile -t vergleich_netto < <(grep '^Nettolohn zusammen je Monat' "$tmp/vergleich.txt" | grep -o '[0-9.]*,[0-9][0-9] €')
[ "${#vergleich_netto[@]}" -eq 3 ] || fehler "quorvel-rechner --vergleich: keine drei Nettolöhne zusammen"

starte_anzeige
mkdir "$tmp/ablage"  # the CSV's folder: empty, so the file dialog's completer offers nothing
starte_quorvel

# kopiere ERWARTET: Ctrl+C on the control with the focus; the clipboard must then hold ERWARTET.
kopiere() {
  taste ctrl+c
  "$ablage" "$1" 30 2>>"$tmp/ablage.log" || fehler "\"$1\" nicht in der Zwischenablage"
}
# kopiere_bald ERWARTET [TASTEN...]: the same for contents that come in the background: TASTEN
# and Ctrl+C again until the clipboard holds ERWARTET, at most a minute.
kopiere_bald() {
  local erwartet=$1 frist=$((SECONDS + 60))
  shift
  until taste "$@" ctrl+c && "$ablage" "$erwartet" 1 2>"$tmp/ablage_bald.txt"; do
    [ "$SECONDS" -lt "$frist" ] || { cat "$tmp/ablage_bald.txt" >>"$tmp/ablage.log"; fehler "\"$erwartet\" kommt nicht"; }
  done
}
# dialog TITEL: waits until the dialog TITEL is the active window, which then gets the keys.
dialog() { warte 60 ist_aktiv "$1" || fehler "Dialog \"$1\" erscheint nicht"; }
zurueck() { warte 60 hauptfenster_aktiv || fehler "Hauptfenster nach dem Dialog nicht wieder aktiv"; }
# extras ZEILEN...: opens "Extras" and moves its highlight. Alt alone highlights "beenden",
# Left goes round to the last entry of the bar, Enter opens it on its first entry.
extras() {
  taste alt
  taste Left Return "$@"
}

# The 2006 window: F10 opens "Lohnsteuerberechnung", the third entry is 2006.
taste F10
taste Down Down Down Return
warte 60 hat_titel "  Quorvel - [  Lohnsteuer2006]" || fehler "Titel \"$(titel)\" statt Lohnsteuer2006"
# The wage has the focus in a fresh window; each Tab goes one row down.
tippe "$lohn"
taste Tab Down Down        # Berechnungszeitraum: Monat
taste Tab Down             # Steuerklasse: eins
taste Tab Down             # Tabelle: allgemeine
taste Tab Down             # Kinderfreibetrag: 0.0
taste Tab Down Down Down   # Kirchensteuer: 9%
taste Tab                  # Krankenversicherung 14,9
taste Tab Down Down        # kinderlos: nein
taste Tab Down Down        # Sachsen: nein
# Ostdeutschland, über 64, MiniJob stay "nein"; past the two amounts to "berechnen".
taste Tab Tab Tab Tab Tab Tab
taste Return
# From "berechnen" past "neue Berechnung", "schließen", "drucken" and ten results to the net.
taste Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab
kopiere "$netto_vorher"

# "Brutto aus Netto …", the fourth entry from the bottom (up from the first goes round).
extras Up Up Up Up
taste Return
dialog "Brutto aus Netto"
tippe "$netto"
taste Return           # the dialog's default button
zurueck
# The search runs in the background under a progress dialog; once the gross is in, the wage
# field has the focus and shows it (Shift+Tab and Tab select its text again: writing the field
# dropped the selection). Before it, Shift+Tab, stands the net it gives.
kopiere_bald "$brutto" shift+Tab Tab
taste shift+Tab
kopiere "$netto_nachher"
taste Tab
kopiere "$brutto"
taste shift+Tab
echo "extras: Brutto aus Netto $netto €: $brutto, Nettolohn $netto_nachher"

# "Lohnsteuertabelle …", the first entry; its dialog proposes the month's range.
extras
taste Return
dialog "Lohnsteuertabelle"
kopiere 0              # "von", selected: typing replaces it
tippe "$von"
taste Tab
kopiere 10000
tippe "$bis"
taste Tab
kopiere 1
tippe "$schritt"
taste Return
zurueck
warte 60 hat_titel "  Quorvel - [Lohnsteuertabelle 2006]" ||
  fehler "Titel \"$(titel)\" statt der Lohnsteuertabelle"
# The focus is in the table. The rows come from the background and replace the empty table
# the window opened with, so its current cell is set by Ctrl+Home, the first row's first
# cell; Ctrl+End goes to the last row's last cell, which is there when the table is complete.
kopiere_bald "$von,00" ctrl+Home
kopiere_bald "$letzte_zelle" ctrl+End
# Tab goes on to "Als CSV speichern …" ("Abbrechen" is gone with the finished run); Space
# presses it. Qt's own file dialog has the proposed name selected; a typed path replaces it.
taste Tab space
dialog "Tabelle als CSV speichern"
taste ctrl+a
tippe "$tmp/ablage/tabelle.csv"
taste Return
zurueck
warte 30 test -s "$tmp/ablage/tabelle.csv" || fehler "keine CSV-Datei gespeichert"
diff "$tmp/tabelle.csv" "$tmp/ablage/tabelle.csv" >"$tmp/csv_unterschied.log" 2>&1 ||
  fehler "gespeicherte Tabelle weicht von quorvel-rechner --tabelle ab"
echo "extras: Lohnsteuertabelle $von–$bis: gespeichert wie quorvel-rechner --tabelle"
# Past "drucken" to "schließen"; the wage-tax window is in front again.
taste Tab Tab space
warte 60 hat_titel "  Quorvel - [  Lohnsteuer2006]" ||
  fehler "Titel \"$(titel)\" statt Lohnsteuer2006 nach dem Schließen der Tabelle"

# "Steuerklassenvergleich …", the third entry from the bottom.
extras Up Up Up
taste Return
dialog "Steuerklassenvergleich"
tippe "$lohn2"
taste Return
zurueck
warte 60 hat_titel "  Quorvel - [Steuerklassenvergleich 2006]" ||
  fehler "Titel \"$(titel)\" statt des Steuerklassenvergleichs"
# Ctrl+Home: the first row's heading; eleven rows down the couple's net per month, the row
# selected: Ctrl+C copies it, a tab between its cells.
taste ctrl+Home Down Down Down Down Down Down Down Down Down Down Down
kopiere_bald "Nettolohn zusammen je Monat"$'\t'"${vergleich_netto[0]}"$'\t'"${vergleich_netto[1]}"$'\t'"${vergleich_netto[2]}"$'\n'
echo "extras: Steuerklassenvergleich mit $lohn2 €: Nettolohn zusammen ${vergleich_netto[*]}"
taste Tab Tab space    # past "drucken" to "schließen"
warte 60 hat_titel "  Quorvel - [  Lohnsteuer2006]" ||
  fehler "Titel \"$(titel)\" statt Lohnsteuer2006 nach dem Schließen des Vergleichs"

# "Lohnabrechnung prüfen …", the last entry: the wage tax of class II on the payslip. The
# comparison marks it, class II is the first explanation, and "übernehmen" brings the
# calculator to the front.
"$rechner" "${eingaben[@]}" "Text1=${brutto% €}" Combo9:zwei --json >"$tmp/zwei.json" 2>>"$tmp/rechner.log" ||
  fehler "quorvel-rechner rechnet Steuerklasse zwei nicht"
steuer_zwei=$(feld Text14 <"$tmp/zwei.json")
"$rechner" "${eingaben[@]}" "Text1=${brutto% €}" --pruefen "Text14=$steuer_zwei" --json >"$tmp/pruefung.json" \
  2>>"$tmp/rechner.log" && fehler "quorvel-rechner --pruefen: Status 0 trotz Abweichung"
steuer_eins=$(sed -n 's/.*"quorvel": "\([^"]*\)".*/\1/p' "$tmp/pruefung.json")
[ -n "$steuer_eins" ] || fehler "quorvel-rechner --pruefen: kein Betrag in $(cat "$tmp/pruefung.json")"
extras Up
taste Return
dialog "Lohnabrechnung prüfen"
tippe "${steuer_zwei% €}"
taste Return
zurueck
warte 60 hat_titel "  Quorvel - [Lohnabrechnung prüfen]" ||
  fehler "Titel \"$(titel)\" statt der Prüfung"
# The comparison comes from the background; Ctrl+Home makes its first cell current.
kopiere_bald "Lohnsteuer" ctrl+Home
taste Right
kopiere "$steuer_zwei"
taste Right
kopiere "$steuer_eins"
taste Right Right
kopiere "weicht ab"
echo "extras: Lohnabrechnung mit Lohnsteuer $steuer_zwei statt $steuer_eins: weicht ab"
taste Tab space        # the first explanation's "übernehmen"
warte 60 hat_titel "  Quorvel - [  Lohnsteuer2006]" ||
  fehler "Titel \"$(titel)\" statt Lohnsteuer2006 nach \"übernehmen\""

# A negative wanted net: the reason in a box of its own over the dialog, which stays open.
extras Up Up Up Up
taste Return
dialog "Brutto aus Netto"
betragsdialog=$(xdotool getactivewindow)
taste minus           # typed as a key: xdotool would take "-100" for an option
tippe 100
taste Return
box_vor_dialog() { [ "$(xdotool getactivewindow)" != "$betragsdialog" ] && ist_aktiv "Brutto aus Netto"; }
warte 30 box_vor_dialog || fehler "keine Meldung zum negativen Nettolohn"
taste Return
warte 30 test "$(xdotool getactivewindow 2>/dev/null)" = "$betragsdialog" ||
  fehler "der Dialog ist nach der Meldung nicht mehr da"
taste Escape
zurueck
echo "extras: Brutto aus Netto -100 € abgelehnt, der Dialog blieb offen"

# A long table (5.000.001 rows) stopped with Escape: the rows computed stay, the window says
# it is incomplete, and its CSV ends with the mark. The save dialog starts in the folder the
# first table was saved in: a plain file name lands there.
extras
taste Return
dialog "Lohnsteuertabelle"
tippe 0
taste Tab
tippe 50000
taste Tab
tippe "0,01"
taste Return
zurueck
warte 60 hat_titel "  Quorvel - [Lohnsteuertabelle 2006]" ||
  fehler "Titel \"$(titel)\" statt der langen Lohnsteuertabelle"
kopiere_bald "0,00" ctrl+Home    # the first rows are in
taste Escape
warte 60 hat_titel "  Quorvel - [Lohnsteuertabelle 2006 (unvollständig)]" ||
  fehler "Titel \"$(titel)\": die abgebrochene Tabelle ist nicht als unvollständig vermerkt"
taste Tab space        # "Abbrechen" is gone: on to "Als CSV speichern …"
dialog "Tabelle als CSV speichern"
taste ctrl+a
tippe "teil.csv"
taste Return
zurueck
warte 30 test -s "$tmp/ablage/teil.csv" || fehler "teil.csv nicht im zuletzt benutzten Ordner gespeichert"
vermerk=$(tail -n 1 "$tmp/ablage/teil.csv" | tr -d '\r')
zeilen=$(grep -c ';' "$tmp/ablage/teil.csv")
[[ "$vermerk" =~ ^"unvollständig: abgebrochen nach "([0-9.]+)" von 5.000.001 Zeilen"$ ]] ||
  fehler "letzte Zeile der abgebrochenen Tabelle: \"$vermerk\""
gerechnet=${BASH_REMATCH[1]//./}
# The header and each row computed, no more and no fewer.
[ "$gerechnet" -gt 0 ] && [ "$gerechnet" -lt 5000001 ] && [ "$zeilen" -eq $((gerechnet + 1)) ] ||
  fehler "$zeilen Zeilen in teil.csv, vermerkt $gerechnet"
echo "extras: lange Tabelle nach $gerechnet Zeilen abgebrochen, gespeichert mit Vermerk"
taste Tab Tab space    # past "drucken" to "schließen"
warte 60 hat_titel "  Quorvel - [  Lohnsteuer2006]" ||
  fehler "Titel \"$(titel)\" statt Lohnsteuer2006 nach dem Schließen der langen Tabelle"

# Size and place of the main window, to be found again at the next start.
xdotool windowsize "$hauptfenster" 1000 760
xdotool windowmove "$hauptfenster" 60 50
sleep 1
lage=$(xdotool getwindowgeometry "$hauptfenster" | tail -n 2)

beende_quorvel
# Nothing on the program's output: no warning of Qt's, no report of a sanitizer.
[ ! -s "$tmp/quorvel.log" ] || fehler "Ausgaben des Programms"
echo "extras: Brutto aus Netto, Lohnsteuertabelle mit CSV, Steuerklassenvergleich, Lohnabrechnung prüfen wie erwartet"

# The next run: the main window where the last one left it, and the batch's open dialog in
# the folder last used (a plain file name is found there).
printf '%s\r\n' "fenster;Combo10;Combo9;Combo8;Combo7;Combo6;Combo11;Combo12;Text1" \
  "lohnsteuer2006;Monat;eins;allgemeine;0.0;keine;nein;nein;2500" >"$tmp/ablage/stapel.csv"
starte_quorvel
neue_lage=$(xdotool getwindowgeometry "$hauptfenster" | tail -n 2)
[ "$neue_lage" = "$lage" ] || fehler "Hauptfenster beim zweiten Start: $neue_lage statt $lage"
extras                 # in front of the notice the batch is the first entry to choose
taste Return
dialog "Stapelrechnung: CSV-Datei öffnen"
tippe "stapel.csv"
taste Return
dialog "Ergebnisse der Stapelrechnung speichern"
taste Return           # next to the file read, as proposed
dialog "Stapelrechnung"
taste Return
zurueck
test -s "$tmp/ablage/stapel-ergebnisse.csv" || fehler "keine Ergebnisse der Stapelrechnung"
beende_quorvel
[ ! -s "$tmp/quorvel.log" ] || fehler "Ausgaben des Programms beim zweiten Start"
echo "extras: zweiter Start mit Lage des Hauptfensters und zuletzt benutztem Ordner"
