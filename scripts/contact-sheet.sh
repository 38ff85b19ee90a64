#!/usr/bin/env bash
# Renders every icon, a line in both typefaces and the controls in their looks and states into
# one PNG for a person to look at.
# Usage: scripts/contact-sheet.sh [output.png]   (default: build/contact-sheet.png)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(realpath -m "${1:-$root/build/contact-sheet.png}")"

"$root/scripts/build.sh" >/dev/null

run=()
if [ -z "${DISPLAY:-}" ]; then run=(xvfb-run -a); fi

KORVANTI_CONTACT_SHEET="$out" "${run[@]}" "$root/build/tests/KorvantiLookTests" \
    --gtest_filter='VLContactSheet.*' --gtest_brief=1
echo "$out"
