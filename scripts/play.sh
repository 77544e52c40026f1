#!/usr/bin/env bash
# Builds the game if needed and starts it. Sets up the build environment on first use.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/buildenv.sh"
decide_build_mode
in_buildenv bash -c '
  set -e
  [ -f build/release/CMakeCache.txt ] || cmake --preset release >/dev/null
  cmake --build --preset release --target punching-game --parallel "$(nproc)" >/dev/null
  exec build/release/punching-game'
