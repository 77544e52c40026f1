#!/bin/sh
# Starts Punching Game from the folder this file is in, wherever that was unpacked: the game
# reads assets/ relative to its working directory, and finds its file dialog beside itself.
cd -- "$(dirname -- "$0")" || exit 1
exec ./bin/punching-game "$@"
