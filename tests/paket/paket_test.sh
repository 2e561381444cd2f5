#!/usr/bin/env bash
# paket_test.sh BAU: the Debian package that scripts/paket.sh built in BAU, checked as a user's
# machine meets it. First the tree `cmake --install` lays out (desktop entry, icon, AppStream
# metadata, manual pages against the programs' own --help), then the package itself: installed
# through apt-get, its programs run from the PATH, removed with --purge, and not one of its
# files left behind. Needs root (or sudo) for apt-get; the package is never left installed.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"
set +e

bau=$(cd "${1:?Aufruf: paket_test.sh BAU}" && pwd)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$bau/CMakeCache.txt")
deb="$bau/quorvel_${version}_amd64.deb"
tmp=$(mktemp -d)
wurzel="$tmp/wurzel"
installiert=''
bestanden=0 fehlgeschlagen=0

aufraeumen() {
  if [ -n "$installiert" ]; then
    als_root env DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y -qq quorvel >/dev/null 2>&1
  fi
  rm -rf "$tmp"
}
trap aufraeumen EXIT
trap 'exit 130' INT TERM

# pruefe NAME BEFEHL...: one check; its output is shown only when it fails.
pruefe() {
  local name=$1; shift
  if "$@" >"$tmp/ausgabe" 2>&1; then
    bestanden=$((bestanden + 1))
    echo "ok   $name"
  else
    fehlgeschlagen=$((fehlgeschlagen + 1))
    echo "FEHL $name"
    sed 's/^/     /' "$tmp/ausgabe"
  fi
}
gleich() {  # gleich ERWARTET TATSAECHLICH
  [ "$1" = "$2" ] || { printf 'erwartet:\n%s\nerhalten:\n%s\n' "$1" "$2"; return 1; }
}
ohne_bildschirm() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@"; }

# The README's sample computation: the command after "$ " and the lines it prints.
readme="$QUORVEL_ROOT/README.md"
beispiel=$(sed -n 's|^\$ build/release/cli/\(quorvel-rechner einkommensteuer .*\)|\1|p' "$readme")
erwartet=$(sed -n "/^\\\$ build\\/release\\/cli\\/$beispiel\$/,/^\`\`\`/p" "$readme" | sed '1d;$d')

# --- The tree that cmake --install lays out -----------------------------------------------------
cmake --install "$bau" --prefix "$wurzel" >/dev/null || { echo "cmake --install misslang" >&2; exit 1; }

dateien_im_baum() { (cd "$wurzel" && find . -type f -o -type l | sed 's|^\./||' | sort); }
erwartete_dateien() {
  local g
  printf '%s\n' bin/quorvel bin/quorvel-rechner libexec/quorvel/quorvel-rechner-qt lib/*/quorvel/libquorvel-drucken.so \
    share/applications/quorvel.desktop \
    share/metainfo/*.metainfo.xml share/man/man1/quorvel.1.gz share/man/man1/quorvel-rechner.1.gz \
    share/doc/quorvel/README.md share/doc/quorvel/copyright share/doc/quorvel/changelog.gz \
    share/bash-completion/completions/quorvel-rechner
  for g in 16 22 24 32 48 64 128 256; do echo "share/icons/hicolor/${g}x${g}/apps/quorvel.png"; done
}
pruefe "cmake --install legt genau die erwarteten Dateien ab" \
  gleich "$(cd "$wurzel" && erwartete_dateien | sort)" "$(dateien_im_baum)"

symbole_passen() {
  local f g
  for f in "$wurzel"/share/icons/hicolor/*/apps/quorvel.png; do
    g=$(basename "$(dirname "$(dirname "$f")")")
    file -b "$f" | grep -q "^PNG image data, ${g%x*} x ${g#*x}, 8-bit/color RGBA" ||
      { echo "$f: $(file -b "$f")"; return 1; }
  done
}
pruefe "jedes Symbol ist ein PNG mit Alpha in der Größe seines Ordners" symbole_passen

desktop="$wurzel/share/applications/quorvel.desktop"
metainfo=$(echo "$wurzel"/share/metainfo/*.metainfo.xml)
eintrag() { sed -n "s/^$1=//p" "$desktop"; }
pruefe "desktop-file-validate" desktop-file-validate "$desktop"
# With the network: an address it names (a screenshot) that cannot be fetched is a warning too.
pruefe "appstreamcli validate (Warnungen zählen als Fehler)" appstreamcli validate "$metainfo"
pruefe "Startbefehl, Symbol und Kategorien des Desktop-Eintrags" \
  gleich "quorvel quorvel Office;Finance;" "$(eintrag Exec) $(eintrag Icon) $(eintrag Categories)"
pruefe "Name und Kommentar deutsch" \
  gleich "Lohn- und Einkommensteuerrechner|Lohnsteuer 2004 bis 2006, Einkommensteuer 2005/2006 und eine Rentenschätzung berechnen" \
  "$(eintrag GenericName)|$(eintrag Comment)"
appstream() {
  gleich "quorvel.desktop|GPL-3.0-or-later|$version" \
    "$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")|$(
      sed -n 's|.*<project_license>\(.*\)</project_license>.*|\1|p' "$metainfo")|$(
      sed -n 's|.*<release version="\([^"]*\)" date="[0-9]\{4\}-[0-9][0-9]-[0-9][0-9]".*|\1|p' "$metainfo")"
}
pruefe "AppStream: Desktop-Eintrag, Lizenz GPL-3.0-or-later, Ausgabe dieser Version mit Datum" appstream
pruefe "die Datei der AppStream-Metadaten heißt nach ihrer ID" \
  gleich "$(basename "$metainfo" .metainfo.xml)" "$(sed -n 's|.*<id>\(.*\)</id>.*|\1|p' "$metainfo")"

# A manual page: rendered without a warning from groff (as lintian renders it), found by
# lexgrog, and naming every option and exit status.
seite() { MANWIDTH=100 man -l "$wurzel/share/man/man1/$1.1.gz" 2>/dev/null | col -bx; }
abschnitt() { seite "$1" | sed -n "/^$2\$/,/^[A-ZÄÖÜ]/p"; }
ohne_warnung() {
  local w
  w=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z \
        "$wurzel/share/man/man1/$1.1.gz" 2>&1 >/dev/null)
  [ -z "$w" ] || { echo "$w"; return 1; }
}
nennt_alles() {  # nennt_alles SEITE OPTION... -- STATUS...
  # Each section read once into a variable: grep -q ends as soon as it finds its line, and the
  # page still being written into a pipe would then count as a failure (pipefail).
  local s=$1 o fehlt=0 optionen_text status_text; shift
  optionen_text=$(abschnitt "$s" OPTIONEN)
  status_text=$(abschnitt "$s" EXIT-STATUS)
  while [ "$1" != -- ]; do
    grep -q -e "^       $1\b" -e "^       .*, $1\b" <<<"$optionen_text" || { echo "Option $1 fehlt"; fehlt=1; }
    shift
  done
  shift
  for o in "$@"; do
    grep -qE "^       $o( |$)" <<<"$status_text" || { echo "Exit-Status $o fehlt"; fehlt=1; }
  done
  return $fehlt
}
rechner="$wurzel/bin/quorvel-rechner"
hilfe=$("$rechner" --help)
optionen=$(printf '%s\n' "$hilfe" | sed -n 's/^  \(--[a-z]*\).*/\1/p')
status=$(printf '%s\n' "$hilfe" | sed -n '/^Exit-Status/,$s/^  \([0-9]\)  .*/\1/p')
for s in quorvel quorvel-rechner; do
  pruefe "man -l $s: ohne Warnung" ohne_warnung "$s"
  pruefe "lexgrog $s" lexgrog "$wurzel/share/man/man1/$s.1.gz"
done
pruefe "quorvel-rechner(1) nennt jede Option und jeden Exit-Status der Hilfe" \
  nennt_alles quorvel-rechner $optionen -h -- $status
pruefe "quorvel(1) nennt --version und die Exit-Status 0 und 1" nennt_alles quorvel --version -- 0 1
pruefe "die bash-Vervollständigung ergänzt Fenster, Optionen, Namen und Werte des Programms" \
  bash "$QUORVEL_ROOT/tests/cli/vervollstaendigung.sh" "$rechner" "$wurzel/share/bash-completion/completions/quorvel-rechner"

# --version of both programs, also without a display; a version that cannot be written is a failure.
lizenz="Lizenz: GPL-3.0-or-later"
versionen() {
  gleich "quorvel $version"$'\n'"$lizenz" "$(ohne_bildschirm "$wurzel/bin/quorvel" --version)" &&
    gleich "quorvel-rechner $version"$'\n'"$lizenz" "$("$rechner" --version)"
}
nach_dev_full() {
  local p
  for p in quorvel quorvel-rechner; do
    ohne_bildschirm "$wurzel/bin/$p" --version >/dev/full && { echo "$p: Status 0 trotz /dev/full"; return 1; }
    [ $? -eq 1 ] || { echo "$p: Status nicht 1"; return 1; }
  done
}
pruefe "--version nennt die Version des Projekts und die Lizenz" versionen
pruefe "--version nach /dev/full endet mit Status 1" nach_dev_full

# The README's pictures are those its commands draw today, printouts included (the package
# carries the README; its pictures and commands must agree).
bilder_wie_readme() {
  local f status=0
  QUORVEL_BILDER_BAU="$bau" bash "$QUORVEL_ROOT/scripts/bilder.sh" "$tmp/bilder" >/dev/null || return 1
  for f in "$tmp/bilder"/*.png; do
    cmp -s "$f" "$QUORVEL_ROOT/docs/bilder/${f##*/}" || { echo "docs/bilder/${f##*/} ist nicht, was gezeichnet wird"; status=1; }
  done
  return $status
}
pruefe "scripts/bilder.sh zeichnet aus den Befehlen des README genau docs/bilder" bilder_wie_readme

# The licence: the full text at the top of the tree, the copyright file in Debian's
# machine-readable form with the standard notice of GPL-3+ for all files.
lizenz_richtig() {
  local c="$wurzel/share/doc/quorvel/copyright"
  cmp "$QUORVEL_ROOT/LICENSE" /usr/share/common-licenses/GPL-3 || return 1
  gleich "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" "$(head -n 1 "$c")" || return 1
  sed -n '/^Files: \*$/,/^$/p' "$c" | grep -qx 'License: GPL-3+' || { echo "Files: * ohne License: GPL-3+"; return 1; }
  # The standalone paragraph of the licence: its notice and where Debian keeps the text.
  sed -n '/^License: GPL-3+$/,/^$/p' "$c" | tr -s ' \n' '  ' |
    grep -q 'either version 3 of the License, or (at your option) any later version.*"/usr/share/common-licenses/GPL-3"' ||
    { echo "kein Absatz License: GPL-3+ mit Hinweis und Verweis"; return 1; }
  ! grep -n -i 'rights reserved\|no licence' "$c" "$QUORVEL_ROOT/README.md"
}
pruefe "Lizenz GPL-3.0-or-later: LICENSE, copyright, README" lizenz_richtig

# --- The package --------------------------------------------------------------------------------
feld() { dpkg-deb -f "$deb" "$1"; }
pruefe "das Paket heißt quorvel_${version}_amd64.deb" test -f "$deb"
pruefe "Paket und Version" gleich "quorvel $version" "$(feld Package) $(feld Version)"
haengt_ab() {
  local p
  for p in fonts-liberation2 fonts-dejavu-core qt6-translations-l10n libqt6core6 libqt6gui6 \
           libqt6widgets6 libqt6printsupport6 libcsv3 libc6 libstdc++6; do
    feld Depends | tr ',' '\n' | awk '{print $1}' | grep -qxF "$p" || { echo "$p fehlt in: $(feld Depends)"; return 1; }
  done
}
pruefe "Abhängigkeiten: Bibliotheken, Schriften, Qt-Übersetzungen" haengt_ab
pruefe "kurze und lange Beschreibung" test "$(feld Description | wc -l)" -ge 5
# No made-up address anywhere: neither a reserved placeholder domain nor one of its kind.
ohne_platzhalter() {
  local f text
  feld Maintainer | grep -q '^[^<>]\+ <[^<>@ ]\+@[^<>@ ]\+>$' || { echo "Maintainer: $(feld Maintainer)"; return 1; }
  ! feld Maintainer | grep -i -E '\.(example|invalid|test|localhost)\b|example\.(org|com|net)' || return 1
  while IFS= read -r f; do
    case $f in *.gz) text=$(zcat "$wurzel/$f") ;; *) text=$(tr -c '[:print:]\n' '\n' <"$wurzel/$f") ;; esac
    ! printf '%s\n' "$text" | grep -n -i -E '[a-z0-9-]\.(example|invalid)\b|example\.(org|com|net)' |
      sed "s|^|$f: |" | grep . || return 1
  done < <(dateien_im_baum)
}
pruefe "keine Platzhalter-Adresse im Paket (Maintainer, Dateien)" ohne_platzhalter
pruefe "das Paket enthält genau den Baum von cmake --install" \
  gleich "$(dateien_im_baum)" "$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./usr/||' | sort)"

# --- Installed through apt-get, used, removed ----------------------------------------------------
if dpkg-query -W -f='${Status}' quorvel 2>/dev/null | grep -q 'ok installed'; then
  echo "quorvel ist schon installiert; dieser Test installiert und entfernt es selbst" >&2
  exit 1
fi
pruefe "apt-get install ./${deb##*/}" \
  als_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb"
dpkg-query -W quorvel >/dev/null 2>&1 && installiert=1
dpkg -L quorvel >"$tmp/liste" 2>/dev/null

im_pfad() { gleich "/usr/bin/$1" "$(cd "$tmp" && PATH=/usr/local/bin:/usr/bin:/bin command -v "$1")"; }
beide_im_pfad() { im_pfad quorvel && im_pfad quorvel-rechner; }
pruefe "quorvel und quorvel-rechner im PATH" beide_im_pfad
# shellcheck disable=SC2086 # the sample's arguments are words
pruefe "$beispiel (README) aus dem PATH" \
  gleich "$erwartet" "$(cd "$tmp" && ohne_bildschirm /usr/bin/${beispiel})"
pruefe "quorvel --version ohne Bildschirm" \
  gleich "quorvel $version"$'\n'"$lizenz" "$(ohne_bildschirm /usr/bin/quorvel --version)"
pruefe "quorvel-rechner --version" gleich "quorvel-rechner $version"$'\n'"$lizenz" "$(/usr/bin/quorvel-rechner --version)"
# Drawing a window needs the offscreen platform and the fonts the package depends on.
bild_zeichnen() {
  (cd "$tmp" && ohne_bildschirm /usr/bin/quorvel-rechner einkommensteuer Text1=100000 --bild e.png >/dev/null) &&
    file -b "$tmp/e.png" | grep -q '^PNG image data'
}
pruefe "quorvel-rechner --bild zeichnet mit den installierten Qt-Plattformen und Schriften" bild_zeichnen
# Tables and batches: the CSV reader the package depends on, pages printed by the helper in libexec.
tabelle_und_stapel() {
  (cd "$tmp" && ohne_bildschirm /usr/bin/quorvel-rechner einkommensteuer Option1 --tabelle 0:100000:1000 \
     --drucken t.pdf --csv t.csv >/dev/null) || return 1
  pdfinfo "$tmp/t.pdf" | grep -q '^Pages: *[1-9]' || { echo "keine Seiten in t.pdf"; return 1; }
  gleich 102 "$(wc -l <"$tmp/t.csv")" || return 1
  printf 'fenster;Text1\neinkommensteuer;50000\n' >"$tmp/s.csv"
  gleich "2;einkommensteuer;13096;720;0;13816;27,63;;" \
    "$(cd "$tmp" && /usr/bin/quorvel-rechner --stapel s.csv | sed -n 2p | tr -d '\r')"
}
pruefe "quorvel-rechner --tabelle druckt und schreibt CSV, --stapel rechnet eine Datei" tabelle_und_stapel
# The main window loads Qt's print support only to print: from the module its RUNPATH names.
druckmodul() {
  local modul
  modul=$(echo /usr/lib/*/quorvel/libquorvel-drucken.so)
  ! readelf -d /usr/bin/quorvel | grep -q 'NEEDED.*libQt6PrintSupport' || { echo "quorvel braucht PrintSupport"; return 1; }
  readelf -d /usr/bin/quorvel | grep -q "RUNPATH.*\\[\\\$ORIGIN/\\.\\./lib/[^/]*/quorvel\\]" || { readelf -d /usr/bin/quorvel; return 1; }
  [ -f "$modul" ] || { echo "$modul fehlt"; return 1; }
  nm -D --defined-only "$modul" | grep -q ' T quorvel_druckdienste$' || { echo "kein quorvel_druckdienste"; return 1; }
  ! ldd "$modul" | grep 'not found'
}
pruefe "quorvel findet sein Druckmodul und lädt Qts Druckunterstützung erst zum Drucken" druckmodul
# Every program, module and library the package installs is linked with Debian's hardening
# flags: relocations read-only after loading (relro) and all bound at once (bindnow).
gehaertet() {
  local f elf=0 schlecht=0
  while IFS= read -r f; do
    [ -f "$f" ] && [ ! -L "$f" ] && file -b "$f" | grep -q '^ELF' || continue
    elf=$((elf + 1))
    readelf -dW "$f" | grep -qE '\(BIND_NOW\)|\(FLAGS_1\).* NOW( |$)' || { echo "$f: ohne bindnow"; schlecht=1; }
    readelf -lW "$f" | grep -q GNU_RELRO || { echo "$f: ohne relro"; schlecht=1; }
  done <"$tmp/liste"
  # The two programs, the helper in libexec and the print module at least.
  [ "$elf" -ge 4 ] || { echo "nur $elf ELF-Dateien im Paket"; schlecht=1; }
  return $schlecht
}
pruefe "jede installierte ELF-Datei ist mit bindnow und relro gebunden" gehaertet
pruefe "man findet quorvel(1)" gleich /usr/share/man/man1/quorvel.1.gz "$(man -w quorvel)"

pruefe "apt-get remove --purge quorvel" \
  als_root env DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y -qq quorvel
dpkg-query -W quorvel >/dev/null 2>&1 || installiert=''
nichts_bleibt() {
  local p rest=0
  [ -s "$tmp/liste" ] || { echo "dpkg -L gab keine Liste"; return 1; }
  while IFS= read -r p; do
    [ -e "$p" ] || [ -L "$p" ] || continue
    # A folder the package shared with others stays, as long as another package owns it.
    if [ -d "$p" ] && [ ! -L "$p" ] && dpkg-query -S "$p" >/dev/null 2>&1; then continue; fi
    echo "noch da: $p"
    rest=1
  done <"$tmp/liste"
  dpkg-query -W -f='${Status}\n' quorvel 2>/dev/null | grep -q . && { echo "dpkg kennt quorvel noch"; rest=1; }
  return $rest
}
pruefe "nach dem Entfernen bleibt keine Datei des Pakets" nichts_bleibt

echo "paket: $bestanden passed, $fehlgeschlagen failed"
[ "$fehlgeschlagen" -eq 0 ]
