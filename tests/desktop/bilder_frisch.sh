#!/usr/bin/env bash
# bilder_frisch.sh QUORVEL-BILDER: the README's pictures do not depend on the fonts a machine
# happens to have. They are drawn twice, once with every font of this machine and once with
# only the fonts a fresh Debian gets from the packages the scripts install (fonts-liberation2,
# fonts-dejavu-core), and must come out the same to the byte. Exit 77 without those packages.
set -euo pipefail

bilder=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

mkdir "$tmp/schriften" "$tmp/cache" "$tmp/alle" "$tmp/frisch" "$tmp/laufzeit"
chmod 700 "$tmp/laufzeit"
for paket in fonts-liberation2 fonts-dejavu-core; do
  dateien=$(dpkg -L "$paket" 2>/dev/null | grep -E '\.(ttf|otf)$') || { echo "$paket fehlt" >&2; exit 77; }
  for f in $dateien; do ln -s "$f" "$tmp/schriften/"; done
done
# The system's rules (aliases, preferences) as on any Debian; only the font files are fewer.
cat >"$tmp/fonts.conf" <<XML
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$tmp/schriften</dir>
  <cachedir>$tmp/cache</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
</fontconfig>
XML

export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$tmp/laufzeit"
unset DISPLAY
"$bilder" "$tmp/alle" 2>"$tmp/alle.log" || { cat "$tmp/alle.log" >&2; exit 1; }
FONTCONFIG_FILE="$tmp/fonts.conf" "$bilder" "$tmp/frisch" 2>"$tmp/frisch.log" || { cat "$tmp/frisch.log" >&2; exit 1; }

status=0
for bild in "$tmp/alle"/*.png; do
  name=$(basename "$bild")
  if cmp -s "$bild" "$tmp/frisch/$name"; then
    echo "gleich: $name"
  else
    echo "bilder_frisch: $name sieht mit den Schriften einer frischen Installation anders aus" >&2
    status=1
  fi
done
[ -n "$(ls "$tmp/alle")" ] || { echo "bilder_frisch: keine Bilder gezeichnet" >&2; exit 1; }
exit $status
