#!/usr/bin/env bash
# Builds the Windows DLLs and packs one zip per architecture into out/:
# Orvel-VERSION-windows-x64.zip and Orvel-VERSION-windows-x86.zip, each with
# Orvel.dll, OrvelS.dll and OrvelM.dll and the VST 3 bundle Orvel.vst3 (symbol tables
# stripped), the user's manual and
# orvel-manual.reg, which records the manual's usual place for the editor's book icon:
# C:\Program Files\Tolvern Audio\Orvel\manual.html.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/windows-build.sh --dlls-only
# The manual with the panels' pictures is written by the Linux build's snapshot tools.
scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVEL_TESTS=ON >/dev/null
cmake --build build/release --target orvel_manual
# The project's version, as the build took it from project() in CMakeLists.txt.
version=$(sed -n 's/^inline constexpr const char\* Text = "\(.*\)";$/\1/p' build/release/generated/model/Version.h)
[ -n "$version" ] || { echo "windows-package.sh: no version in build/release/generated/model/Version.h" >&2; exit 1; }
mkdir -p out

# The registry file (CRLF lines, as the registry editor writes them). 32-bit plug-ins on
# 64-bit Windows read the 32-bit view of the machine's software key, so the x86 file
# writes both views.
write_reg() {
  local keys=('HKEY_LOCAL_MACHINE\Software\Tolvern Audio\Orvel')
  [ "$1" = x86 ] && keys+=('HKEY_LOCAL_MACHINE\Software\WOW6432Node\Tolvern Audio\Orvel')
  printf 'Windows Registry Editor Version 5.00\r\n'
  for key in "${keys[@]}"; do
    printf '\r\n[%s]\r\n"Manual"="C:\\\\Program Files\\\\Tolvern Audio\\\\Orvel\\\\manual.html"\r\n' "$key"
  done
}
for pair in "x86_64 x64" "i686 x86"; do
  read -r triple arch <<<"$pair"
  stage=$(mktemp -d)
  for name in Orvel OrvelS OrvelM; do
    "$triple-w64-mingw32-strip" --strip-unneeded -o "$stage/$name.dll" "build/win-$triple/plugins/$name.dll"
  done
  # The VST 3 bundle: Orvel.vst3/Contents/x86_64-win/Orvel.vst3 (x86-win for x86).
  vst3_arch=x86_64-win
  [ "$arch" = x86 ] && vst3_arch=x86-win
  mkdir -p "$stage/Orvel.vst3/Contents/$vst3_arch"
  "$triple-w64-mingw32-strip" --strip-unneeded -o "$stage/Orvel.vst3/Contents/$vst3_arch/Orvel.vst3" \
    "build/win-$triple/vst3/Orvel.vst3/Contents/$vst3_arch/Orvel.vst3"
  cp build/release/manual/manual.html "$stage/manual.html"
  write_reg "$arch" > "$stage/orvel-manual.reg"
  zip="out/Orvel-$version-windows-$arch.zip"
  rm -f "$zip"
  (cd "$stage" && zip -q -X -r "$OLDPWD/$zip" Orvel.dll OrvelS.dll OrvelM.dll Orvel.vst3 manual.html orvel-manual.reg)
  rm -rf "$stage"
  echo "$zip:"
  unzip -l "$zip" | sed -n '4,11p'
done
