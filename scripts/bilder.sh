#!/usr/bin/env bash
# bilder.sh [ORDNER]: draws every picture of the README, offscreen, into ORDNER (default
# docs/bilder): the windows through quorvel-bilder, the two printed pages by the very commands
# the README shows under "Printed reports", printed to PDF by quorvel-rechner and rendered at
# 60 dpi by pdftoppm. Every picture the README shows must be drawn, and nothing else; only then
# are they put into ORDNER. QUORVEL_BILDER_BAU names a finished build to draw with (as the
# package test does); without it the optimised build in build/release is made first.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
ziel=${1:-$QUORVEL_ROOT/docs/bilder}
readme="$QUORVEL_ROOT/README.md"
if [ -n "${QUORVEL_BILDER_BAU:-}" ]; then
  bau=$(cd "$QUORVEL_BILDER_BAU" && pwd)
else
  pakete_installieren
  bau="$QUORVEL_ROOT/build/release"
  bauen "$bau" -DCMAKE_BUILD_TYPE=Release -DQUORVEL_TESTS=OFF
fi
for p in "$bau/app/quorvel-bilder" "$bau/cli/quorvel-rechner"; do
  [ -x "$p" ] || { echo "bilder.sh: $p fehlt" >&2; exit 1; }
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -m 700 "$tmp/laufzeit"
mkdir "$tmp/bilder" "$tmp/druck"
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$tmp/laufzeit" LC_ALL=C.UTF-8
unset QT_SCALE_FACTOR

schritt bilder-fenster.log "Zeichne die Fenster" "$bau/app/quorvel-bilder" "$tmp/bilder"

# The README's printing commands: the sh block of "Printed reports", continued lines joined.
befehle=$(sed -n '/^## Printed reports$/,/^## /p' "$readme" | sed -n '/^```sh$/,/^```$/p' | sed '1d;$d' |
  sed -e ':a' -e '/\\$/{N;s/[[:space:]]*\\\n[[:space:]]*/ /;ba' -e '}')
[ -n "$befehle" ] || { echo "bilder.sh: keine Befehle unter \"Printed reports\" in $readme" >&2; exit 1; }
drucke() {  # drucke FENSTER PDF ARGUMENTE...: one command, its page as docs/bilder/druck_FENSTER.png
  local fenster=$1 pdf=$2
  shift 2
  (cd "$tmp/druck" && "$bau/cli/quorvel-rechner" "$@") &&
    pdftoppm -r 60 -png -singlefile "$tmp/druck/$pdf" "$tmp/bilder/druck_$fenster"
}
while IFS= read -r befehl; do
  read -ra worte <<<"$befehl"
  [ "${worte[0]}" = quorvel-rechner ] || { echo "bilder.sh: kein Aufruf von quorvel-rechner: $befehl" >&2; exit 1; }
  pdf=''
  for ((i = 1; i < ${#worte[@]} - 1; i++)); do
    [ "${worte[i]}" = --drucken ] && pdf=${worte[i + 1]}
  done
  [ -n "$pdf" ] || { echo "bilder.sh: ohne --drucken: $befehl" >&2; exit 1; }
  schritt "bilder-druck_${worte[1]}.log" "Drucke: $befehl" drucke "${worte[1]}" "$pdf" "${worte[@]:1}"
done <<<"$befehle"

# Drawn exactly what the README shows.
gezeigt=$(grep -o 'docs/bilder/[A-Za-z0-9_]*\.png' "$readme" | sed 's|^docs/bilder/||' | sort -u)
gezeichnet=$(cd "$tmp/bilder" && ls | sort)
if [ "$gezeigt" != "$gezeichnet" ]; then
  echo "bilder.sh: das README zeigt andere Bilder als gezeichnet wurden:" >&2
  diff <(echo "$gezeigt") <(echo "$gezeichnet") >&2
  exit 1
fi
mkdir -p "$ziel"
cp "$tmp/bilder"/*.png "$ziel/"
echo "$(echo "$gezeichnet" | wc -l) Bilder in ${ziel#"$QUORVEL_ROOT"/}"
