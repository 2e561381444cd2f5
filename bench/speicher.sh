#!/usr/bin/env bash
# Peak memory and time of tables and batches of any length, as quorvel-rechner streams them
# into a file: a 2.000.000-row and a 10.000.000-row wage-tax table, a 1.000.000-row batch as
# CSV and as JSON lines. Reports; asserts nothing. Usage: speicher.sh QUORVEL-RECHNER [--kurz]
set -euo pipefail
R=$(realpath "$1")
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
fall=(lohnsteuer2006 Combo10:Monat Combo9:eins Combo8:allgemeine Combo7:0.0 Combo6:9% Combo11:nein
      Combo12:nein Option7 Option9 Option12 Text7=14,9)
miss() {  # LABEL ARGS...: one line with the peak resident memory and the wall time
  local label=$1; shift
  /usr/bin/time -f "%M %e" -o "$tmp/zeit" "$R" "$@" > /dev/null 2> "$tmp/err" || true
  read -r kb sekunden < "$tmp/zeit"
  printf '%-52s %8.1f MB %8.1f s\n' "$label" "$(echo "$kb / 1024" | bc -l)" "$sekunden"
}
# A batch of 1.000.000 monthly 2006 payslips, the classes in turn, each wage different.
awk 'BEGIN {
  split("eins zwei drei vier fünf sechs", k, " ")
  print "fenster;Combo10;Combo9;Combo8;Combo7;Combo6;Combo11;Combo12;Text1;Option8;Option10;Option12;Text7\r"
  for (i = 0; i < 1000000; i++)
    printf "lohnsteuer2006;Monat;%s;allgemeine;0.0;9%%;nein;nein;%d,%02d;x;x;x;14,9\r\n", k[i % 6 + 1], 400 + (i * 37) % 9000, i % 100
}' > "$tmp/stapel.csv"
echo "Spitzenspeicher (RSS) und Zeit, in eine Datei geschrieben, $(nproc) Kerne:"
miss "Lohnsteuertabelle, 2.000.000 Zeilen (CSV)" "${fall[@]}" --tabelle 0:1999999:1 --csv "$tmp/t.csv"
miss "Stapel, 1.000.000 Zeilen, CSV" --stapel "$tmp/stapel.csv" --csv "$tmp/s.csv"
miss "Stapel, 1.000.000 Zeilen, JSON" --stapel "$tmp/stapel.csv" --json --csv "$tmp/s.json"
miss "Stapel, 1.000.000 Zeilen, aus einer Leitung (CSV)" --stapel /dev/stdin --csv "$tmp/s2.csv" < "$tmp/stapel.csv"
miss "Lohnsteuertabelle, 100.000 Zeilen gedruckt (PDF)" "${fall[@]}" --tabelle 0:99999:1 --drucken "$tmp/t.pdf"
if [ "${2:-}" != "--kurz" ]; then
  miss "Lohnsteuertabelle, 10.000.000 Zeilen (CSV)" "${fall[@]}" --tabelle 0:9999999:1 --csv "$tmp/t.csv"
fi
