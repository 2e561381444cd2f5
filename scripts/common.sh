# Shared by the scripts: install what the build needs, only when it is missing, and build.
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

# Each step is one line on the terminal; what its commands print goes into a log under
# build/protokoll/, and only when the step fails is the log's end shown.
QUORVEL_PROTOKOLLE="$QUORVEL_ROOT/build/protokoll"

# schritt LOG TEXT BEFEHL...: runs BEFEHL with all its output in build/protokoll/LOG.
schritt() {
  local log="$QUORVEL_PROTOKOLLE/$1" text=$2 status=0
  shift 2
  mkdir -p "$QUORVEL_PROTOKOLLE"
  echo "$text (Protokoll: ${log#"$QUORVEL_ROOT"/})"
  ("$@") >"$log" 2>&1 || status=$?
  [ "$status" -eq 0 ] && return 0
  echo "Fehlgeschlagen (Status $status): $text. Aus ${log#"$QUORVEL_ROOT"/}:" >&2
  # A build's first failed command tells more than the lines ninja writes after it.
  if grep -q '^FAILED: ' "$log"; then
    sed -n '/^FAILED: /,$p' "$log" | head -n 60 >&2 || true
  else
    tail -n 40 "$log" >&2
  fi
  exit "$status"
}

pakete_holen() {
  als_root apt-get update -q &&
    als_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "$@"
}

pakete_installieren() {
  local fehlend=() p
  for p in "${QUORVEL_PAKETE[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || fehlend+=("$p")
  done
  if [ ${#fehlend[@]} -gt 0 ]; then
    schritt "pakete-$(basename "$0" .sh).log" "Installiere ${fehlend[*]}" pakete_holen "${fehlend[@]}"
  fi
}

cmake_bauen() {
  local dir=$1
  shift
  cmake -S "$QUORVEL_ROOT" -B "$dir" -G Ninja "$@" && cmake --build "$dir"
}

# bauen BUILD_DIR [cmake options...]
bauen() {
  schritt "bau-$(basename "$1").log" "Baue in ${1#"$QUORVEL_ROOT"/}" cmake_bauen "$@"
}
