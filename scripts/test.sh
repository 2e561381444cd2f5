#!/usr/bin/env bash
# Builds Quorvel with its tests and runs every test. --sanitize builds with
# AddressSanitizer and UndefinedBehaviorSanitizer in a build directory of its own.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
# A real X server with a window manager and input events for the end-to-end desktop tests, and
# the accessibility bus with its Python client for the screen-reader test.
pakete_installieren xvfb openbox xdotool python3-pyatspi at-spi2-core dbus-x11
dir="$QUORVEL_ROOT/build/test"
opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
  dir="$QUORVEL_ROOT/build/sanitize"
  opts=(-DCMAKE_BUILD_TYPE=Debug -DQUORVEL_SANITIZE=ON)
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
bauen "$dir" "${opts[@]}"
runtime=$(mktemp -d); chmod 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=offscreen
cd "$dir" && ctest --output-on-failure -j "$(nproc)"
