#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through ctest (under a virtual display,
# with HOME pointed at a fresh temporary folder so nothing touches the real home folder).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

"$root/scripts/deps.sh"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
"$root/scripts/build.sh"

test_home="$(mktemp -d /tmp/korvanti-home-XXXXXX)"
trap 'rm -rf "$test_home"' EXIT

cd "$root/build"
# -noreset: between two test cases the server can have no client; a reset then would cut off
# the next one's connection (SIGPIPE).
HOME="$test_home" xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
    ctest --output-on-failure -j "$(nproc 2>/dev/null || echo 2)" --timeout 300
