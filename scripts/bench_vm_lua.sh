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
def key(name):  # "BM_Lua_Fib27/iterations:3/manual_time" -> ("Fib27", "")
    parts = name.split("/")
    size = parts[1] if len(parts) > 1 and parts[1].isdigit() else ""
    return parts[0].split("_", 2)[2], size
lua = {key(n): t for n, t in runs.items() if n.startswith("BM_Lua_")}
print("\nprogram                       VM / Lua")
for name, t in runs.items():
    if name.startswith("BM_VM_") and key(name) in lua:
        program, size = key(name)
        print(f"{program + ('/' + size if size else ''):<30}{t / lua[key(name)]:8.2f}")
PY
