#!/usr/bin/env bash
# Builds everything (release and the sanitizer build) and runs every test in both.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/buildenv.sh"
decide_build_mode
in_buildenv bash -c '
  set -e
  jobs=$(nproc)
  for preset in release debug; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" --parallel "$jobs"
  done
  status=0
  ctest --preset release --parallel "$jobs" || status=1
  ctest --preset debug --parallel "$jobs" || status=1
  exit "$status"'
