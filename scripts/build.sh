#!/usr/bin/env bash
# Builds everything (release) and runs the main job: what a host sees of each
# plug-in, and a picture of each editor panel (build/release/panels/*.png).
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
done
