#!/usr/bin/env bash
# Ardour, headless (ardour7-lua on its dummy backend), loads each build of the
# VST 3 bundle on a track and exports the session's output twice: as loaded
# (flat, the dummy's sine at -18 dBFS passes unchanged) and with the output gain
# at -12 dB, which lowers the render's RMS level by 12 dB; then every other
# parameter is set, the session saved and loaded again, and each value must come
# back exactly. Ardour finds VST 3
# plug-ins through its scanner's cache, so the scanner runs first, on a copy of
# the bundle in a private home, and must print no warning or error.
# Usage: ArdourTest.sh BUNDLE SANITIZED(0|1)
set -euo pipefail
bundle=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
if [ "$2" = 1 ]; then
  echo "Ardour test skipped: Ardour is not built with the sanitizers, so it cannot load this build's plug-ins"
  exit 77
fi
scanner=/usr/lib/ardour7/ardour-vst3-scanner
if ! command -v ardour7-lua >/dev/null || ! [ -x "$scanner" ]; then
  echo "Ardour test skipped: ardour7-lua is not installed (scripts/install-deps.sh installs it)"
  exit 77
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch" XDG_CONFIG_HOME="$scratch/config" XDG_CACHE_HOME="$scratch/cache" ORVEL_GAIN=-12
mkdir -p "$HOME/.vst3"
cp -r "$bundle" "$HOME/.vst3/"
# Ardour takes the scanner's cache only when it is not older than the module, and
# the cache keeps whole seconds: the module's time goes a minute back.
touch -d "@$(($(date +%s) - 60))" "$HOME"/.vst3/Orvel.vst3/Contents/*/*
failed=0

scan=$(LD_LIBRARY_PATH=/usr/lib/ardour7 "$scanner" -f -v "$HOME/.vst3/Orvel.vst3" 2>&1) || {
  echo "FAIL: the scanner exits with an error"
  failed=1
}
if echo "$scan" | grep -v '^\[Info\]' | grep -qv '^\s*<'; then
  echo "FAIL: the scanner says more than [Info] lines:"
  echo "$scan" | grep -v '^\[Info\]' | grep -v '^\s*<'
  failed=1
fi
echo "$scan" | grep '^\[Info\]: Found Plugin'

# The class IDs (formats/vst3/Ids.h): "TolvOrvlVST3" and the build's unique ID, in hex.
for build in "Orvel t132 GainOutL,GainOutR" "OrvelS 1x36 GainOut" "OrvelM 3875 GainOut"; do
  set -- $build
  uid=$(printf 'TolvOrvlVST3%s' "$2" | od -An -tx1 | tr -d ' \n' | tr a-f A-F)
  out="$scratch/out-$1"
  # Ardour's session tool sometimes crashes on its own heap ("munmap_chunk():
  # invalid pointer", "free(): invalid next size"), mostly on a busy machine: a
  # try counts when it has rendered and reported the reloaded session; up to
  # three more tries, each failed one named with its last lines.
  for try in 1 2 3 4; do
    rm -rf "$scratch/session" "$out"
    mkdir -p "$out"
    log=$(ORVEL_URI="$uid" ORVEL_CONTROLS=$3 ORVEL_SESSION="$scratch/session" ORVEL_OUT="$out" \
      timeout 120 ardour7-lua "$here/ArdourRender.lua" 2>&1) || true
    echo "$log" | grep -qx rendered && [ -s "$out/flat.wav" ] && [ -s "$out/lowered.wav" ] &&
      echo "$log" | grep -q '^restored ' && break
    echo "$1: Ardour's try $try did not finish: $(echo "$log" | grep -v "Ignored format" | tail -2 | tr '\n' ' ')"
  done
  if ! [ -s "$out/flat.wav" ] || ! [ -s "$out/lowered.wav" ]; then
    echo "FAIL: $1: no renders from Ardour"
    echo "$log" | grep -v "Ignored format" | tail -20
    failed=1
    continue
  fi
  rms_db() { sox "$1" -n stat 2>&1 | awk '/^RMS +amplitude/ { print 20 * log($3) / log(10) }'; }
  restored=$(echo "$log" | grep '^restored ' || true)
  if ! echo "$restored" | grep -Eqx 'restored ([0-9]+) of \1'; then
    echo "FAIL: $1: the saved and loaded session does not restore every parameter: ${restored:-no report}"
    echo "$log" | grep '^changed' || true
    failed=1
  fi
  flat=$(rms_db "$out/flat.wav")
  lowered=$(rms_db "$out/lowered.wav")
  # A sine's RMS is 3 dB below its peak: -21 dBFS for the dummy's -18 dBFS sine.
  if awk -v f="$flat" -v l="$lowered" 'BEGIN { d = f - l; exit !(d > 11.9 && d < 12.1 && f > -21.5 && f < -20.5) }'; then
    printf '%s: rendered RMS %.2f dBFS as loaded, %.2f dBFS with the output gain at -12 dB; session %s parameters\n' \
      "$1" "$flat" "$lowered" "$restored"
  else
    echo "FAIL: $1: rendered RMS $flat dBFS as loaded, $lowered dBFS at -12 dB (want 12 dB apart, the first near -21)"
    failed=1
  fi
done
exit $failed
