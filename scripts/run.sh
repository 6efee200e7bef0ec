#!/usr/bin/env bash
# Installs what is missing, builds and runs the runner.
# With no archive given it runs the project's sample archive.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
kv_install_missing
kv_build
exec "$BUILD/engine/runner_app/runner" "$@"
