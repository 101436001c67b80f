#!/usr/bin/env bash
# Builds everything (release), shows what a host sees of each plug-in, writes a
# picture of each editor panel (build/release/panels/*.png, and *@200.png at 200 %)
# and the manual with pictures of the panels (build/release/manual/manual.html), then renders a short
# generated example through several factory programs of OrvelS, printing each
# command so that it can be run by hand.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVEL_TESTS=ON >/dev/null
cmake --build build/release
for name in Orvel OrvelS OrvelM; do
  echo "== $name =="
  build/release/orvel-host info "build/release/plugins/$name.so"
done
mkdir -p build/release/panels
for name in Orvel OrvelS OrvelM; do
  build/release/orvel-snapshot-$name "build/release/panels/$name.png"
  echo "editor picture: build/release/panels/$name.png"
  build/release/orvel-snapshot-$name --scale 200 "build/release/panels/$name@200.png"
  echo "editor picture at 200 %: build/release/panels/$name@200.png"
done
echo "manual with the panels' pictures: build/release/manual/manual.html"

run() {  # prints the command, quoted so that it can be pasted, then runs it
  printf '+'
  printf ' %q' "$@"
  printf '\n'

  "$@"
}

echo "== example renders through OrvelS =="
out=build/release/example
mkdir -p "$out"
# Four seconds of two plucked strings over pink noise, 24-bit stereo.
run sox -n -r 44100 -b 24 -c 2 "$out/example.wav" synth 4 pluck C3 pluck G3 synth 4 pinknoise mix vol 0.5 fade 0 4 0.3
host=build/release/orvel-host
plugin=build/release/plugins/OrvelS.so
for program in "Kitchen Radio" "Boomer" "Vocal" "Electric Bass"; do
  run "$host" render "$plugin" "$out/example.wav" "$out/example-${program// /-}.wav" --program "$program"
done
run "$host" render "$plugin" "$out/example.wav" "$out/example-presence.flac" --program "Full Reset" \
  --set On3=on --set Freq3=3000Hz --set Gain3=+4.5dB --set Q3=0.7 --set LowSlope=24dB/Oct --set FLowCut=80Hz
ls -l "$out"
