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
echo "PASS"
