#!/usr/bin/env bash
# Builds everything (release and the sanitizer build) and runs every test in both; the package
# tests of the release build make the packages from the package preset's build.
# On first use it installs what building and testing need (as root on Debian or Ubuntu).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
ensure_tools play test package
cd "$CHECKOUT"
jobs=$(nproc)
for preset in release debug; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" --parallel "$jobs"
done
status=0
ctest --preset release --parallel "$jobs" || status=1
ctest --preset debug --parallel "$jobs" || status=1
exit "$status"
