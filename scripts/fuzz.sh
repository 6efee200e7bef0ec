#!/usr/bin/env bash
# Builds every fuzz target (tests/fuzz/) with clang, libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer (the engine instrumented
# too) and runs each for a bounded time, seeded from the project's own
# archives, images, sounds and texts and from the inputs each target writes
# for itself (tests/fuzz/fuzz_seeds.h).
#   scripts/fuzz.sh [MINUTES [TARGET...]]     default 10 minutes, every target
# Environment: KV_FUZZ_BUILD_DIR (default build-fuzz/), KV_JOBS (build jobs),
# KV_LOAD (load average new build jobs wait for), KV_FUZZ_PARALLEL (targets
# fuzzed at once, default 1).
# Crashes, leaks and sanitizer reports end a target's run; their inputs land
# in $BUILD/fuzz-artifacts/, the logs in $BUILD/fuzz-logs/. The corpus grows
# in $BUILD/fuzz-corpus/<target>/ from run to run. Prints runs and coverage
# per target; the exit code is 1 when any target failed.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$ROOT/scripts/common.sh"
kv_install_missing
BUILD="${KV_FUZZ_BUILD_DIR:-$ROOT/build-fuzz}"
MINUTES="${1:-10}"
shift || true
PARALLEL="${KV_FUZZ_PARALLEL:-1}"
FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"

cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$FLAGS" -DCMAKE_CXX_FLAGS="$FLAGS" \
  -DKV_FUZZ=ON -DKV_BENCH=OFF -DKV_WERROR=OFF >/dev/null
load=()
[ -n "${KV_LOAD:-}" ] && load=(-l "$KV_LOAD")
cmake --build "$BUILD" --target fuzz_all -- -j"${KV_JOBS:-$(nproc)}" "${load[@]}"

ARTIFACTS="$BUILD/fuzz-artifacts"
LOGS="$BUILD/fuzz-logs"
SEEDS="$BUILD/fuzz-seeds"
mkdir -p "$ARTIFACTS" "$LOGS" "$SEEDS"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp:print_suppressions=0"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=2

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for bin in "$BUILD"/tests/fuzz_*; do
    name="$(basename "$bin")"
    [ "$name" = fuzz_archive_seeds ] && continue
    targets+=("${name#fuzz_}")
  done
fi

# Project files of the kinds a target reads, copied in as seeds.
seed_files() {
  case "$1" in
    image_decode) git -C "$ROOT" ls-files '*.png' '*.jpg' '*.gif' '*.dds' ;;
    audio_headers) git -C "$ROOT" ls-files '*.ogg' '*.wav' ;;
    ini_json | script_json | skeleton_kit) git -C "$ROOT" ls-files '*.json' '*.ini' ;;
    level_file | save_data) git -C "$ROOT" ls-files '*.ini' ;;
  esac
}

make_seeds() {
  local name="$1" dir="$SEEDS/$1"
  rm -rf "$dir"
  mkdir -p "$dir"
  if [ "$name" = archive_loader ]; then
    ASAN_OPTIONS=detect_leaks=0 "$BUILD/tests/fuzz_archive_seeds" "$dir" >/dev/null
  fi
  # A target that makes its own seeds writes them and ends; the others run
  # no input at all.
  KV_FUZZ_SEEDS_OUT="$dir" ASAN_OPTIONS=detect_leaks=0 "$BUILD/tests/fuzz_$name" -runs=0 >/dev/null 2>&1 || true
  local f
  while read -r f; do
    [ -n "$f" ] && [ "$(stat -c %s "$ROOT/$f")" -le 1048576 ] && cp "$ROOT/$f" "$dir/$(echo "$f" | tr / _)"
  done < <(seed_files "$name")
}

run_target() {
  local name="$1" corpus="$BUILD/fuzz-corpus/$1" log="$LOGS/$1.log" maxlen=()
  mkdir -p "$corpus"
  case "$name" in
    archive_loader) maxlen=(-max_len=65536) ;;
    debugger_packets) maxlen=(-max_len=8192) ;;
  esac
  local rc=0
  "$BUILD/tests/fuzz_$name" -max_total_time=$((MINUTES * 60)) -timeout=20 -rss_limit_mb=2560 \
    "${maxlen[@]}" -print_final_stats=1 -artifact_prefix="$ARTIFACTS/$name-" "$corpus" "$SEEDS/$name" \
    >"$log" 2>&1 || rc=$?
  echo "$rc" >"$LOGS/$name.rc"
}

for name in "${targets[@]}"; do make_seeds "$name"; done

echo "Fuzzing ${#targets[@]} targets for $MINUTES minutes each, $PARALLEL at once"
running=0
for name in "${targets[@]}"; do
  rm -f "$LOGS/$name.rc"
  run_target "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$PARALLEL" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

failed=0
printf '%-18s %12s %8s %8s %s\n' target runs cov ft result
for name in "${targets[@]}"; do
  if [ "$(cat "$LOGS/$name.rc" 2>/dev/null || echo 1)" = 0 ]; then result=ok; else result=FAILED; failed=1; fi
  log="$LOGS/$name.log"
  runs="$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | tail -1 | awk '{print $2}' || true)"
  done_line="$(grep -E '^#[0-9]+[[:space:]]+(DONE|pulse|NEW|REDUCE|INITED)' "$log" | tail -1 || true)"
  cov="$(echo "$done_line" | grep -o 'cov: [0-9]*' | awk '{print $2}' || true)"
  ft="$(echo "$done_line" | grep -o 'ft: [0-9]*' | awk '{print $2}' || true)"
  [ "$result" = FAILED ] && result="FAILED (see $log)"
  printf '%-18s %12s %8s %8s %s\n' "$name" "${runs:--}" "${cov:--}" "${ft:--}" "$result"
done
exit "$failed"
