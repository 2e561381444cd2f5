# Shared by start.sh and test.sh: install what the build needs, only when it is missing.
set -euo pipefail

QUORVEL_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Debian packages for building, testing and running (fonts: metric twins of Arial and MS Sans
# Serif, and a proportional face for menus and titles; Qt's German texts for its own dialogs).
QUORVEL_PAKETE=(build-essential cmake ninja-build libgtest-dev libgmock-dev qt6-base-dev
                nlohmann-json3-dev fonts-liberation2 fonts-dejavu-core qt6-translations-l10n
                poppler-utils libcsv-dev)

als_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"
  elif command -v sudo >/dev/null 2>&1; then sudo "$@"
  else echo "Bitte als root oder mit sudo ausführen: $*" >&2; exit 1
  fi
}

pakete_installieren() {
  local fehlend=() p
  for p in "${QUORVEL_PAKETE[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || fehlend+=("$p")
  done
  if [ ${#fehlend[@]} -gt 0 ]; then
    echo "Installiere: ${fehlend[*]}"
    als_root apt-get update -qq
    als_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${fehlend[@]}"
  fi
}

# bauen BUILD_DIR [cmake options...]
bauen() {
  local dir=$1; shift
  cmake -S "$QUORVEL_ROOT" -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir"
}
