#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game in the run-time tree.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
build_dir="${BUILD_DIR:-$root/build}"
cd "$build_dir/run"
exec "$build_dir/game/Brantovel" "$@"
