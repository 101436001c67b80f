#!/usr/bin/env bash
# Installs the Debian packages that building and testing need (as root), only
# those that are missing. Other scripts call it first.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libx11-dev libxtst-dev libsndfile1-dev lsp-plugins-vst libstb-dev fonts-liberation2
  xvfb xauth x11-utils libxfixes-dev libxdamage-dev sox
  python3 librsvg2-bin fontconfig
  clang libclang-rt-14-dev clang-format
  lv2-dev liblilv-dev lilv-utils sordi ardour jalv jackd2
  juce-modules-source-data
)
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then
    echo "install-deps: run as root (or with sudo) to install: ${missing[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
