#!/usr/bin/env bash
# The Windows builds under Wine: cross-builds the x64 and x86 DLLs and test
# programs, runs the host-level tests against the DLLs under Wine (a fresh
# prefix in a temporary folder, on a virtual X display), checks each DLL's
# exports and imports, and compares each DLL's audio with the Linux library's
# for the same generated input.
set -euo pipefail
cd "$(dirname "$0")/.."
triples=(x86_64 i686)

if [ "${1:-}" != --in-display ]; then
  start=$SECONDS
  scripts/windows-build.sh
  echo "== Linux libraries for the audio comparison =="
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build/release -j 2 --target Orvel OrvelS OrvelM audio_render audio_compare
  status=0
  xvfb-run -a "$0" --in-display || status=$?
  echo "windows-test: $((SECONDS - start)) s in all"
  exit $status
fi

export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/orvel-wine.XXXXXX")
renders=$(mktemp -d "${TMPDIR:-/tmp}/orvel-renders.XXXXXX")
cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf "$WINEPREFIX" "$renders"
}
trap cleanup EXIT

echo "== Wine: $(wine --version), prefix $WINEPREFIX =="
wineserver -p
wineboot -i >/dev/null 2>&1

status=0
for triple in "${triples[@]}"; do
  echo "== Wine: tests of the $triple DLLs =="
  (cd "build/win-$triple" && ctest --output-on-failure) || status=1
done

echo "== Audio: each DLL against the Linux library, same input =="
native=build/release/tests/wine
for name in Orvel OrvelS OrvelM; do
  "$native/audio_render" "build/release/plugins/$name.so" "$renders/$name-linux.raw"
  "$native/audio_render" "build/release/plugins/$name.so" "$renders/$name-linux-again.raw"
  for triple in "${triples[@]}"; do
    echo "$name, Windows $triple:"
    wine "build/win-$triple/tests/wine/audio_render.exe" "Z:$PWD/build/win-$triple/plugins/$name.dll" \
      "Z:$renders/$name-$triple.raw" || { status=1; continue; }
    "$native/audio_compare" "$renders/$name-linux.raw" "$renders/$name-linux-again.raw" \
      "$renders/$name-$triple.raw" || status=1
  done
done
[ $status -eq 0 ] && echo "windows-test: passed" || echo "windows-test: FAILED"
exit $status
