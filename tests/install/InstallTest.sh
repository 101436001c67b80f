#!/usr/bin/env bash
# Install and uninstall, per user into a scratch home and for everyone into a
# staging root: the files land where hosts, the shell and the editor look, the
# manual's place is recorded where the editor reads it, and an uninstall leaves
# everything as it was.
set -euo pipefail
plugins=$1
script=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
# Every path with its size, mode and content checksum.
snapshot() { (cd "$1" && find . -printf '%p %s %m\n' | sort && find . -type f -exec sha256sum {} + | sort); }
passed=0

# Per user, with a settings file of the user's own already there: it keeps its content.
home="$scratch/home"
mkdir -p "$home/.config/tolvern-audio" "$home/work"
printf '[Display]\nScale=150\n' > "$home/.config/tolvern-audio/orvel.conf"
was=$(snapshot "$home")
# Relative paths are the caller's: --from is read from the folder the script runs in.
ln -s "$(dirname "$plugins")" "$home/work/build"
(cd "$home/work" && env -u XDG_CONFIG_HOME HOME="$home" "$script" --from build/plugins >/dev/null)
for name in Orvel OrvelS OrvelM; do
  [ -x "$home/.vst/Orvel/$name.so" ] || fail "$name.so not installed per user"
done
[ -f "$home/.lv2/Orvel.lv2/manifest.ttl" ] && [ -x "$home/.lv2/Orvel.lv2/orvel-lv2.so" ] ||
  fail "LV2 bundle not installed per user"
[ "$(ls "$home/.lv2/Orvel.lv2")" = "$(ls "$(dirname "$plugins")/lv2/Orvel.lv2")" ] || fail "LV2 bundle incomplete"
[ -x "$home/.vst3/Orvel.vst3/Contents/x86_64-linux/Orvel.so" ] || fail "VST 3 bundle not installed per user"
[ -f "$home/.local/share/doc/orvel/manual.html" ] || fail "manual not installed"
# The manual is the built one: the panels' pictures inside it, none left to fetch from elsewhere.
[ "$(grep -c 'src="data:image/png;base64,' "$home/.local/share/doc/orvel/manual.html")" -ge 4 ] ||
  fail "the installed manual holds no pictures of the panels"
! grep -q 'src="pictures/' "$home/.local/share/doc/orvel/manual.html" || fail "the manual refers to picture files"
# orvel-host and the manual carry the project's version (project() in CMakeLists.txt).
version=$(sed -n 's/^project(Orvel VERSION \([0-9.]*\) .*/\1/p' "$(dirname "$script")/../CMakeLists.txt")
IFS=. read -r major minor _ <<<"$version"
"$home/.local/bin/orvel-host" --version | grep -q "^orvel-host $version " ||
  fail "orvel-host not installed or not at version $version: $("$home/.local/bin/orvel-host" --version)"
grep -q "Version $major\.$(printf %02d "$minor")<" "$home/.local/share/doc/orvel/manual.html" ||
  fail "the manual does not show version $major.$minor"
conf="$home/.config/tolvern-audio/orvel.conf"
grep -qx 'Scale=150' "$conf" || fail "the user's own setting was lost: $(cat "$conf")"
grep -qx '\[Software\\Tolvern Audio\\Orvel\]' "$conf" || fail "settings section missing"
grep -qx "Manual=$home/.local/share/doc/orvel/manual.html" "$conf" || fail "manual setting wrong: $(cat "$conf")"
[ ! -e "$scratch/etc" ] || fail "a per-user install wrote outside the home"
rm "$home/work/build"
# A second install replaces the first; one uninstall then restores the home.
env -u XDG_CONFIG_HOME HOME="$home" "$script" --from "$plugins" >/dev/null
[ "$(grep -c '^Manual=' "$conf")" = 1 ] || fail "a second install doubled the setting: $(cat "$conf")"
env -u XDG_CONFIG_HOME HOME="$home" "$script" --uninstall >/dev/null
[ "$(snapshot "$home")" = "$was" ] || fail "per-user uninstall left the home changed: $(cd "$home" && find . | sort)"
passed=$((passed + 1))

# Per user into an empty home, settings under XDG_CONFIG_HOME: uninstall leaves it empty.
home="$scratch/empty"
mkdir -p "$home"
XDG_CONFIG_HOME="$home/cfg" HOME="$home" "$script" --from "$plugins" >/dev/null
grep -qx "Manual=$home/.local/share/doc/orvel/manual.html" "$home/cfg/tolvern-audio/orvel.conf" ||
  fail "XDG_CONFIG_HOME not followed"
XDG_CONFIG_HOME="$home/cfg" HOME="$home" "$script" --uninstall >/dev/null
[ -z "$(ls -A "$home")" ] || fail "uninstall left: $(cd "$home" && find . | sort)"
passed=$((passed + 1))

# For everyone, into a staging root: nothing under a home; uninstall empties the root.
stage="$scratch/stage"
mkdir -p "$stage"
HOME=/root "$script" --system --from "$plugins" --prefix-root "$stage" >/dev/null
[ -x "$stage/usr/local/lib/vst/Orvel/OrvelS.so" ] || fail "system plug-ins missing"
[ -x "$stage/usr/local/bin/orvel-host" ] || fail "system orvel-host missing"
[ -f "$stage/usr/local/lib/lv2/Orvel.lv2/OrvelS.ttl" ] || fail "system LV2 bundle missing"
[ -x "$stage/usr/local/lib/vst3/Orvel.vst3/Contents/x86_64-linux/Orvel.so" ] || fail "system VST 3 bundle missing"
grep -qx 'Manual=/usr/local/share/doc/orvel/manual.html' "$stage/etc/xdg/tolvern-audio/orvel.conf" ||
  fail "system manual setting wrong"
[ ! -e "$stage/root" ] && [ ! -e "$stage/home" ] || fail "a system install wrote under a home"
HOME=/root "$script" --system --uninstall --prefix-root "$stage" >/dev/null
[ -z "$(ls -A "$stage")" ] || fail "system uninstall left: $(cd "$stage" && find . | sort)"
passed=$((passed + 1))

# The cases below need no real plug-ins: a small build folder of the same shape.
fake="$scratch/fake/plugins"
mkdir -p "$fake" "$scratch/fake/lv2/Orvel.lv2" "$scratch/fake/manual"
for name in Orvel OrvelS OrvelM; do echo "$name" > "$fake/$name.so"; done
printf '#!/bin/sh\necho orvel-host\n' > "$scratch/fake/orvel-host"
chmod +x "$scratch/fake/orvel-host"
echo manifest > "$scratch/fake/lv2/Orvel.lv2/manifest.ttl"
echo library > "$scratch/fake/lv2/Orvel.lv2/orvel-lv2.so"
mkdir -p "$scratch/fake/vst3/Orvel.vst3/Contents/x86_64-linux"
echo module > "$scratch/fake/vst3/Orvel.vst3/Contents/x86_64-linux/Orvel.so"
echo '<html>' > "$scratch/fake/manual/manual.html"
plugins=$fake

# Hostile places, each in a folder of its own beside a file of the user's that
# shares the place's beginning ("my" beside "my home"): install twice, uninstall,
# and everything is as it was; the Manual= line names the manual's real path.
# Columns: what | HOME | XDG_CONFIG_HOME (empty: none) | the user's file beside.
user_run() {  # HOME CONFIG ARGS...
  local home=$1 config=$2
  shift 2
  if [ -n "$config" ]; then
    XDG_CONFIG_HOME="$config" HOME="$home" "$script" "$@"
  else
    env -u XDG_CONFIG_HOME HOME="$home" "$script" "$@"
  fi
}
hostile=(
  "HOME with a space|my home||my"
  "XDG_CONFIG_HOME with a newline|home|cfg"$'\n'"x|cfg"
  "XDG_CONFIG_HOME with a space|home|my config|my"
  "HOME with a backslash, quotes and shell words|a\\tb 'q' \"\$(touch bad)\" *||a\\tb"
)
for row in "${hostile[@]}"; do
  IFS='|' read -r -d '' what home config beside <<<"$row" || true
  beside=${beside%$'\n'}
  base="$scratch/hostile$passed"
  mkdir -p "$base/$home"
  home="$base/$home"
  [ -z "$config" ] || config="$base/$config"
  echo precious > "$base/$beside"
  mkdir -p "${config:-$home/.config}/tolvern-audio"
  printf '[Display]\nScale=150\n' > "${config:-$home/.config}/tolvern-audio/orvel.conf"
  was=$(snapshot "$base")
  user_run "$home" "$config" --from "$plugins" >/dev/null || fail "$what: install failed"
  grep -qxF "Manual=$home/.local/share/doc/orvel/manual.html" "${config:-$home/.config}/tolvern-audio/orvel.conf" ||
    fail "$what: manual setting wrong: $(cat "${config:-$home/.config}/tolvern-audio/orvel.conf")"
  [ -x "$home/.local/bin/orvel-host" ] || fail "$what: orvel-host not installed"
  user_run "$home" "$config" --from "$plugins" >/dev/null 2>&1 || fail "$what: second install failed"
  user_run "$home" "$config" --uninstall >/dev/null || fail "$what: uninstall failed"
  [ "$(snapshot "$base")" = "$was" ] || fail "$what: not as it was: $(cd "$base" && find . | sort)"
  [ ! -e bad ] && [ ! -e "$home/bad" ] || fail "$what: a path was run as a command"
  passed=$((passed + 1))
done

# A HOME whose manual folder has a line end cannot be named in the settings file:
# refused, nothing changed.
base="$scratch/newline"
mkdir -p "$base/my"$'\n'"home"
was=$(snapshot "$base")
if user_run "$base/my"$'\n'"home" "" --from "$plugins" >/dev/null 2>&1; then fail "a HOME with a line end accepted"; fi
[ "$(snapshot "$base")" = "$was" ] || fail "a refused install changed the home"
passed=$((passed + 1))

# Files of the user's at the install's places: kept and named, never replaced or removed.
home="$scratch/mine"
mkdir -p "$home/.local/bin" "$home/.vst/Orvel"
echo "my own host" > "$home/.local/bin/orvel-host"
echo "my own build" > "$home/.vst/Orvel/Orvel.so"
out=$(env -u XDG_CONFIG_HOME HOME="$home" "$script" --from "$plugins")
for f in .local/bin/orvel-host .vst/Orvel/Orvel.so; do
  grep -qF "kept $home/$f" <<<"$out" || fail "install did not say it kept $f: $out"
done
[ "$(cat "$home/.local/bin/orvel-host")" = "my own host" ] || fail "a hand-installed orvel-host was replaced"
[ "$(cat "$home/.vst/Orvel/Orvel.so")" = "my own build" ] || fail "a hand-installed Orvel.so was replaced"
# A file changed after the install stays through uninstall and reinstall.
echo "tuned" >> "$home/.vst/Orvel/OrvelS.so"
changed=$(sha256sum < "$home/.vst/Orvel/OrvelS.so")
out=$(env -u XDG_CONFIG_HOME HOME="$home" "$script" --from "$plugins" 2>&1)
grep -qF "kept $home/.vst/Orvel/OrvelS.so: changed since the install" <<<"$out" ||
  fail "a second install did not say it kept the changed file: $out"
env -u XDG_CONFIG_HOME HOME="$home" "$script" --uninstall >/dev/null
[ "$(sha256sum < "$home/.vst/Orvel/OrvelS.so")" = "$changed" ] || fail "a changed file was removed or replaced"
[ "$(cat "$home/.local/bin/orvel-host")" = "my own host" ] || fail "uninstall removed a hand-installed orvel-host"
[ "$(cat "$home/.vst/Orvel/Orvel.so")" = "my own build" ] || fail "uninstall removed a hand-installed Orvel.so"
[ ! -e "$home/.vst/Orvel/OrvelM.so" ] && [ ! -e "$home/.lv2" ] || fail "uninstall left the install's own files"
passed=$((passed + 1))

# What is no file where a file goes: refused before anything changes.
for place in .local/bin/orvel-host .vst/Orvel/OrvelM.so .vst3/Orvel.vst3/Contents/x86_64-linux/Orvel.so \
  .config/tolvern-audio/orvel.conf; do
  for kind in folder fifo; do
    [ "$kind" = fifo ] && [ "$place" != .config/tolvern-audio/orvel.conf ] && continue
    home="$scratch/blocked-$kind-${place//\//-}"
    mkdir -p "$home/$(dirname "$place")"
    if [ "$kind" = folder ]; then mkdir "$home/$place" && touch "$home/$place/inside"; else mkfifo "$home/$place"; fi
    was=$(snapshot "$home")
    if timeout 60 env -u XDG_CONFIG_HOME HOME="$home" "$script" --from "$plugins" >/dev/null 2>&1; then
      fail "a $kind at $place accepted"
    fi
    [ "$(snapshot "$home")" = "$was" ] || fail "a refused install ($kind at $place) changed the home"
  done
done
passed=$((passed + 1))

# The manual's section is found as the editor's reader finds it (letter case, a
# leading backslash, spaces, CR LF, a byte order mark), and its Manual= line replaced
# in place or added; uninstall gives the file back byte for byte.
# Columns: the file before, the file after the install (M: the manual's line).
settings_cases=(
  $'[\\software\\tolvern audio\\ORVEL]\r\nManual=/old.html\r\nX=1\r\n'
  $'[\\software\\tolvern audio\\ORVEL]\r\nM\r\nX=1\r\n'
  $'\xef\xbb\xbf[Software\\Tolvern Audio\\Orvel]\nA=1\n'
  $'\xef\xbb\xbf[Software\\Tolvern Audio\\Orvel]\nA=1\nM\n'
  $'# mine\n[ \\Software\\Tolvern Audio\\Orvel ]\n  manual = /old\n'
  $'# mine\n[ \\Software\\Tolvern Audio\\Orvel ]\nM\n'
  $'[Editor]\r\nScale=150'
  $'[Editor]\r\nScale=150\r\n\r\n[Software\\Tolvern Audio\\Orvel]\r\nM\r\n'
  $'[Software\\Tolvern Audio\\Orvel]\nA=1\n[Editor]\n[software\\tolvern audio\\orvel]\nManual=/second\n'
  $'[Software\\Tolvern Audio\\Orvel]\nA=1\n[Editor]\n[software\\tolvern audio\\orvel]\nM\n'
)
home="$scratch/sections"
conf="$home/.config/tolvern-audio/orvel.conf"
mkdir -p "$(dirname "$conf")"
line="Manual=$home/.local/share/doc/orvel/manual.html"
for ((i = 0; i < ${#settings_cases[@]}; i += 2)); do
  before=${settings_cases[i]} after=${settings_cases[i + 1]//M/$line}  # (no other capital M in them)
  printf '%s' "$before" > "$conf"
  env -u XDG_CONFIG_HOME HOME="$home" "$script" --from "$plugins" >/dev/null
  [ "$(od -c "$conf")" = "$(printf '%s' "$after" | od -c)" ] ||
    fail "settings case $((i / 2)): after the install $(od -c "$conf")"
  env -u XDG_CONFIG_HOME HOME="$home" "$script" --uninstall >/dev/null
  [ "$(od -c "$conf")" = "$(printf '%s' "$before" | od -c)" ] ||
    fail "settings case $((i / 2)): after the uninstall $(od -c "$conf")"
done
# Changed by the user since: only the line the install wrote goes, the old one returns.
printf '[software\\tolvern audio\\orvel]\r\nManual=/old.html\r\n' > "$conf"
env -u XDG_CONFIG_HOME HOME="$home" "$script" --from "$plugins" >/dev/null
printf 'Other=1\r\n' >> "$conf"
env -u XDG_CONFIG_HOME HOME="$home" "$script" --uninstall >/dev/null
[ "$(od -c "$conf")" = "$(printf '[software\\tolvern audio\\orvel]\r\nManual=/old.html\r\nOther=1\r\n' | od -c)" ] ||
  fail "uninstall after a change: $(od -c "$conf")"
passed=$((passed + 1))

# A staging root that does not exist is made; the PATH note shows when it is true only.
timeout 60 env HOME=/root "$script" --system --from "$plugins" --prefix-root "$scratch/new/stage" >/dev/null ||
  fail "--prefix-root with a missing folder did not end well"
[ -x "$scratch/new/stage/usr/local/bin/orvel-host" ] || fail "nothing installed under a new staging root"
HOME=/root "$script" --system --uninstall --prefix-root "$scratch/new/stage" >/dev/null
home="$scratch/path"
mkdir -p "$home"
out=$(env -u XDG_CONFIG_HOME HOME="$home" PATH=/usr/bin:/bin "$script" --from "$plugins")
grep -qxF "note: $home/.local/bin is not on your PATH" <<<"$out" || fail "no PATH note: $out"
env -u XDG_CONFIG_HOME HOME="$home" "$script" --uninstall >/dev/null
out=$(env -u XDG_CONFIG_HOME HOME="$home" PATH="/usr/bin:$home/.local/bin:/bin" "$script" --from "$plugins")
! grep -q 'not on your PATH' <<<"$out" || fail "a PATH note although it is on PATH"
passed=$((passed + 1))

# Refusals: missing plug-ins, nothing to uninstall.
if HOME="$scratch/empty" "$script" --from "$scratch/nowhere" 2>/dev/null; then fail "missing plug-ins accepted"; fi
if HOME="$scratch/empty" "$script" --uninstall 2>/dev/null; then fail "uninstall without an install accepted"; fi
"$script" --help | grep -q -- '--uninstall' || fail "help incomplete"
if "$script" --help | grep -q 'set -e'; then fail "help shows the script's code"; fi
passed=$((passed + 1))
echo "install: $passed passed, 0 failed"
