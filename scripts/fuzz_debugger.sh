#!/usr/bin/env bash
# Builds the remote debugger's fuzz target with clang (libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer, the engine instrumented
# too) and runs it for a bounded time: random request packets through the
# debugger's command reader against a small loaded game.
#   scripts/fuzz_debugger.sh [SECONDS]     default 600
# Crashes and their inputs land in $BUILD/fuzz-artifacts/.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$ROOT/scripts/common.sh"
kv_install_missing
BUILD="${KV_FUZZ_BUILD_DIR:-$ROOT/build-fuzz}"
RUN_SECONDS="${1:-600}"
FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"

cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$FLAGS" -DCMAKE_CXX_FLAGS="$FLAGS" \
  -DKV_FUZZ=ON -DKV_BENCH=OFF -DKV_WERROR=OFF >/dev/null
cmake --build "$BUILD" --target fuzz_debugger_packets -- -j"${KV_JOBS:-10}"

CORPUS="$BUILD/fuzz-corpus/debugger_packets"
ARTIFACTS="$BUILD/fuzz-artifacts"
mkdir -p "$CORPUS" "$ARTIFACTS"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
"$BUILD/tests/fuzz_debugger_packets" -max_total_time="$RUN_SECONDS" -max_len=8192 -timeout=20 \
  -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$ARTIFACTS/" "$CORPUS"
