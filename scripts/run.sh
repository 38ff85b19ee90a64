#!/usr/bin/env bash
# Installs what is missing, builds Release and starts the standalone application.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

"$root/scripts/deps.sh"
"$root/scripts/build.sh"
exec "$root/build/Korvanti_artefacts/Release/Standalone/Korvanti" "$@"
