#!/usr/bin/env bash
# Builds in release mode and runs every benchmark (or the ones named).
# Installs what the project builds with (scripts/packages.txt) and what the
# benchmarks compare against (scripts/bench_packages.txt: Lua 5.4, LÖVE).
KV_BUILD_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build-release"
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
kv_install_missing
kv_install_missing "$ROOT/scripts/bench_packages.txt"
KV_BUILD_TYPE=Release kv_build
for b in "$BUILD"/bench/*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  name="$(basename "$b")"
  if [ $# -eq 0 ] || [[ " $* " == *" $name "* ]]; then
    echo "== $name"; "$b" --benchmark_min_time=0.2
  fi
done
