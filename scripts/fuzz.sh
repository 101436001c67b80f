#!/usr/bin/env bash
# Builds the plug-ins and the dispatcher fuzz target with clang (libFuzzer,
# AddressSanitizer, UBSan) and runs it from the committed corpus.
# Default: 20,000 executions. --long or ORVEL_LONG_TESTS=1: 10 million.
# Any other argument is passed on to libFuzzer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=build/fuzz
runs=20000
if [ "${1:-}" = --long ] || [ "${ORVEL_LONG_TESTS:-0}" != 0 ]; then
  runs=10000000
  [ "${1:-}" = --long ] && shift
fi

# Light optimisation with line tables: quick to build, readable reports.
CC=clang CXX=clang++ cmake -S tests/fuzz -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" >/dev/null
cmake --build "$build" -j 2 --target dispatch_fuzz

# New inputs go to a scratch folder, so the committed corpus stays small.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  "$build/dispatch_fuzz" -runs="$runs" -seed=1 -max_len=4096 -print_final_stats=1 "$@" \
  "$scratch" tests/fuzz/corpus
