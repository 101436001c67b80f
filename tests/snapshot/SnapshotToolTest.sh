#!/usr/bin/env bash
# orvel-snapshot-<build> as a user runs it: the usage text, wrong command lines
# refused with exit code 2 and nothing written, a program by index or name and
# parameters in orvel-host's NAME=VALUE syntax.
set -euo pipefail
tool=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
fail() { echo "FAIL: $*"; exit 1; }
expect_exit() {  # CODE ARGS...: runs the tool, which must end with CODE
  local want=$1 got=0
  shift
  "$tool" "$@" >out.txt 2>err.txt || got=$?
  [ "$got" -eq "$want" ] || fail "$* ended with $got, not $want: $(cat err.txt)"
}

expect_exit 0 --help
grep -q '^usage: .*OUT.png' out.txt || fail "--help gives no usage line: $(cat out.txt)"
[ -z "$(ls -A | grep -v -e out.txt -e err.txt)" ] || fail "--help wrote a file: $(ls)"

for args in "--bogus a.png" "a.png --scale" "a.png 1 2" "" "a.png 1 --program 2" "a.png --set" \
  "a.png --zoom 5:100" "a.png --zoom 1000" "a.png --zoom 900:800" "a.png --zoom 1000:1001"; do
  # shellcheck disable=SC2086
  expect_exit 2 $args
  grep -q '^usage: ' err.txt || fail "'$args': no usage after the error"
  [ ! -e a.png ] || fail "'$args' wrote a picture"
done

# A size that is not one of the three is refused, naming those that work.
expect_exit 2 a.png --scale 125
grep -q '100, 150 and 200' err.txt || fail "--scale 125 does not name the sizes: $(cat err.txt)"
[ ! -e a.png ] || fail "--scale 125 wrote a picture"

# Errors in values are orvel-host's: exit 5 with its message.
expect_exit 5 a.png --set LowSlope=18dB/Oct
grep -q '24dB/Oct' err.txt || fail "a value between steps does not list the steps: $(cat err.txt)"
expect_exit 5 a.png --program "No Such Program"
[ ! -e a.png ] || fail "a refused setting wrote a picture"

# A program by position and by --program give one picture; --set and --zoom change it.
expect_exit 0 by-position.png 1
expect_exit 0 by-option.png --program 1
cmp -s by-position.png by-option.png || fail "PROGRAM and --program PROGRAM differ"
expect_exit 0 set.png --program 1 --set On3=on --set LowSlope=24dB/Oct
cmp -s by-position.png set.png && fail "--set left the picture as it was"
expect_exit 0 zoomed.png --program 1 --zoom 100:1000
cmp -s by-position.png zoomed.png && fail "--zoom left the picture as it was"
# --scale gives the panel of 645 x 478 at that size (halves rounded up), drawn anew.
size() { python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print(*struct.unpack(">II", d[16:24]))' "$1"; }
expect_exit 0 plain.png --program 1 --scale 100
cmp -s by-position.png plain.png || fail "--scale 100 differs from the default picture"
for percent in 150 200; do
  expect_exit 0 "at$percent.png" --program 1 --scale "$percent"
  want="$(((645 * percent + 50) / 100)) $(((478 * percent + 50) / 100))"
  [ "$(size "at$percent.png")" = "$want" ] || fail "--scale $percent gives $(size "at$percent.png"), not $want"
done
echo "PASS"
