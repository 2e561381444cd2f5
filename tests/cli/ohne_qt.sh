#!/usr/bin/env bash
# quorvel-rechner PROGRAMM: the plain program links no Qt library, and without its helper
# beside it a picture or printout is refused with one line naming the helper, exit 2.
set -u
programm=$1
fehler=0
verlange() { if ! "$@"; then echo "FEHLER: $*" >&2; fehler=1; fi; }

bibliotheken=$(readelf -d "$programm" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
verlange grep -q '^libc\.so' <<<"$bibliotheken"
verlange test -z "$(grep '^libQt' <<<"$bibliotheken")"

allein=$(mktemp -d)
trap 'rm -rf "$allein"' EXIT
cp "$programm" "$allein/quorvel-rechner"
"$allein/quorvel-rechner" einkommensteuer Text1=100000 >"$allein/aus" 2>"$allein/err"
verlange test $? -eq 0
verlange grep -q '^Einkommensteuer: 34.086 €$' "$allein/aus"
"$allein/quorvel-rechner" einkommensteuer --bild "$allein/e.png" >"$allein/aus" 2>"$allein/err"
verlange test $? -eq 2
verlange grep -qx 'quorvel-rechner: --bild und --drucken brauchen quorvel-rechner-qt: No such file or directory' "$allein/err"
verlange test ! -e "$allein/e.png"
exit $fehler
