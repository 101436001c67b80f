#!/usr/bin/env bash
# Installs the built plug-ins where Linux hosts look for them (VST 2 and the LV2
# bundle), orvel-host, the
# user's manual, and the setting that tells the editor's book icon where the
# manual is; or removes exactly what an install put in place.
#
#   scripts/install.sh                   per user: ~/.vst/Orvel, ~/.lv2/Orvel.lv2, ~/.local/bin/orvel-host,
#                                        ~/.local/share/doc/orvel, and Manual= in
#                                        $XDG_CONFIG_HOME/tolvern-audio/orvel.conf (~/.config/...)
#   scripts/install.sh --system          for everyone (as root): /usr/local/lib/vst/Orvel,
#                                        /usr/local/lib/lv2/Orvel.lv2,
#                                        /usr/local/bin/orvel-host, /usr/local/share/doc/orvel,
#                                        and Manual= in /etc/xdg/tolvern-audio/orvel.conf
#   scripts/install.sh --uninstall       removes what the install recorded (with --system:
#                                        the machine-wide install)
#   scripts/install.sh --from DIR        the plug-ins from DIR (default build/release/plugins),
#                                        orvel-host, manual/manual.html and lv2/Orvel.lv2 from DIR's parent
#   scripts/install.sh --prefix-root DIR everything under DIR (a staging root for packages)
#
# Relative paths are read from the folder the script is run in. What an install
# puts in place is recorded in orvel-installed.txt beside the manual.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
mode=user
action=install
root=""
built=""
usage() { sed -n '2,/^$/p' "$0" | sed -n '/^#/s/^# \{0,1\}//p'; }
die() { echo "install.sh: $*" >&2; exit 1; }
absolute() { case "$1" in /*) printf '%s' "$1" ;; *) printf '%s/%s' "$PWD" "$1" ;; esac; }

while [ $# -gt 0 ]; do
  case "$1" in
    --system) mode=system ;;
    --uninstall) action=uninstall ;;
    --prefix-root) root=$(absolute "${2:?--prefix-root needs a folder}"); shift ;;
    --from) built=$(absolute "${2:?--from needs a folder}"); shift ;;
    -h|--help) usage; exit 0 ;;
    *) echo "install.sh: unknown option $1 (install.sh --help)" >&2; exit 2 ;;
  esac
  shift
done
[ -n "$built" ] || built="$repo/build/release/plugins"
root=${root%/}

if [ "$mode" = system ]; then
  plugins=/usr/local/lib/vst/Orvel
  lv2=/usr/local/lib/lv2/Orvel.lv2
  bin=/usr/local/bin
  docs=/usr/local/share/doc/orvel
  settings=/etc/xdg/tolvern-audio/orvel.conf
else
  # Under sudo, HOME may be root's or the caller's: either way a per-user install
  # would leave root-owned files or settings no user can read.
  if [ "$(id -u)" -eq 0 ] && [ -n "${SUDO_USER:-}" ] && [ -z "$root" ]; then
    die "per-user install under sudo: run it without sudo for yourself, or with --system for everyone"
  fi
  [ -n "${HOME:-}" ] && [ "${HOME#/}" != "$HOME" ] || die "HOME is not set to a folder"
  config=${XDG_CONFIG_HOME:-}
  [ "${config#/}" != "$config" ] || config="$HOME/.config"  # a relative XDG_CONFIG_HOME does not count
  plugins="$HOME/.vst/Orvel"
  lv2="$HOME/.lv2/Orvel.lv2"
  bin="$HOME/.local/bin"
  docs="$HOME/.local/share/doc/orvel"
  settings="$config/tolvern-audio/orvel.conf"
fi
record="$root$docs/orvel-installed.txt"
before="$root$docs/orvel.conf.before"  # the settings file as the install found it
section='[Software\Tolvern Audio\Orvel]'

checksum() { sha256sum "$1" | cut -d' ' -f1; }
# The Manual= line of our section in a settings file, if any.
manual_line() {
  awk -v section="$section" '
    /^[ \t]*\[/ { inside = (tolower($0) == tolower(section)) }
    inside && tolower($0) ~ /^[ \t]*manual[ \t]*=/ { print; exit }
  ' "$1"
}

uninstall() {
  [ -f "$record" ] || die "no install recorded in $record"
  local kind path sum existed dirs=()
  while read -r kind path sum existed; do
    case "$kind" in
      file) rm -f "$root$path" ;;
      dir) dirs=("$root$path" "${dirs[@]}") ;;
      settings)
        if [ -f "$root$path" ] && [ "$(checksum "$root$path")" = "$sum" ]; then
          # Untouched since: back to what it was.
          if [ "$existed" = yes ]; then cat "$before" > "$root$path"; else rm -f "$root$path"; fi
        elif [ -f "$root$path" ]; then
          # Changed since: only the line the install wrote goes, or the one it replaced returns.
          local was=""
          [ "$existed" = yes ] && was=$(manual_line "$before")
          awk -v ours="Manual=$docs/manual.html" -v was="$was" \
            '$0 == ours { if (was != "") print was; next } { print }' "$root$path" > "$root$path.tmp"
          cat "$root$path.tmp" > "$root$path"
          rm -f "$root$path.tmp"
        fi ;;
    esac
  done < "$record"
  rm -f "$record" "$before"
  for d in "${dirs[@]}"; do rmdir "$d" 2>/dev/null || true; done
  echo "removed the install recorded in $docs"
}

if [ "$action" = uninstall ]; then
  uninstall
  exit 0
fi

for name in Orvel OrvelS OrvelM; do
  [ -f "$built/$name.so" ] || die "$built/$name.so is missing; run scripts/build.sh first"
done
host="$(dirname "$built")/orvel-host"
manual="$(dirname "$built")/manual/manual.html"  # the build writes it with the panels' pictures
[ -x "$host" ] || die "$host is missing; run scripts/build.sh first"
bundle="$(dirname "$built")/lv2/Orvel.lv2"
[ -f "$bundle/manifest.ttl" ] || die "$bundle is missing; run scripts/build.sh first"
[ -f "$manual" ] || die "$manual is missing; run scripts/build.sh first"

# A second install replaces the first.
[ -f "$record" ] && uninstall >/dev/null

# Folders the install makes, outermost first, so that an uninstall removes them again.
made=()
make_dir() {
  local missing=() d=$1
  while [ ! -d "$root$d" ]; do missing=("$d" "${missing[@]}"); d=$(dirname "$d"); done
  for d in "${missing[@]}"; do install -d "$root$d"; made+=("$d"); done
}
make_dir "$plugins"
make_dir "$lv2"
make_dir "$bin"
make_dir "$docs"
make_dir "$(dirname "$settings")"

files=()
for name in Orvel OrvelS OrvelM; do
  install -m 0755 "$built/$name.so" "$root$plugins/$name.so"
  files+=("$plugins/$name.so")
done
for f in "$bundle"/*; do
  name=$(basename "$f")
  case "$name" in *.so) mode=0755 ;; *) mode=0644 ;; esac
  install -m "$mode" "$f" "$root$lv2/$name"
  files+=("$lv2/$name")
done
install -m 0755 "$host" "$root$bin/orvel-host"
install -m 0644 "$manual" "$root$docs/manual.html"
files+=("$bin/orvel-host" "$docs/manual.html")

# The manual's place: the Manual= line of the section, replaced or added.
existed=no
if [ -f "$root$settings" ]; then
  existed=yes
  cp "$root$settings" "$before"
  awk -v section="$section" -v line="Manual=$docs/manual.html" '
    function flush() { if (inside && !written) { print line; written = 1 } }
    /^[ \t]*\[/ { flush(); inside = (tolower($0) == tolower(section)) }
    inside && tolower($0) ~ /^[ \t]*manual[ \t]*=/ { if (!written) { print line; written = 1 } next }
    { print }
    END { flush(); if (!written) { print ""; print section; print line } }
  ' "$before" > "$root$settings"
else
  printf '%s\nManual=%s\n' "$section" "$docs/manual.html" > "$root$settings"
fi
chmod 0644 "$root$settings"

{
  for d in "${made[@]}"; do echo "dir $d"; done
  for f in "${files[@]}"; do echo "file $f"; done
  echo "settings $settings $(checksum "$root$settings") $existed"
} > "$record"

echo "plug-ins:   $root$plugins"
echo "LV2:        $root$lv2"
echo "orvel-host: $root$bin/orvel-host"
echo "manual:     $root$docs/manual.html"
echo "settings:   $root$settings"
if [ "$mode" = user ] && [ -z "$root" ]; then
  case ":$PATH:" in *":$bin:"*) ;; *) echo "note: $bin is not on your PATH" ;; esac
fi
