#!/usr/bin/env bash
# The interpreter against Lua 5.4 (bench/vm_lua_bench.cpp): builds in
# release mode, installs the Debian package lua5.4 when missing (it is
# needed by this benchmark only, so it is not in scripts/packages.txt), runs
# both sides in the same run and prints each program's time ratio VM / Lua
# (below 1: the interpreter is faster).
set -euo pipefail
KV_BUILD_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build-release"
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
kv_install_missing
if ! command -v lua5.4 >/dev/null; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends lua5.4
fi
KV_BUILD_TYPE=Release kv_build
OUT="$BUILD/vm_lua_bench.json"
"$BUILD/bench/vm_lua_bench" --benchmark_min_time=0.2 --benchmark_out="$OUT" --benchmark_out_format=json
python3 - "$OUT" <<'PY'
import json, sys
runs = {b["name"]: b["real_time"] * {"ns": 1, "us": 1e3, "ms": 1e6}[b["time_unit"]]
        for b in json.load(open(sys.argv[1]))["benchmarks"]}
print("\nprogram                       VM / Lua")
for name, t in runs.items():
    if not name.startswith("BM_VM_"):
        continue
    lua = [v for k, v in runs.items() if k.startswith(name.replace("BM_VM_", "BM_Lua_"))
           and k.split("/")[1:2] == name.split("/")[1:2]]
    if lua:
        print(f"{name[6:]:<30}{t / lua[0]:8.2f}")
PY
