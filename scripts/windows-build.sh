#!/usr/bin/env bash
# Cross-builds the Windows DLLs (and, by default, the test programs) for x64 and
# x86 into build/win-x86_64 and build/win-i686.
#   scripts/windows-build.sh [cmake options...]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/windows-deps.sh
for triple in x86_64 i686; do
  echo "== Windows $triple =="
  cmake -S . -B "build/win-$triple" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="cmake/toolchain-$triple-w64-mingw32.cmake" -DORVEL_BENCH=OFF "$@" >/dev/null
  cmake --build "build/win-$triple" -j 2
done
