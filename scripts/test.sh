#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless (Xvfb, dummy audio): first in the
# Release build, then in the sanitizer build (AddressSanitizer + UndefinedBehaviorSanitizer, its own
# folder). Fails when either run fails; extra arguments go to both ctest runs.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
release_dir="${BUILD_DIR:-$root/build}"
sanitize_dir="${SANITIZE_BUILD_DIR:-$root/build-sanitize}"

run_tests() {
  local dir="$1"; shift
  (cd "$dir" && SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" \
    ctest --output-on-failure -j "$(nproc)" "$@")
}

start=$SECONDS
"$root/scripts/setup.sh"
release_rc=0
run_tests "$release_dir" "$@" || release_rc=$?
echo "test: Release build and tests took $((SECONDS - start)) s (ctest exit $release_rc)"

# Debug for the assertions, at -O1 so that every test runs in a fraction of the -O0 time; the
# benchmarks are left out, they never run as tests.
start=$SECONDS
BUILD_DIR="$sanitize_dir" BUILD_TYPE=Debug CMAKE_ARGS="" "$root/scripts/setup.sh" \
  -DOSTRAVEL_SANITIZE=ON "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g" "-DCMAKE_C_FLAGS_DEBUG=-O1 -g" \
  -DOSTRAVEL_BENCHMARKS=OFF
sanitize_rc=0
run_tests "$sanitize_dir" "$@" || sanitize_rc=$?
echo "test: sanitizer build and tests took $((SECONDS - start)) s (ctest exit $sanitize_rc)"

if [ "$release_rc" -ne 0 ] || [ "$sanitize_rc" -ne 0 ]; then
  echo "test: FAILED (Release ctest exit $release_rc, sanitizer ctest exit $sanitize_rc)" >&2
  exit 1
fi
