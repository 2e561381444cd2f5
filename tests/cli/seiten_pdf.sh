#!/usr/bin/env bash
# quorvel-rechner PROGRAMM: a table and the class comparison printed through the real printer
# into PDF files, read back as text: the pages, their headings and "Seite n von m".
set -u
programm=$1
fehler=0
verlange() { if ! "$@"; then echo "FEHLER: $*" >&2; fehler=1; fi; }

ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT

"$programm" einkommensteuer Option3 --tabelle 0:100000:250 --drucken "$ordner/t.pdf" --csv "$ordner/t.csv" \
  >"$ordner/aus" 2>"$ordner/err"
verlange test $? -eq 0
verlange test ! -s "$ordner/aus"
seiten=$(pdfinfo "$ordner/t.pdf" | sed -n 's/^Pages: *//p')
verlange test "${seiten:-0}" -gt 1
pdftotext -layout "$ordner/t.pdf" "$ordner/t.txt"
verlange grep -q "Seite 1 von $seiten" "$ordner/t.txt"
verlange grep -q "Seite $seiten von $seiten" "$ordner/t.txt"
# The headers on every page, and the last income of the table on the last page.
verlange test "$(grep -c 'ESt Splitting' "$ordner/t.txt")" -eq "$seiten"
verlange grep -q '^ *100000 ' "$ordner/t.txt"
# The same rows as the CSV: its line for 50.000 € appears in the printed table, cell by cell.
zeile=$(grep '^50000;' "$ordner/t.csv" | tr -d '\r' | tr ';' ' ')
verlange test -n "$zeile"
verlange grep -Eq "^ *$(sed 's/ /  +/g' <<<"$zeile") *$" "$ordner/t.txt"

"$programm" lohnsteuer2006 Combo10:Monat Combo8:allgemeine Combo7:0.0 Combo6:9% Combo11:nein Combo12:nein \
  Option7 Option9 Option12 Text7=14,9 Text1=3000 --vergleich 1500 --drucken "$ordner/v.pdf" \
  >"$ordner/aus" 2>"$ordner/err"
verlange test $? -eq 0
verlange test "$(pdfinfo "$ordner/v.pdf" | sed -n 's/^Pages: *//p')" = 1
pdftotext -layout "$ordner/v.pdf" "$ordner/v.txt"
verlange grep -q 'Steuerklassenvergleich' "$ordner/v.txt"
verlange grep -q 'III/V' "$ordner/v.txt"
verlange grep -q 'Splitting' "$ordner/v.txt"
exit $fehler
