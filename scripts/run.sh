#!/usr/bin/env bash
# Installs what is missing, builds Release, puts the factory sounds in place (keeping any the
# user has) and starts the standalone application.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

"$root/scripts/deps.sh"
"$root/scripts/build.sh"
"$root/scripts/install.sh" --sounds-only --no-build
exec "$root/build/Korvanti_artefacts/Release/Standalone/Korvanti" "$@"
