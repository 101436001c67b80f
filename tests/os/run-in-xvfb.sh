#!/bin/sh
# Runs a command inside a private Xvfb. The server picks a free display number
# itself (-displayfd), so runs started at the same moment never share a server;
# -noreset keeps it from resetting (and refusing connections) whenever its last
# client leaves, which happens between tests.
# Usage: run-in-xvfb.sh command [argument ...]
set -eu
folder=$(mktemp -d)
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$folder"' EXIT INT TERM
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -noreset 3>"$folder/display" 2>"$folder/log" &
server=$!
tries=0
while [ ! -s "$folder/display" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 200 ] || ! kill -0 "$server" 2>/dev/null; then
        echo "run-in-xvfb: Xvfb did not start" >&2
        cat "$folder/log" >&2
        exit 1
    fi
    sleep 0.05
done
DISPLAY=:$(head -n 1 "$folder/display")
export DISPLAY
"$@"
