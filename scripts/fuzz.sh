#!/usr/bin/env bash
# Runs each fuzz target for SEKUNDEN seconds (default 60) on its seed corpus.
# Crashes land in build/fuzz/funde/; each one found becomes a regression test.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
sekunden=${1:-60}
pakete_installieren clang libclang-rt-14-dev
dir="$QUORVEL_ROOT/build/fuzz"
bauen "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DQUORVEL_FUZZ=ON -DQUORVEL_TESTS=OFF
export QT_QPA_PLATFORM=offscreen
mkdir -p "$dir/funde"
for ziel in "$dir"/fuzz/fuzz_*; do
  name=$(basename "$ziel"); korpus="$dir/korpus/${name#fuzz_}"
  mkdir -p "$korpus"
  echo "== $name: $sekunden s"
  "$ziel" -max_total_time="$sekunden" -artifact_prefix="$dir/funde/$name-" -print_final_stats=1 \
    "$korpus" "$QUORVEL_ROOT/fuzz/korpus/${name#fuzz_}" 2>&1 | tail -n 12
done
