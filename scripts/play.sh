#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

# Builds the game if needed and starts it, as the user who runs this, on that user's display.
# On first use it installs what building needs (as root on Debian or Ubuntu) or names it.
# The first build shows CMake's progress; later ones only what they rebuild.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/setup.sh"
ensure_tools play
cd "$CHECKOUT"
if [ ! -f build/play/CMakeCache.txt ]; then
  say "First build of the game, into build/play: fetching and building SFML takes a minute or two."
  cmake --preset play
fi
# An up-to-date build only names its targets.
cmake --build --preset play --parallel "$(nproc)" | { grep -v -e '] Built target ' || true; }
# The game reads assets/ relative to its working directory.
exec build/play/punching-game
