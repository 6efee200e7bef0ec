#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless.
#   scripts/test.sh              the normal build in $KV_BUILD_DIR (default build/)
#   scripts/test.sh --sanitize   a build with AddressSanitizer and
#                                UndefinedBehaviorSanitizer in
#                                $KV_SANITIZE_BUILD_DIR (default build-sanitize/);
#                                any report (leaks included) fails its test
# KV_JOBS and KV_TEST_JOBS set the build and test parallelism (default: all cores).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
SANITIZE=0
for arg in "$@"; do
  case "$arg" in
    --sanitize) SANITIZE=1 ;;
    *) echo "usage: scripts/test.sh [--sanitize]" >&2; exit 2 ;;
  esac
done
kv_install_missing
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=4
if [ "$SANITIZE" = 1 ]; then
  BUILD="${KV_SANITIZE_BUILD_DIR:-$ROOT/build-sanitize}"
  kv_build -DKV_SANITIZE=ON -DKV_WERROR=OFF -DKV_BENCH=OFF
  # Reports end the process with a failure; the graphics and audio drivers'
  # own leaks are not ours (scripts/lsan.supp).
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  export LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp:print_suppressions=0"
else
  kv_build
fi
cd "$BUILD"
ctest --output-on-failure --parallel "${KV_TEST_JOBS:-$(nproc)}"
