#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

# Measures the game against the floor program (a bare SFML window with the game's settings) and
# prints one table: CPU per second on each screen, start-up, peak memory, frames per second and
# the Google Benchmark figures, each the median of several runs. Takes several minutes.
# Arguments go to tests/benchmarks/window_figures.py: --runs N, --seconds S, --no-portraits.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/setup.sh"
ensure_tools play test
cd "$CHECKOUT"
cmake --preset release >/dev/null
cmake --build --preset release --parallel "$(nproc)" \
  --target punching-game punching-game-floor punching-game-benchmarks >&2
python=$(cmake -L -N build/release 2>/dev/null | sed -n 's/^PUNCHING_GAME_PYTHON:FILEPATH=//p')
exec "$python" tests/benchmarks/window_figures.py \
  --game build/release/punching-game \
  --floor build/release/tests/benchmarks/punching-game-floor \
  --benchmarks build/release/tests/benchmarks/punching-game-benchmarks "$@"
