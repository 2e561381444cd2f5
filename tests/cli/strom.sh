#!/usr/bin/env bash
# Tables and batches from and to the shell: hostile sources, the input named as output, >>
# through /dev/stdout, signals while writing, a closed pipe, bytes that are no UTF-8.
set -uo pipefail
R=$(realpath "$1")
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
fehler=0
pruefe() {  # NAME BEDINGUNG...
  local name=$1; shift
  if ! "$@"; then echo "FEHLER: $name"; fehler=1; fi
}
eine_zeile() { [ "$(wc -l < err)" -eq 1 ]; }
fall=(lohnsteuer2006 Combo10:Monat Combo9:eins Combo8:allgemeine Combo7:0.0 Combo6:9% Combo11:nein
      Combo12:nein Option7 Option9 Option12 Text7=14,9)

# Hostile sources: exit 2, one line, at once.
printf 'fenster;Text1;Option4\r\neinkommensteuer;52152;X\r\n' > f.csv
for quelle in /dev/zero /proc/self/mem; do
  timeout 20 "$R" --stapel $quelle > out 2> err; rc=$?
  pruefe "$quelle: Status" [ $rc -eq 2 ]; pruefe "$quelle: eine Zeile" eine_zeile
done
yes 'a;b' | timeout 20 "$R" --stapel /dev/stdin > out 2> err; rc=${PIPESTATUS[1]}
pruefe "endlose Leitung" [ $rc -eq 2 ]; pruefe "endlose Leitung: Meldung" grep -q 'keine Spalte "fenster"' err

# The batch file named as output, by any name: exit 2, nothing written.
cp f.csv vorher.csv; ln -s f.csv verweis.csv; ln f.csv zweiter.csv
for ziel in f.csv ./f.csv verweis.csv zweiter.csv; do
  "$R" --stapel f.csv --csv $ziel > out 2> err; rc=$?
  pruefe "$ziel: Status" [ $rc -eq 2 ]; pruefe "$ziel: Meldung" grep -q 'Eingabedatei' err
done
"$R" --stapel f.csv >> f.csv 2> err; rc=$?
pruefe ">> Eingabe" [ $rc -eq 2 ]
pruefe "Eingabe unverändert" cmp -s f.csv vorher.csv

# >> through /dev/stdout and its kin appends; the file is not replaced.
echo alt > log.csv; ino=$(stat -c %i log.csv)
for ziel in /dev/stdout /dev/fd/1 /proc/self/fd/1; do
  "$R" --stapel f.csv --csv $ziel >> log.csv 2> err
done
pruefe "angehängt" [ "$(head -1 log.csv)" = alt ]
pruefe "dreimal" [ "$(grep -c '^2;einkommensteuer;13990;' log.csv)" -eq 3 ]
pruefe "nicht ersetzt" [ "$(stat -c %i log.csv)" = "$ino" ]

# Signals while a long table is written: the old file stays, no new file beside it, the
# signal's status, one line.
set -m
for sig in INT TERM HUP; do
  echo alt > t.csv
  "$R" "${fall[@]}" --tabelle 0:5000000:1 --csv t.csv 2> err & p=$!
  # The new file beside the target comes with the first block of rows (slow under the
  # sanitizers): only then is it a write that the signal interrupts.
  for _ in $(seq 1200); do ls -A | grep -q '^\.qv' && break; sleep 0.05; done
  kill -$sig $p; wait $p; rc=$?
  declare -A soll=([INT]=130 [TERM]=143 [HUP]=129)
  pruefe "$sig: Status $rc" [ $rc -eq "${soll[$sig]}" ]
  pruefe "$sig: alte Datei" [ "$(cat t.csv)" = alt ]
  pruefe "$sig: nichts daneben" [ -z "$(ls -A | grep '^\.qv')" ]
  pruefe "$sig: eine Zeile" eine_zeile
done
set +m

# A closed pipe ends quietly.
"$R" "${fall[@]}" --tabelle 0:1000000:1 2> err | head -1 > /dev/null; rc=${PIPESTATUS[0]}
pruefe "Leitung zu: Status $rc" [ $rc -eq 141 ]
pruefe "Leitung zu: still" [ ! -s err ]

# A header with bytes that are no UTF-8: the CSV output is UTF-8 all the same.
printf 'fenster;Text1;Option4;Lohn\xff\r\neinkommensteuer;1;x;\r\n' > kaputt.csv
"$R" --stapel kaputt.csv > out 2> err
pruefe "UTF-8" iconv -f UTF-8 -t UTF-8 out -o /dev/null

# The streamed table is the table kept whole (the printed path keeps it whole).
"$R" "${fall[@]}" --tabelle 0:20000:1 --csv strom.csv 2> err
"$R" "${fall[@]}" --tabelle 0:20000:1 > stdout.csv 2> err
pruefe "Datei gleich stdout" cmp -s strom.csv stdout.csv
# Progress on stderr when it is a terminal (a pseudo-terminal from script(1)), one line
# rewritten in place and cleared at the end; none when it is not.
# On one core, so that the table takes longer than the second after which progress shows.
if command -v script > /dev/null && command -v taskset > /dev/null; then
  script -qec "$(printf '%q ' taskset -c 0 "$R" "${fall[@]}" --tabelle 0:300000:1 --csv p.csv)" /dev/null > tty.txt
  pruefe "Fortschritt am Terminal" grep -aq 'von 300.001 Zeilen (' tty.txt
  taskset -c 0 "$R" "${fall[@]}" --tabelle 0:300000:1 --csv p.csv 2> err
  pruefe "kein Fortschritt ohne Terminal" [ ! -s err ]
fi

# With SOURCE_DATE_EPOCH, two runs of the same call print the same bytes, dated then.
for n in 1 2; do
  SOURCE_DATE_EPOCH=1700000000 "$R" "${fall[@]}" Text1=2500 --drucken d$n.pdf > /dev/null 2> err
  [ $n = 1 ] && sleep 1.1
done
pruefe "PDF gleich" cmp -s d1.pdf d2.pdf
pruefe "PDF-Datum" grep -aq '/CreationDate (D:20231114221320Z)' d1.pdf
exit $fehler
