#!/usr/bin/env bash
# Installs the built plug-ins where Linux hosts look for them, the user's
# manual, and the machine setting that tells the editor's book icon where the
# manual is.
#
#   scripts/install.sh            per user: ~/.vst/Orvel and ~/.local/share/doc/orvel
#   scripts/install.sh --system   for everyone (as root): /usr/local/lib/vst/Orvel and
#                                 /usr/local/share/doc/orvel
#   scripts/install.sh --prefix-root DIR   install under DIR (a staging root for packages)
#   scripts/install.sh --from DIR          take the plug-ins from DIR (default build/release/plugins)
#
# The manual's place is written to /etc/xdg/tolvern-audio/orvel.conf (machine-wide;
# needs root), which the plug-ins read when the book icon is clicked.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=user
root=""
built=build/release/plugins
while [ $# -gt 0 ]; do
  case "$1" in
    --system) mode=system ;;
    --prefix-root) root=${2:?--prefix-root needs a folder}; shift ;;
    --from) built=${2:?--from needs a folder}; shift ;;
    -h|--help) sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "install.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done

for name in Orvel OrvelS OrvelM; do
  [ -f "$built/$name.so" ] || { echo "install.sh: $built/$name.so is missing; run scripts/build.sh first" >&2; exit 1; }
done

if [ "$mode" = system ]; then
  plugins="$root/usr/local/lib/vst/Orvel"
  docs="$root/usr/local/share/doc/orvel"
else
  plugins="$root$HOME/.vst/Orvel"
  docs="$root$HOME/.local/share/doc/orvel"
fi
settings="$root/etc/xdg/tolvern-audio/orvel.conf"

install -d "$plugins" "$docs"
install -m 0755 "$built"/Orvel.so "$built"/OrvelS.so "$built"/OrvelM.so "$plugins/"
install -m 0644 docs/manual.html "$docs/manual.html"
echo "plug-ins: $plugins"
echo "manual:   $docs/manual.html"

if [ -n "$root" ] || [ "$(id -u)" -eq 0 ]; then
  install -d "$(dirname "$settings")"
  printf '[Software\\Tolvern Audio\\Orvel]\nManual=%s\n' "${docs#"$root"}/manual.html" > "$settings"
  chmod 0644 "$settings"
  echo "settings: $settings"
else
  echo "settings: not written (needs root): run it again with sudo so that the book icon finds the manual"
fi
