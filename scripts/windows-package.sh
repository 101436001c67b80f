#!/usr/bin/env bash
# Builds the Windows DLLs and packs one zip per architecture into out/:
# Orvel-VERSION-windows-x64.zip and Orvel-VERSION-windows-x86.zip, each with
# Orvel.dll, OrvelS.dll and OrvelM.dll (symbol tables stripped).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/windows-build.sh --dlls-only
version=$(sed -n 's/^project(Orvel VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
mkdir -p out
for pair in "x86_64 x64" "i686 x86"; do
  read -r triple arch <<<"$pair"
  stage=$(mktemp -d)
  for name in Orvel OrvelS OrvelM; do
    "$triple-w64-mingw32-strip" --strip-unneeded -o "$stage/$name.dll" "build/win-$triple/plugins/$name.dll"
  done
  zip="out/Orvel-$version-windows-$arch.zip"
  rm -f "$zip"
  (cd "$stage" && zip -q -X "$OLDPWD/$zip" Orvel.dll OrvelS.dll OrvelM.dll)
  rm -rf "$stage"
  echo "$zip:"
  unzip -l "$zip" | sed -n '4,6p'
done
