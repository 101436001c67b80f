#!/usr/bin/env bash
# The install step puts the plug-ins, the manual and the manual's setting in place.
set -euo pipefail
plugins=$1
script=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

HOME=/home/tester "$script" --from "$plugins" --prefix-root "$root" >/dev/null
for name in Orvel OrvelS OrvelM; do
  [ -x "$root/home/tester/.vst/Orvel/$name.so" ] || fail "$name.so not installed per user"
done
[ -f "$root/home/tester/.local/share/doc/orvel/manual.html" ] || fail "manual not installed"
conf="$root/etc/xdg/tolvern-audio/orvel.conf"
grep -qx '\[Software\\Tolvern Audio\\Orvel\]' "$conf" || fail "settings section missing"
grep -qx 'Manual=/home/tester/.local/share/doc/orvel/manual.html' "$conf" || fail "manual setting wrong: $(cat "$conf")"

"$script" --system --from "$plugins" --prefix-root "$root" >/dev/null
[ -x "$root/usr/local/lib/vst/Orvel/OrvelS.so" ] || fail "system install missing"
grep -qx 'Manual=/usr/local/share/doc/orvel/manual.html' "$conf" || fail "system manual setting wrong"

if "$script" --from "$root/nowhere" --prefix-root "$root" 2>/dev/null; then fail "missing plug-ins accepted"; fi
echo "install: 1 passed, 0 failed"
