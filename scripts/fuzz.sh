#!/usr/bin/env bash
# Runs each fuzz target for SEKUNDEN seconds (default 60) on its seed corpus; the default suits
# CI. Crashes land in build/fuzz/funde/; each one found becomes a regression test
# (tests/belastung/funde/ for the window runs). Exits non-zero when any target found one.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
sekunden=${1:-60}
pakete_installieren clang libclang-rt-14-dev
dir="$QUORVEL_ROOT/build/fuzz"
ziele=(fuzz_zahlen fuzz_fenster)
cmake -S "$QUORVEL_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DQUORVEL_FUZZ=ON -DQUORVEL_TESTS=OFF >/dev/null
cmake --build "$dir" --target "${ziele[@]}"
export QT_QPA_PLATFORM=offscreen
mkdir -p "$dir/funde"
fehlgeschlagen=()
for name in "${ziele[@]}"; do
  korpus="$dir/korpus/${name#fuzz_}"
  mkdir -p "$korpus"
  echo "== $name: $sekunden s"
  if "$dir/fuzz/$name" -max_total_time="$sekunden" -timeout=10 -artifact_prefix="$dir/funde/$name-" \
       -print_final_stats=1 "$korpus" "$QUORVEL_ROOT/fuzz/korpus/${name#fuzz_}" >"$dir/$name.log" 2>&1; then
    grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$dir/$name.log"
  else
    # The target's own report and the sanitizer's, up to the input that caused it.
    sed -n '/^verletzt:\|^fensterlauf:\|^==[0-9]*==ERROR\|deadly signal\|^SUMMARY/,/^artifact_prefix\|Test unit written/p' \
      "$dir/$name.log" | head -n 60
    fehlgeschlagen+=("$name")
  fi
done
if [ ${#fehlgeschlagen[@]} -gt 0 ]; then
  echo "Funde in: ${fehlgeschlagen[*]} (siehe $dir/funde/)" >&2
  exit 1
fi
