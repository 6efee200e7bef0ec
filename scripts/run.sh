#!/usr/bin/env bash
# Installs what is missing, builds and runs the runner.
#   scripts/run.sh                      the sample archive in a window (prints what it does)
#   scripts/run.sh -headless            the sample without a window (offscreen rendering)
#   scripts/run.sh path/to/game.win     your own archive (same as: -game path/to/game.win)
#   scripts/run.sh -game game.win -headless ...   any runner switches
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
kv_install_missing
kv_build
RUNNER="$BUILD/app/runner"

if [ $# -gt 0 ] && [[ "$1" != -* ]]; then
  archive="$1"
  shift
  exec "$RUNNER" -game "$archive" "$@"
fi
for arg in "$@"; do
  [ "$arg" = "-game" ] && exec "$RUNNER" "$@"
done
# No archive given: the sample, drawn in a window (add -headless for none);
# its debug messages go to the terminal.
exec "$RUNNER" -game "$BUILD/samples/demo.win" -output /dev/stdout "$@"
