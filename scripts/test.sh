#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

# Builds everything (the Windows build, the release and the sanitizer build, the arm64 build) and
# the packages, and runs every test in both Linux builds; the release build's tests also play the
# Windows build under Wine and the packages as players get them. The arm64 build's unit tests,
# its suites that say so and its packages play under qemu.
# On first use it installs what building and testing need (as root on Debian or Ubuntu). On a
# release without Wine it says so, and the suites that play under Wine do not run; so for the
# arm64 build where the machine can't have it. Where the release has SFML 3.1 it also builds and
# tests the distribution preset, on the system's libraries, and the Debian source package.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/setup.sh"
groups=(play test package windows)
presets=(windows-release release debug)
if no_wine=$(wine_unavailable); then
  say "Skipping the suites that play the Windows build under Wine: $no_wine."
else
  groups+=(wine)
fi
if no_arm64=$(arm64_unavailable); then
  say "Skipping the arm64 build and its tests under qemu: $no_arm64."
else
  groups+=(arm64)
  presets+=(arm64-release)
fi
if no_distribution=$(distribution_unavailable); then
  say "Skipping the distribution preset (the system's SFML and libraries) and the Debian source package: $no_distribution."
else
  groups+=(distribution debsrc)
  presets+=(distribution)
fi
ensure_tools "${groups[@]}"
cd "$CHECKOUT"
jobs=$(nproc)
for preset in "${presets[@]}"; do
  args=()
  if [ "$preset" = release ]; then
    args=(-DPUNCHING_GAME_WINDOWS_EXE="$CHECKOUT/build/windows-release/punching-game.exe"
      -DPUNCHING_GAME_PACKAGES="$CHECKOUT/build/packages")
  elif [ "$preset" = arm64-release ]; then
    args=(-DPUNCHING_GAME_PACKAGES="$CHECKOUT/build/packages")
  fi
  cmake --preset "$preset" "${args[@]}" >/dev/null
  cmake --build --preset "$preset" --parallel "$jobs"
done
# The packages as the package command makes them, from the Windows build above and the package
# preset's, for the release build's package tests.
bash scripts/package.sh --no-check --into build/packages
status=0
ctest --preset release --parallel "$jobs" || status=1
ctest --preset debug --parallel "$jobs" || status=1
if [[ " ${presets[*]} " == *" arm64-release "* ]]; then
  ctest --preset arm64-release --parallel "$jobs" || status=1
fi
if [[ " ${presets[*]} " == *" distribution "* ]]; then
  ctest --preset distribution --parallel "$jobs" || status=1
  bash tests/packages/debian-source.sh || status=1
fi
exit "$status"
