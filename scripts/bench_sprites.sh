#!/usr/bin/env bash
# Sprites a frame at 1k, 10k and 50k (bench/gfx_batch_bench.cpp): builds in
# release mode, installs the benchmark packages (LÖVE among them) when
# missing, runs the engine, the raw OpenGL loop and LÖVE 11.4 in the same
# run (three repetitions each, medians) and prints the engine's time over
# each of the others, for the wall time a frame and for the drawing
# thread's CPU time a frame (below 1: the engine is faster).
# SDL_VIDEODRIVER, SDL_AUDIODRIVER and LP_NUM_THREADS are taken as set
# (offscreen, dummy and 8 when unset).
set -euo pipefail
KV_BUILD_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build-release"
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
kv_install_missing
kv_install_missing "$ROOT/scripts/bench_packages.txt"
KV_BUILD_TYPE=Release kv_build
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export LP_NUM_THREADS="${LP_NUM_THREADS:-8}"
OUT="$BUILD/gfx_batch_bench.json"
"$BUILD/bench/gfx_batch_bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
  --benchmark_out="$OUT" --benchmark_out_format=json
python3 - "$OUT" <<'PY'
import json, sys
runs = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("aggregate_name") != "median":
        continue
    side, size = b["run_name"].split("/")[0].removeprefix("BM_"), b["run_name"].split("/")[1]
    runs[(side, size)] = (b["real_time"], b["thread_ms"])
print("\nsprites  engine / raw GL (wall, thread)  engine / LOVE (wall, thread)")
for size in ("1000", "10000", "50000"):
    engine, raw, love = (runs.get((s, size)) for s in ("EngineSprites", "RawGl", "Love"))
    if not engine:
        continue
    ratio = lambda other: f"{engine[0] / other[0]:6.2f} {engine[1] / other[1]:6.2f}" if other else "     -      -"
    print(f"{size:>7}  {ratio(raw):>30}  {ratio(love):>28}")
PY
