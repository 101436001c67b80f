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
[ -f "$home/.local/share/doc/orvel/manual.html" ] || fail "manual not installed"
# The manual is the built one: the panels' pictures inside it, none left to fetch from elsewhere.
[ "$(grep -c 'src="data:image/png;base64,' "$home/.local/share/doc/orvel/manual.html")" -ge 4 ] ||
  fail "the installed manual holds no pictures of the panels"
! grep -q 'src="pictures/' "$home/.local/share/doc/orvel/manual.html" || fail "the manual refers to picture files"
"$home/.local/bin/orvel-host" --version | grep -q '^orvel-host ' || fail "orvel-host not installed"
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
grep -qx 'Manual=/usr/local/share/doc/orvel/manual.html' "$stage/etc/xdg/tolvern-audio/orvel.conf" ||
  fail "system manual setting wrong"
[ ! -e "$stage/root" ] && [ ! -e "$stage/home" ] || fail "a system install wrote under a home"
HOME=/root "$script" --system --uninstall --prefix-root "$stage" >/dev/null
[ -z "$(ls -A "$stage")" ] || fail "system uninstall left: $(cd "$stage" && find . | sort)"
passed=$((passed + 1))

# Refusals: missing plug-ins, nothing to uninstall.
if HOME="$scratch/empty" "$script" --from "$scratch/nowhere" 2>/dev/null; then fail "missing plug-ins accepted"; fi
if HOME="$scratch/empty" "$script" --uninstall 2>/dev/null; then fail "uninstall without an install accepted"; fi
"$script" --help | grep -q -- '--uninstall' || fail "help incomplete"
if "$script" --help | grep -q 'set -e'; then fail "help shows the script's code"; fi
passed=$((passed + 1))
echo "install: $passed passed, 0 failed"
