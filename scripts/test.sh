#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless (Xvfb, dummy audio).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
cd "${BUILD_DIR:-$root/build}"
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" \
  ctest --output-on-failure -j "$(nproc)" "$@"
