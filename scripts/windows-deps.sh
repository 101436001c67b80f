#!/usr/bin/env bash
# Installs what the Windows cross builds and their Wine tests need (as root):
# mingw-w64 (posix thread model), GoogleTest's sources, 64-bit Wine and, through
# Debian's multiarch, 32-bit Wine for the x86 DLLs.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! dpkg-query -W -f='${Status}' wine32:i386 2>/dev/null | grep -q "install ok installed" &&
   ! dpkg --print-foreign-architectures | grep -qx i386; then
  [ "$(id -u)" -eq 0 ] || { echo "windows-deps: run as root to add the i386 architecture" >&2; exit 1; }
  dpkg --add-architecture i386
fi
scripts/install-deps.sh g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix googletest \
  wine wine64 wine32:i386 zip
