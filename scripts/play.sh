#!/usr/bin/env bash
# Builds the game if needed and starts it, as the user who runs this, on that user's display.
# On first use it installs what building needs (as root on Debian or Ubuntu) or names it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
ensure_tools play
cd "$CHECKOUT"
[ -f build/play/CMakeCache.txt ] || cmake --preset play >/dev/null
cmake --build --preset play --parallel "$(nproc)" >/dev/null
# The game reads assets/ relative to its working directory.
exec build/play/punching-game
