#!/usr/bin/env bash
# Soak run (by hand, not in CI): the sanitizer build plays a scripted four-player match with ghosts
# for SOAK_SECONDS (default 600) and reports the sanitizer findings, the resident memory after the
# first minute and at the end, and the frames played. Builds the sanitizer build first unless
# SOAK_NO_BUILD=1. The full output is kept in $SANITIZE_BUILD_DIR/soak.log.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${SANITIZE_BUILD_DIR:-$root/build-sanitize}"
seconds="${SOAK_SECONDS:-600}"

if [ "${SOAK_NO_BUILD:-0}" != 1 ]; then
  BUILD_DIR="$build_dir" BUILD_TYPE=Debug CMAKE_ARGS="" "$root/scripts/setup.sh" \
    -DOSTRAVEL_SANITIZE=ON "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g" "-DCMAKE_C_FLAGS_DEBUG=-O1 -g" \
    -DOSTRAVEL_BENCHMARKS=OFF
fi

log="$build_dir/soak.log"
rc=0
(cd "$build_dir/run" && \
  HOME="$build_dir/test-home" XDG_DOCUMENTS_DIR= SDL_AUDIODRIVER=dummy LP_NUM_THREADS=0 SOAK_SECONDS="$seconds" \
  LSAN_OPTIONS="suppressions=$root/cmake/lsan.supp:print_suppressions=0" \
  ASAN_OPTIONS="detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1" \
  UBSAN_OPTIONS="print_stacktrace=1" \
  xvfb-run -a -s "-screen 0 1280x720x24" "$build_dir/tests/test_game_whole" \
    --gtest_also_run_disabled_tests --gtest_filter='WholeMatchSoak.*') >"$log" 2>&1 || rc=$?

findings=$(grep -cE "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:" "$log" || true)
echo "soak: $(grep -E '^soak:' "$log" || echo 'no figures (the run did not finish)')"
echo "soak: sanitizer findings: $findings; test exit $rc; log $log"
[ "$rc" -eq 0 ] && [ "$findings" -eq 0 ]
