#!/usr/bin/env bash
# The libFuzzer targets.
#   fuzz.sh [SEKUNDEN]   fuzzes each target for SEKUNDEN seconds (default 600) on all cores
#                        (JOBS=N sets the parallel processes); its corpus grows in build/fuzz/korpus/
#   fuzz.sh --wiederholen  what CI runs: each target from its seed corpus alone, one process, a
#                        fixed seed and a fixed number of runs, so a run finds the same on any machine
# A finding lands in build/fuzz/funde/ and becomes a regression input (tests/belastung/funde/ for
# the window runs). Exits non-zero when any target found one.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
wiederholen=false
sekunden=600
if [ "${1:-}" = "--wiederholen" ]; then wiederholen=true; elif [ -n "${1:-}" ]; then sekunden=$1; fi
pakete_installieren clang libclang-rt-14-dev
dir="$QUORVEL_ROOT/build/fuzz"
ziele=(fuzz_zahlen fuzz_fenster fuzz_datei fuzz_stapel)
# Runs of the repeatable check, per target: about half a minute each on one core.
declare -A laeufe=([fuzz_zahlen]=1000000 [fuzz_fenster]=30000 [fuzz_datei]=20000 [fuzz_stapel]=20000)
# Coverage by edges only: tracing every comparison for the mutator cost the window fuzzer and the
# number fuzzer a third of their executions, and in the same time they reach the same coverage
# without it (names and entries are picked by their bytes, the dictionaries bring the tokens).
cmake -S "$QUORVEL_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS=-fno-sanitize-coverage=trace-cmp -DQUORVEL_FUZZ=ON -DQUORVEL_TESTS=OFF >/dev/null
cmake --build "$dir" --target "${ziele[@]}"
export QT_QPA_PLATFORM=offscreen
# The file fuzzer makes a folder for every run: in memory where there is one.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
mkdir -p "$dir/funde"
fehlgeschlagen=()
for name in "${ziele[@]}"; do
  art=${name#fuzz_}
  keime="$QUORVEL_ROOT/fuzz/korpus/$art"
  optionen=(-timeout=10 -artifact_prefix="$dir/funde/$name-" -print_final_stats=1 -dict="$QUORVEL_ROOT/fuzz/$art.dict")
  if $wiederholen; then
    # A fresh work corpus each time: what the run finds depends on the seeds alone.
    korpus=$(mktemp -d)
    echo "== $name: ${laeufe[$name]} Läufe, Startwert 1"
    optionen+=(-seed=1 -runs="${laeufe[$name]}" "$korpus" "$keime")
  else
    korpus="$dir/korpus/$art"
    mkdir -p "$korpus"
    jobs=${JOBS:-$(nproc)}
    echo "== $name: $sekunden s, $jobs Prozesse"
    optionen+=(-max_total_time="$sekunden" -fork="$jobs" "$korpus" "$keime")
  fi
  if "$dir/fuzz/$name" "${optionen[@]}" >"$dir/$name.log" 2>&1; then
    # One process reports its total; the forked ones report their sum on the last status line.
    grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$dir/$name.log" ||
      grep -E '^#[0-9]+: cov' "$dir/$name.log" | tail -n 1
  else
    # The target's own report and the sanitizer's, up to the input that caused it.
    sed -n '/^verletzt:\|^fensterlauf:\|^==[0-9]*==ERROR\|deadly signal\|^SUMMARY/,/^artifact_prefix\|Test unit written/p' \
      "$dir/$name.log" | head -n 60
    fehlgeschlagen+=("$name")
  fi
  if $wiederholen; then rm -rf "$korpus"; fi
done
if [ ${#fehlgeschlagen[@]} -gt 0 ]; then
  echo "Funde in: ${fehlgeschlagen[*]} (siehe $dir/funde/)" >&2
  exit 1
fi
