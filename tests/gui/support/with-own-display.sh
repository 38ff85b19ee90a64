#!/usr/bin/env bash
# Runs a command on a virtual X server of its own (Xvfb, 1280 x 1024), so a GUI test that moves
# the real pointer never meets another test's windows or pointer, and never the user's.
# Usage: with-own-display.sh command [args...]
set -euo pipefail

fifo="$(mktemp -u /tmp/korvanti-display-XXXXXX)"
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -f "$fifo"' EXIT

read -r display <"$fifo" || true
if [ -z "${display:-}" ]; then
    echo "with-own-display.sh: Xvfb did not start" >&2
    exit 1
fi

DISPLAY=":$display" "$@"
