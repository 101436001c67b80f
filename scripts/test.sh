#!/usr/bin/env bash
# Runs the whole test suite: normally, under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the threading tests under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
start=$SECONDS
phase() { echo "== $1 == ($(( (SECONDS - start) / 60 )) min $(( (SECONDS - start) % 60 )) s into the suite)"; }

# Every C and C++ source as .clang-format writes it.
phase format
git ls-files -z '*.c' '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror

run_suite() {  # name, ctest filter, targets to build (all when empty), cmake options...
  local name=$1 filter=$2 targets=$3
  shift 3
  phase "$name"
  cmake -S . -B "build/$name" -G Ninja "$@" >/dev/null
  cmake --build "build/$name" -j "$jobs" ${targets:+--target $targets}
  (cd "build/$name" && ctest -j "$jobs" --output-on-failure ${filter:+-R "$filter"})
}

run_suite release "" "" -DCMAKE_BUILD_TYPE=Release
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  run_suite asan "" "" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVEL_SANITIZE=address,undefined -DORVEL_BENCH=OFF
# ThreadSanitizer: the threading tests alone, and only what they run.
TSAN_OPTIONS=halt_on_error=1 \
  run_suite tsan "Threads" "Orvel OrvelS OrvelM thread_tests robust_x11_tests xwindow_tests floating_point_tests" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVEL_SANITIZE=thread -DORVEL_BENCH=OFF

# Windows: the cross-built DLLs and test programs under Wine, and their audio
# against the Linux build's (installs mingw-w64 and Wine on first use).
phase windows
scripts/windows-test.sh

# The dispatcher fuzz target (clang, libFuzzer): a short run from the corpus.
phase fuzz
scripts/fuzz.sh
phase "done"
