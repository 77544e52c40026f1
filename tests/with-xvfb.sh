#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

# Runs a command with DISPLAY set to a private Xvfb of its own, on a display number that Xvfb
# picks itself, so that any number of these can run side by side. -noreset keeps the server up
# when one client of the command disconnects and the next has not yet connected.
set -euo pipefail
numberFile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$numberFile" 2>/dev/null &
xvfb=$!
cleanup() {
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  rm -f "$numberFile"
}
trap cleanup EXIT
# As long as the harness's waits (tests/harness/waiting.py): a loaded machine starts it late.
deadline=$((SECONDS + 60))
until [ -s "$numberFile" ] || [ "$SECONDS" -ge "$deadline" ]; do
  kill -0 "$xvfb" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
  sleep 0.05
done
[ -s "$numberFile" ] || { echo "Xvfb gave no display number" >&2; exit 1; }
export DISPLAY=":$(tr -d '[:space:]' <"$numberFile")"
"$@"
