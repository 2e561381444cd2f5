#!/usr/bin/env bash
# Line and function coverage of numfmt/, lohnsteuer/, rente/, ui/ and print/ by the whole test
# suite: builds with --coverage in build/coverage/bau, runs every test, and writes
# build/coverage/quorvel.info, the HTML report build/coverage/html/index.html and a summary per
# file. The load tests run a few rounds only (QUORVEL_RUNDEN, default 20 here): more rounds
# reach no further line. Arguments go to ctest: `scripts/coverage.sh -R '^test_(ui|print)$'`
# shows what those tests alone reach.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
pakete_installieren lcov
aus="$QUORVEL_ROOT/build/coverage"
dir="$aus/bau"
cmake -S "$QUORVEL_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="--coverage -fprofile-update=atomic" -DCMAKE_EXE_LINKER_FLAGS="--coverage" >/dev/null
cmake --build "$dir"
find "$dir" -name '*.gcda' -delete

runtime=$(mktemp -d); chmod 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=offscreen QUORVEL_RUNDEN="${QUORVEL_RUNDEN:-20}"
status=0
(cd "$dir" && ctest --output-on-failure "$@") || status=$?

lcov --quiet --capture --directory "$dir" --base-directory "$QUORVEL_ROOT" --output-file "$aus/alles.info" \
  --rc lcov_branch_coverage=0 2>/dev/null
muster=()
for schicht in numfmt lohnsteuer rente ui print; do muster+=("$QUORVEL_ROOT/$schicht/*"); done
lcov --quiet --extract "$aus/alles.info" "${muster[@]}" --output-file "$aus/quorvel.info"
rm -rf "$aus/html"
genhtml --quiet --title "Quorvel" --output-directory "$aus/html" "$aus/quorvel.info"
lcov --list "$aus/quorvel.info" | sed "s|$QUORVEL_ROOT/||"
lcov --summary "$aus/quorvel.info" 2>&1 | grep -E 'lines|functions'
echo "Bericht: $aus/html/index.html"
if [ "$status" -ne 0 ]; then echo "Achtung: nicht alle Tests liefen durch (ctest $status)" >&2; fi
exit "$status"
