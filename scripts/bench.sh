#!/usr/bin/env bash
# Builds in release mode and runs every benchmark (or the ones named).
KV_BUILD_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build-release"
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
kv_install_missing
KV_BUILD_TYPE=Release kv_build
for b in "$BUILD"/bench/*; do
  [ -x "$b" ] || continue
  name="$(basename "$b")"
  if [ $# -eq 0 ] || [[ " $* " == *" $name "* ]]; then
    echo "== $name"; "$b" --benchmark_min_time=0.2
  fi
done
