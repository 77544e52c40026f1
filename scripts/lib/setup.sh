#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

# Sourced by the play, test, package and benchmark commands. `ensure_tools GROUP...` makes sure
# that what those groups need is on the machine: on Debian or Ubuntu as root it installs what is
# missing with apt; as anyone else it prints one line, a command to paste into a root shell that
# installs all of it, and exits non-zero.
# Groups: play (build and run the game), test (the test suites and benchmarks), windows (the
# Windows cross build, and icoutils to read the executable's resources), wine (Wine, to play
# the Windows build), package (the Debian package tools, and NSIS for the Windows installer),
# fuzz (clang and libFuzzer, for tests/fuzz), distribution (the distribution preset: the
# system's SFML 3.1, stb_image and QOI headers and the tools of its tests), debsrc (the Debian
# source package's tools), arm64 (the arm64 cross build: qemu registered with the kernel,
# Debian's arm64 architecture, the cross compiler and the play and test groups' development
# packages for arm64). `arm64_unavailable`, `wine_unavailable` and
# `distribution_unavailable` say where the machine can't have those.
# Its parts, in setup/: what each group needs (packages.sh), what the machine is and has
# (machine.sh), where apt gets what is missing (apt-sources.sh), and installing it or printing
# the one command that does (install.sh).
# Being sourced, it sets no shell options: the commands that source it set their own.
CHECKOUT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
for part in packages machine apt-sources install; do
  source "$(dirname "${BASH_SOURCE[0]}")/setup/$part.sh"
done
unset part

say() { printf '%s\n' "$*" >&2; }
