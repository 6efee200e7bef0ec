#!/usr/bin/env bash
# Builds the archive-loader fuzz target with clang (libFuzzer and
# AddressSanitizer, the engine instrumented too) and runs it for a bounded
# time on a seed corpus of builder-made archives.
#   scripts/fuzz_loader.sh [SECONDS]     default 600
# Crashes and their inputs land in $BUILD/fuzz-artifacts/.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$ROOT/scripts/common.sh"
kv_install_missing
BUILD="${KV_FUZZ_BUILD_DIR:-$ROOT/build-fuzz}"
RUN_SECONDS="${1:-600}"
FLAGS="-fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer"

cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$FLAGS" -DCMAKE_CXX_FLAGS="$FLAGS" \
  -DKV_FUZZ=ON -DKV_BENCH=OFF -DKV_WERROR=OFF >/dev/null
cmake --build "$BUILD" --target fuzz_archive_loader fuzz_archive_seeds

SEEDS="$BUILD/fuzz-seeds/archive_loader"
CORPUS="$BUILD/fuzz-corpus/archive_loader"
ARTIFACTS="$BUILD/fuzz-artifacts"
mkdir -p "$SEEDS" "$CORPUS" "$ARTIFACTS"
ASAN_OPTIONS=detect_leaks=0 "$BUILD/tests/fuzz_archive_seeds" "$SEEDS"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
"$BUILD/tests/fuzz_archive_loader" -max_total_time="$RUN_SECONDS" -max_len=65536 -timeout=20 \
  -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$ARTIFACTS/" "$CORPUS" "$SEEDS"
