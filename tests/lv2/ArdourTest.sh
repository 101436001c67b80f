#!/usr/bin/env bash
# Ardour, headless (ardour7-lua on its dummy backend), loads each LV2 build on a
# track and exports the session's output twice: as loaded (flat, the dummy's
# sine at -18 dBFS passes unchanged) and with the plug-in's output gain ports at
# -12 dB, which lowers the render's RMS level by 12 dB.
# Usage: ArdourTest.sh BUNDLE_DIR SANITIZED(0|1)
set -euo pipefail
bundle=$(cd "$1" && pwd)
if [ "$2" = 1 ]; then
  echo "Ardour test skipped: Ardour is not built with the sanitizers, so it cannot load this build's plug-ins"
  exit 77
fi
if ! command -v ardour7-lua >/dev/null; then
  echo "Ardour test skipped: ardour7-lua is not installed (scripts/install-deps.sh installs it)"
  exit 77
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export LV2_PATH=$(dirname "$bundle") HOME="$scratch" XDG_CONFIG_HOME="$scratch/config" ORVEL_GAIN=-12
script=$(dirname "$0")/ArdourRender.lua
rms_db() { sox "$1" -n stat 2>&1 | awk '/^RMS +amplitude/ { print 20 * log($3) / log(10) }'; }
failed=0
for build in "Orvel GainOutL,GainOutR" "OrvelS GainOut" "OrvelM GainOut"; do
  set -- $build
  out="$scratch/out-$1"
  # Ardour's session tool sometimes crashes while it shuts down, after its work:
  # the renders count; up to two more tries when they are missing.
  for try in 1 2 3; do
    rm -rf "$scratch/session" "$out"
    mkdir -p "$out"
    log=$(ORVEL_URI="https://tolvern.audio/lv2/$1" ORVEL_CONTROLS=$2 ORVEL_SESSION="$scratch/session" ORVEL_OUT="$out" \
      timeout 120 ardour7-lua "$script" 2>&1) || true
    echo "$log" | grep -qx rendered && [ -s "$out/flat.wav" ] && [ -s "$out/lowered.wav" ] && break
  done
  if ! [ -s "$out/flat.wav" ] || ! [ -s "$out/lowered.wav" ]; then
    echo "FAIL: $1: no renders from Ardour"
    echo "$log" | grep -v "Ignored format" | tail -20
    failed=1
    continue
  fi
  flat=$(rms_db "$out/flat.wav")
  lowered=$(rms_db "$out/lowered.wav")
  # A sine's RMS is 3 dB below its peak: -21 dBFS for the dummy's -18 dBFS sine.
  if awk -v f="$flat" -v l="$lowered" 'BEGIN { d = f - l; exit !(d > 11.9 && d < 12.1 && f > -21.5 && f < -20.5) }'; then
    printf '%s: rendered RMS %.2f dBFS as loaded, %.2f dBFS with the output gain at -12 dB\n' "$1" "$flat" "$lowered"
  else
    echo "FAIL: $1: rendered RMS $flat dBFS as loaded, $lowered dBFS at -12 dB (want 12 dB apart, the first near -21)"
    failed=1
  fi
done
exit $failed
