#!/usr/bin/env bash
# Renders the real editor in named states to PNG files for a person to look at, each at
# 1024 x 768 and collapsed at 820 x 615 ("<state>-<width>x<height>.png").
# Usage: scripts/screens.sh [folder] [state pattern]   (default: build/screens, every state)
# States are registered per area in tests/gui/screens/ (see tests/gui/support/VLScreens.h).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(realpath -m "${1:-$root/build/screens}")"
mkdir -p "$out"

"$root/scripts/build.sh" >/dev/null

# A display of its own: the pictures are made with real pointer clicks.
KORVANTI_SCREENS="$out" KORVANTI_SCREENS_FILTER="${2:-*}" "$root/tests/gui/support/with-own-display.sh" \
    "$root/build/tests/KorvantiGuiTests" \
    --gtest_filter='VLScreens.*' --gtest_brief=1
ls "$out"/*.png
