#!/usr/bin/env bash
# Builds the plug-ins and the dispatcher fuzz target with clang (libFuzzer,
# AddressSanitizer, UBSan) and runs it from the committed corpus.
# Default: 20,000 executions. --long or ORVEL_LONG_TESTS=1: 10 million, shared
# among one fuzzing process per core (their logs: build/fuzz/logs/fuzz-N.log);
# a long run then minimises the committed corpus with what it found, so that
# the next run starts where this one left off (commit tests/fuzz/corpus).
# Any other argument is passed on to libFuzzer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=build/fuzz
runs=20000
jobs=1
if [ "${1:-}" = --long ] || [ "${ORVEL_LONG_TESTS:-0}" != 0 ]; then
  jobs=$(nproc)
  runs=$(((10000000 + jobs - 1) / jobs))
  [ "${1:-}" = --long ] && shift
fi

# Light optimisation with line tables: quick to build, readable reports.
CC=clang CXX=clang++ cmake -S tests/fuzz -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" >/dev/null
cmake --build "$build" -j 2 --target dispatch_fuzz

# New inputs go to a scratch folder, so the committed corpus stays small.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
fuzzer=$(realpath "$build/dispatch_fuzz")
# The plain scheduler: the entropic one's bookkeeping took a third of the time.
# Inputs of up to 1,200 bytes (a hundred calls and more): longer ones reached
# nothing new and made each execution slower as the corpus grew.
maxlen=1200
fuzz=(-runs="$runs" -max_len=$maxlen -entropic=0 -print_final_stats=1 "$@" "$scratch" "$(realpath tests/fuzz/corpus)")
if [ "$jobs" = 1 ]; then
  "$fuzzer" -seed=1 "${fuzz[@]}"
  exit
fi
# One job per core, each with its own seed; libFuzzer writes their logs where it runs.
logs=$(realpath "$build")/logs
rm -rf "$logs" && mkdir -p "$logs"
status=0
(cd "$logs" && "$fuzzer" -jobs="$jobs" -workers="$jobs" "${fuzz[@]}") || status=$?
grep -h -E "^Done|number_of_executed_units|average_exec_per_sec|peak_rss|ERROR|SUMMARY" "$logs"/fuzz-*.log || true
grep -q -E "ERROR: |SUMMARY: " "$logs"/fuzz-*.log && status=1
total=$(grep -h number_of_executed_units "$logs"/fuzz-*.log | awk '{s += $2} END {print s + 0}')
echo "executions in all: $total"
[ "$status" = 0 ] || exit "$status"

# A small set of inputs (a greedy set cover) that keeps all the coverage of the
# old corpus and the new inputs; it replaces the committed corpus only once it
# is complete.
corpus=$(realpath tests/fuzz/corpus)
merged=$(mktemp -d "$(dirname "$corpus")/corpus.XXXXXX")
chmod 755 "$merged"
"$fuzzer" -set_cover_merge=1 -max_len=$maxlen "$merged" "$corpus" "$scratch" 2>"$logs/merge.log" ||
  { rm -rf "$merged"; echo "fuzz: the corpus merge failed (see $logs/merge.log)" >&2; exit 1; }
echo "corpus: $(ls "$corpus" | wc -l) inputs before, $(ls "$merged" | wc -l) after minimising"
rm -rf "$corpus.old" && mv "$corpus" "$corpus.old" && mv "$merged" "$corpus" && rm -rf "$corpus.old"
