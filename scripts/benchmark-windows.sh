#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

# Measures the Windows build's start-up under Wine beside the Linux build's, in one run, and
# prints a small table. Builds both first. Arguments go to tests/benchmarks/wine_startup.py
# (--runs N).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/setup.sh"
ensure_tools play test windows wine
cd "$CHECKOUT"

# Debian keeps wine64 and wineserver64 off PATH, in /usr/lib/wine.
wine_program() {
  local name
  for name in "$@"; do
    if [ -x "/usr/lib/wine/$name" ]; then echo "/usr/lib/wine/$name"; return 0; fi
    if command -v "$name"; then return 0; fi
  done
  say "Wine's $1 was not found."
  return 1
}

jobs=$(nproc)
cmake --preset windows-release >/dev/null
cmake --build --preset windows-release --parallel "$jobs" >&2
cmake --preset release >/dev/null
cmake --build --preset release --parallel "$jobs" --target punching-game >&2
python=$(cmake -L -N build/release 2>/dev/null | sed -n 's/^PUNCHING_GAME_PYTHON:FILEPATH=//p')
PUNCHING_GAME_WINE=$(wine_program wine64 wine)
PUNCHING_GAME_WINESERVER=$(wine_program wineserver64 wineserver)
PUNCHING_GAME_WINE_PREFIX="$CHECKOUT/build/windows-release/benchmark-wine/prefix"
export PUNCHING_GAME_WINE PUNCHING_GAME_WINESERVER PUNCHING_GAME_WINE_PREFIX
exec "$python" tests/benchmarks/wine_startup.py \
  --game build/release/punching-game --exe build/windows-release/punching-game.exe "$@"
