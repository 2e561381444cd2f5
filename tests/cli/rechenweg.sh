#!/usr/bin/env bash
# quorvel-rechner PROGRAMM --rechenweg: the trail after the result lines, in the JSON of one
# computation and of each batch row, and printed into a PDF file read back as text.
set -u
programm=$1
fehler=0
verlange() { if ! "$@"; then echo "FEHLER: $*" >&2; fehler=1; fi; }

ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT
lohn=(lohnsteuer2005 --vorgaben lohn=30000 zeitraum=Jahr kinderfreibetraege=1 kirchensteuersatz=9)

# After the result lines, a line per step with its rule in brackets, the passes headed.
"$programm" "${lohn[@]}" --rechenweg >"$ordner/aus" 2>"$ordner/err"
verlange test $? -eq 0
verlange test ! -s "$ordner/err"
verlange grep -q '^Nettolohn: 18.290,80 €$' "$ordner/aus"
verlange grep -q '^Rechenweg$' "$ordner/aus"
verlange grep -q '^Durchgang 1: Jahr ohne sonstige Bezüge$' "$ordner/aus"
verlange grep -q '^Durchgang 2: Jahr mit sonstigen Bezügen$' "$ordner/aus"
verlange grep -q '^  Abzug ohne Kinder (Vorsorgepauschale und Pauschbeträge): 3041 \[' "$ordner/aus"
verlange grep -q '^  zu versteuernder Jahresbetrag: 26959 \[.*auf volle Euro abgerundet\]$' "$ordner/aus"
verlange grep -q '^  Bemessungsgrundlage für Solidaritätszuschlag und Kirchensteuer: 3167 \[.*§ 51a Abs. 2a EStG\]$' \
  "$ordner/aus"
verlange grep -q '^  Vorsorgepauschale nach der neueren Regel: 2085 \[.*§ 10c Abs. 2 EStG 2005\]$' "$ordner/aus"
verlange grep -q '^  Nettolohn: 18.290,80 € \[' "$ordner/aus"
# Without the option the output is as before.
"$programm" "${lohn[@]}" >"$ordner/ohne" 2>&1
verlange test "$(head -n "$(wc -l <"$ordner/ohne")" "$ordner/aus")" = "$(cat "$ordner/ohne")"
verlange test "$(grep -c . "$ordner/ohne")" -eq 11

# JSON: the list under "rechenweg".
"$programm" einkommensteuer Text1=100000 Option5 Option3 --json --rechenweg >"$ordner/j" 2>"$ordner/err"
verlange test $? -eq 0
verlange grep -q '"rechenweg": \[{"durchgang": 0, "schritt": "zve_eingabe", "bezeichnung": "zu versteuerndes Einkommen", "wert": 100000.0, "text": "100000", "regel": "wie eingegeben, auf volle Euro gerundet"}' "$ordner/j"
verlange grep -q '"schritt": "steuer_haelfte", "bezeichnung": "Einkommensteuer auf die Hälfte", "wert": 13096.0' "$ordner/j"

# A failed check: the window's message as before, and no trail.
"$programm" lohnsteuer2005 Text1=2500 --json --rechenweg >"$ordner/j" 2>"$ordner/err"
verlange test $? -eq 0
verlange grep -q '"rechenweg": \[\]' "$ordner/j"
verlange grep -q 'Bitte wählen Sie einen Berechnungszeitraum' "$ordner/j"
"$programm" lohnsteuer2005 Text1=2500 --rechenweg >"$ordner/aus" 2>"$ordner/err"
verlange test $? -eq 0
verlange grep -q 'Bitte wählen Sie einen Berechnungszeitraum' "$ordner/err"
verlange test "$(grep -c '^Rechenweg$' "$ordner/aus")" -eq 0

# A batch: each JSON row with its own trail.
printf 'fenster;lohn;zeitraum;steuerklasse\nlohnsteuer2005;30000;Jahr;1\nlohnsteuer2006;2500;Monat;3\n' >"$ordner/s.csv"
"$programm" --stapel "$ordner/s.csv" --vorgaben --json --rechenweg >"$ordner/s" 2>"$ordner/err"
verlange test $? -eq 0
verlange test "$(grep -c '"rechenweg": \[{"durchgang": 1, "schritt": "jahresbrutto"' "$ordner/s")" -eq 2
verlange grep -q '"schritt": "vorsorgepauschale", "bezeichnung": "Abzug ohne Kinder (Vorsorgepauschale und Pauschbeträge)", "wert": 3041.0' "$ordner/s"
"$programm" --stapel "$ordner/s.csv" --rechenweg >"$ordner/aus" 2>"$ordner/err"
verlange test $? -eq 2
verlange grep -q 'quorvel-rechner: --stapel --rechenweg geht nur mit --json' "$ordner/err"
"$programm" einkommensteuer --tabelle 0:1000:100 --rechenweg >"$ordner/aus" 2>"$ordner/err"
verlange test $? -eq 2

# Printed: the title, the window's inputs and the steps, from a window without a printout of its own.
"$programm" "${lohn[@]}" --rechenweg --drucken "$ordner/r.pdf" >"$ordner/aus" 2>"$ordner/err"
verlange test $? -eq 0
verlange test -s "$ordner/r.pdf"
pdftotext -layout "$ordner/r.pdf" "$ordner/r.txt"
seiten=$(pdfinfo "$ordner/r.pdf" | sed -n 's/^Pages: *//p')
verlange grep -q 'Rechenweg' "$ordner/r.txt"
verlange grep -q 'Berechnungszeitraum: Jahr' "$ordner/r.txt"
verlange grep -q 'Durchgang 1: Jahr ohne sonstige Bezüge' "$ordner/r.txt"
verlange grep -Eq 'Abzug ohne Kinder \(Vorsorgepauschale und Pauschbeträge\) +3041' "$ordner/r.txt"
verlange grep -Eq 'Bemessungsgrundlage für Solidaritätszuschlag und Kirchensteuer +3167' "$ordner/r.txt"
verlange grep -q "Seite 1 von $seiten" "$ordner/r.txt"
exit $fehler
