#!/usr/bin/env bash
# Builds Quorvel and starts it. Without a display it shows a sample computation instead.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
pakete_installieren
bauen "$QUORVEL_ROOT/build/release" -DCMAKE_BUILD_TYPE=Release -DQUORVEL_TESTS=OFF
bin="$QUORVEL_ROOT/build/release"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Kein Bildschirm gefunden (DISPLAY ist leer); hier eine Beispielrechnung mit quorvel-rechner:"
  echo "\$ quorvel-rechner einkommensteuer Text1=50000 Option3"
  exec "$bin/cli/quorvel-rechner" einkommensteuer Text1=50000 Option3
fi
exec "$bin/app/quorvel" "$@"
