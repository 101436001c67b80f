#!/usr/bin/env bash
# jalv.gtk3 (a GTK 3 host that passes no ui:scaleFactor) shows the OrvelS editor
# at 1290 x 956 in a 1290 x 956 area, and its window no larger than that and its
# menu bar: with GDK_SCALE=2 (GTK doubles every size the UI asks for) and with
# Scale=200 stored. Runs inside a private Xvfb (run-in-xvfb.sh) with a JACK
# server of its own on the dummy backend.
# Usage: JalvScaleTest.sh BUNDLE_DIR SANITIZED(0|1)
set -uo pipefail
bundle=$(cd "$1" && pwd)
if [ "${2:-0}" = 1 ]; then
  echo "jalv test skipped: jalv is not built with the sanitizers, so it cannot load this build's plug-ins"
  exit 77
fi
for tool in jalv.gtk3 jackd xwininfo; do
  if ! command -v "$tool" >/dev/null; then
    echo "jalv test skipped: $tool is not installed (scripts/install-deps.sh installs it)"
    exit 77
  fi
done
scratch=$(mktemp -d)
jack=
cleanup() {
  [ -n "$jack" ] && kill "$jack" 2>/dev/null && wait "$jack" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
export JACK_DEFAULT_SERVER=orvel-jalv-test-$$ HOME=$scratch LV2_PATH=$(dirname "$bundle")
jackd --no-realtime -d dummy -r 48000 -p 512 >"$scratch/jack.log" 2>&1 &
jack=$!

# Prints "WIDTHxHEIGHT" of the host's top-level window and of the editor's, once both stand still.
sizes() {
  local tree last= now
  for try in $(seq 1 60); do
    sleep 0.25
    tree=$(xwininfo -root -tree)
    top=$(echo "$tree" | awk '/"OrvelS": \("jalv.gtk3"/ { print $(NF-1) }' | sed 's/+.*//' | head -1)
    # The editor: the innermost window of the host's frame, named by nobody, at the panel's sizes.
    editor=$(echo "$tree" | awk '/\(has no name\)/ && $(NF-1) ~ /^(645x478|1290x956|968x717)/ { print $(NF-1) }' | sed 's/+.*//' | head -1)
    now="$top $editor"
    [ -n "$top" ] && [ -n "$editor" ] && [ "$now" = "$last" ] && { echo "$now"; return; }
    last=$now
  done
  echo "$last"
}

failed=0
check() {  # WHAT GDK_SCALE STORED_SCALE
  local what=$1 gdk=$2 stored=$3
  rm -rf "$scratch/config"
  mkdir -p "$scratch/config/tolvern-audio"
  [ -n "$stored" ] && printf '[Editor]\nScale=%s\n' "$stored" >"$scratch/config/tolvern-audio/orvel.conf"
  XDG_CONFIG_HOME=$scratch/config GDK_SCALE=$gdk timeout 30 jalv.gtk3 https://tolvern.audio/lv2/OrvelS \
    >"$scratch/jalv.log" 2>&1 </dev/null &
  local jalv=$!
  read -r top editor <<<"$(sizes)"
  kill "$jalv" 2>/dev/null
  wait "$jalv" 2>/dev/null
  local width=${top%x*} height=${top#*x}
  # The menu bar takes at most 30 pixels at scale 1, 60 at scale 2.
  if [ "$editor" != 1290x956 ] || [ "$width" != 1290 ] || [ "$height" -lt 956 ] || [ "$height" -gt 1016 ]; then
    echo "FAIL: $what: the editor is ${editor:-missing}, the host's window ${top:-missing}; wanted 1290x956 in a 1290 wide window"
    tail -5 "$scratch/jalv.log"
    failed=1
  else
    echo "ok: $what: the editor 1290x956, the host's window $top"
  fi
}

sleep 1
check "GDK_SCALE=2" 2 ""
check "Scale=200 stored" 1 200
check "GDK_SCALE=2 and Scale=200 stored" 2 200
exit $failed
