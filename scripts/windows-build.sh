#!/usr/bin/env bash
# Cross-builds the Windows DLLs for x64 and x86 into build/win-x86_64 and
# build/win-i686, with the test programs unless --dlls-only is given.
set -euo pipefail
cd "$(dirname "$0")/.."
tests=ON
[ "${1:-}" = --dlls-only ] && tests=OFF
scripts/windows-deps.sh
source scripts/wine-env.sh
# The artwork's panel facts come from the native program: it runs on every machine,
# also where 32-bit Windows programs cannot.
echo "== the panel facts program (native) =="
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j 2 --target orvel-panel-facts
facts="$PWD/build/release/editor/artwork/orvel-panel-facts"
for triple in x86_64 i686; do
  echo "== Windows $triple =="
  loader=wine_$triple
  cmake -S . -B "build/win-$triple" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVEL_TESTS=$tests -DORVEL_BENCH=OFF \
    -DCMAKE_TOOLCHAIN_FILE="cmake/toolchain-$triple-w64-mingw32.cmake" -DORVEL_WINE="${!loader}" -DORVEL_PANEL_FACTS="$facts" >/dev/null
  cmake --build "build/win-$triple" -j 2
done
