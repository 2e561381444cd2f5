#!/usr/bin/env bash
# Builds the benchmarks optimised with debug info (build/bench; -O2, so perf can name the
# callers) and prints the figures of one run: start-up and peak memory against the toolkit's
# floor, then the computations, then tables and batches, then gross from net. LAEUFE sets the runs per
# start-up figure (default 20). Arguments go to bench_rechnen (--benchmark_filter=...); without
# any, each benchmark runs 5 times and its mean, median and spread are printed, since a shared
# machine makes single runs vary by a quarter.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
pakete_installieren libbenchmark-dev time bc
dir="$QUORVEL_ROOT/build/bench"
cmake -S "$QUORVEL_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_BENCH=ON -DQUORVEL_TESTS=OFF >/dev/null
cmake --build "$dir" --target bench_start bench_rechnen bench_auswertung bench_netto quorvel-rechner \
  quorvel-rechner-qt bench_tabellenfenster
export QT_QPA_PLATFORM=offscreen
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR="/tmp/quorvel-runtime-$(id -u)"
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
fi
echo "Rechner: $(lscpu | sed -n 's/^Model name: *//p'), $(nproc) Kerne"
# On one core, the same for every program: a start-up is one thread, and moving between cores
# on a shared machine made the medians of two runs differ by a fifth.
if command -v taskset >/dev/null; then
  taskset -c "$(($(nproc) - 1))" "$dir/bench/bench_start" "${LAEUFE:-20}"
else
  "$dir/bench/bench_start" "${LAEUFE:-20}"
fi
echo
if [ $# -eq 0 ]; then set -- --benchmark_repetitions=5 --benchmark_report_aggregates_only=true; fi
"$dir/bench/bench_rechnen" --benchmark_counters_tabular=true "$@"
echo
# Tables and batches, on every core and on one.
"$dir/bench/bench_auswertung" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
echo
# Gross from net: ordinary searches, the capped one, the refused one.
"$dir/bench/bench_netto" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
echo
# Tables and batches of any length: peak memory of the streamed runs.
bash "$QUORVEL_ROOT/bench/speicher.sh" "$dir/cli/quorvel-rechner"
echo
# A table window of 10.000.000 rows: its resident memory.
"$dir/bench/bench_tabellenfenster"
