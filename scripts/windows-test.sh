#!/usr/bin/env bash
# The Windows builds under Wine: cross-builds the x64 and x86 DLLs and test
# programs, runs the host-level tests against the DLLs under Wine (a fresh
# prefix in a temporary folder, on a virtual X display), checks each DLL's
# exports and imports, and compares each DLL's audio, and each class's of the
# VST 3 module, with the Linux build's for the same generated input. Where this machine cannot run 32-bit programs,
# the x86 DLLs are still built and their exports and imports checked; only
# running them under Wine is skipped, with one line that says so.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" != --in-display ]; then
  start=$SECONDS
  scripts/windows-build.sh
  source scripts/wine-env.sh
  [ -n "$wine_i686" ] || echo "$x86_skip_line"
  echo "== Linux libraries for the audio comparison =="
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build/release -j 2 --target Orvel OrvelS OrvelM audio_render engine_render audio_compare \
    orvel_vst3_module vst3_render
  status=0
  xvfb-run -a "$0" --in-display || status=$?
  echo "windows-test: $((SECONDS - start)) s in all"
  exit $status
fi

source scripts/wine-env.sh
triples=(x86_64)
[ -n "$wine_i686" ] && triples+=(i686)
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/orvel-wine.XXXXXX")
renders=$(mktemp -d "${TMPDIR:-/tmp}/orvel-renders.XXXXXX")
cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf "$WINEPREFIX" "$renders"
}
trap cleanup EXIT

echo "== Wine: $("$wine_x86_64" --version), prefix $WINEPREFIX =="
wineserver -p
"$wine_x86_64" wineboot -i >/dev/null 2>&1

status=0
for triple in "${triples[@]}"; do
  echo "== Wine: tests of the $triple DLLs =="
  (cd "build/win-$triple" && ctest --output-on-failure) || status=1
done
if [ -z "$wine_i686" ]; then
  echo "== exports and imports of the i686 DLLs (not run: 32-bit) =="
  (cd build/win-i686 && ctest --output-on-failure -R '^exports_') || status=1
fi

# Each render is made twice natively and once per Windows build, then compared:
# bit for bit, or, where the native runs differ (noise seeded per instance),
# within their own variation. audio_render drives a plug-in library as a host
# does; engine_render drives the engine alone with a fixed seed.
native=build/release/tests/wine
compare() {  # tool, name, native argument, Windows argument (@ for the build folder), compare options
  local tool=$1 name=$2 out="$renders/$1-$2"
  "$native/$tool" "$3" "$out-linux.raw" && "$native/$tool" "$3" "$out-again.raw" || { status=1; return; }
  for triple in "${triples[@]}"; do
    echo "$tool $name, Windows $triple:"
    local loader=wine_$triple
    if "${!loader}" "build/win-$triple/tests/wine/$tool.exe" "${4//@/Z:$PWD/build/win-$triple}" "Z:$out-$triple.raw"; then
      "$native/audio_compare" "${@:5}" "$out-linux.raw" "$out-again.raw" "$out-$triple.raw" || status=1
    else
      echo "  the Windows render failed"
      status=1
    fi
  done
}
echo "== Audio: Windows builds against the Linux build, same input =="
for name in Orvel OrvelS OrvelM; do
  compare audio_render "$name" "build/release/plugins/$name.so" "@/plugins/$name.dll"
  compare engine_render "$name" "$name" "$name" --exact
done
# The VST 3 module: each class's render, Windows against Linux, bit for bit
# under one dither seed.
echo "== Audio: the VST 3 module's classes, Windows against Linux, same input and seed =="
export ORVEL_DITHER_SEED=7
for name in Orvel OrvelS OrvelM; do
  out="$renders/vst3-$name"
  module=build/release/vst3/Orvel.vst3/Contents/x86_64-linux/Orvel.so
  build/release/tests/vst3/vst3_render "$module" "$name" "$out-linux.raw" &&
    build/release/tests/vst3/vst3_render "$module" "$name" "$out-again.raw" || { status=1; continue; }
  for triple in "${triples[@]}"; do
    echo "vst3_render $name, Windows $triple:"
    loader=wine_$triple arch=x86_64-win
    [ "$triple" = i686 ] && arch=x86-win
    if "${!loader}" "build/win-$triple/tests/vst3/vst3_render.exe" \
      "Z:$PWD/build/win-$triple/vst3/Orvel.vst3/Contents/$arch/Orvel.vst3" "$name" "Z:$out-$triple.raw"; then
      "$native/audio_compare" --exact "$out-linux.raw" "$out-again.raw" "$out-$triple.raw" || status=1
    else
      echo "  the Windows render failed"
      status=1
    fi
  done
done
unset ORVEL_DITHER_SEED
[ $status -eq 0 ] && echo "windows-test: passed" || echo "windows-test: FAILED"
exit $status
