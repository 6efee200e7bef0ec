# Shared by run.sh and test.sh: install what is missing, then configure and build.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${KV_BUILD_DIR:-$ROOT/build}"

# Installs what a package list names (default scripts/packages.txt) and is missing.
kv_install_missing() {
  local list="${1:-$ROOT/scripts/packages.txt}"
  local missing=()
  while read -r pkg; do
    [ -z "$pkg" ] && continue
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done < "$list"
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# Extra arguments go to the configure step. KV_JOBS caps the build's jobs
# (default: all cores), KV_LOAD the load average new jobs wait for.
kv_build() {
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE="${KV_BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
  local load=()
  [ -n "${KV_LOAD:-}" ] && load=(-l "$KV_LOAD")
  cmake --build "$BUILD" -- -j"${KV_JOBS:-$(nproc)}" "${load[@]}"
}
