#!/usr/bin/env bash
# Builds the script runtime's fuzz targets (regular expressions, JSON.parse)
# with clang (libFuzzer and AddressSanitizer, the engine instrumented too)
# and runs each for a bounded time on a small seed corpus.
#   scripts/fuzz_script_objects.sh [SECONDS_PER_TARGET]     default 300
# Crashes and their inputs land in $BUILD/fuzz-artifacts/.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$ROOT/scripts/common.sh"
kv_install_missing
BUILD="${KV_FUZZ_BUILD_DIR:-$ROOT/build-fuzz}"
RUN_SECONDS="${1:-300}"
FLAGS="-fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer"

cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$FLAGS" -DCMAKE_CXX_FLAGS="$FLAGS" \
  -DKV_FUZZ=ON -DKV_BENCH=OFF -DKV_WERROR=OFF >/dev/null
cmake --build "$BUILD" --target fuzz_script_regexp fuzz_script_json

ARTIFACTS="$BUILD/fuzz-artifacts"
mkdir -p "$ARTIFACTS"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"

SEEDS="$BUILD/fuzz-seeds/script_regexp"
mkdir -p "$SEEDS" "$BUILD/fuzz-corpus/script_regexp"
printf '\001(a+)+$\000aaaaaaaaaaaaaaaaaaaaaaaa!' > "$SEEDS/backtrack"
printf '\000(\\d)\\d\000a12b34' > "$SEEDS/groups"
printf '\007[a-z]*\000Hello World' > "$SEEDS/flags"
"$BUILD/tests/fuzz_script_regexp" -max_total_time="$RUN_SECONDS" -max_len=4096 -timeout=10 \
  -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$ARTIFACTS/" "$BUILD/fuzz-corpus/script_regexp" "$SEEDS"

SEEDS="$BUILD/fuzz-seeds/script_json"
mkdir -p "$SEEDS" "$BUILD/fuzz-corpus/script_json"
printf '{"a": [1, 2.5, "x", null, true], "b": {"c": {}}}' > "$SEEDS/object"
printf '[[[[[[[[1]]]]]]]] trailing' > "$SEEDS/trailing"
printf '"\\u00e9\\ud83d\\ude00"' > "$SEEDS/string"
"$BUILD/tests/fuzz_script_json" -max_total_time="$RUN_SECONDS" -max_len=65536 -timeout=10 \
  -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$ARTIFACTS/" "$BUILD/fuzz-corpus/script_json" "$SEEDS"
