#!/usr/bin/env bash
# Installs what the Windows cross builds and their Wine tests need (as root):
# mingw-w64 (posix thread model), GoogleTest's sources, 64-bit Wine and, where
# this machine runs 32-bit programs, 32-bit Wine through Debian's multiarch
# for the x86 DLLs. Where it cannot, wine32:i386 is not installed: it would
# make the `wine` command pick a loader the kernel cannot run.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
source scripts/wine-env.sh
packages=(g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix googletest wine wine64 zip)
if [ "$ORVEL_X86_RUNS" = 1 ]; then
  if ! dpkg-query -W -f='${Status}' wine32:i386 2>/dev/null | grep -q "install ok installed" &&
     ! dpkg --print-foreign-architectures | grep -qx i386; then
    [ "$(id -u)" -eq 0 ] || { echo "windows-deps: run as root to add the i386 architecture" >&2; exit 1; }
    dpkg --add-architecture i386
  fi
  packages+=(wine32:i386)
fi
scripts/install-deps.sh "${packages[@]}"
