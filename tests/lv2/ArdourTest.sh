#!/usr/bin/env bash
# Ardour, headless (ardour7-lua on its dummy backend), loads each LV2 build,
# runs audio through it on a track, and the track's level follows the output
# gain set on the plug-in's port: -12 dB lowers it by 12 dB.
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
script=$(dirname "$0")/ArdourLevels.lua
failed=0
for build in "Orvel GainOutL,GainOutR" "OrvelS GainOut" "OrvelM GainOut"; do
  set -- $build
  levels=""
  # Ardour's session tool sometimes crashes while it shuts down: up to two more tries.
  for try in 1 2 3; do
    rm -rf "$scratch/session"
    out=$(ORVEL_URI="https://tolvern.audio/lv2/$1" ORVEL_CONTROLS=$2 ORVEL_SESSION="$scratch/session" \
      timeout 120 ardour7-lua "$script" 2>&1) || true
    levels=$(echo "$out" | sed -n 's/^levels //p')
    [ -n "$levels" ] && break
  done
  if [ -z "$levels" ]; then
    echo "FAIL: $1: no levels from Ardour"
    echo "$out" | tail -20
    failed=1
    continue
  fi
  set -- $1 $levels
  # The dummy backend's sine is at -18 dBFS; the plug-in is flat in its default settings.
  if awk -v flat="$2" -v low="$3" 'BEGIN { d = flat - low; exit !(d > 11.9 && d < 12.1 && flat > -18.5 && flat < -17.5) }'; then
    echo "$1: $2 dBFS at 0 dB, $3 dBFS at -12 dB"
  else
    echo "FAIL: $1: $2 dBFS at 0 dB, $3 dBFS at -12 dB (want 12 dB apart, the first near -18)"
    failed=1
  fi
done
exit $failed
