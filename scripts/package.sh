#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

# Builds the packages for players into dist/: the Debian package and the portable Linux archive,
# for amd64 and (cross-built, where the machine can have the arm64 build) for arm64, and the
# Windows zip and installer (cross-built with MinGW-w64, the installer made with NSIS).
# Then it checks that they are reproducible: it builds them once more from a fresh clone of the
# same commit in a folder on another file system (a tmpfs where there is one with room) and
# compares the two runs' checksums.
# On first use it installs what building and packaging need (as root on Debian or Ubuntu).
#   --no-check   skip the second build
#   --into DIR   write the packages into DIR instead of dist/
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/setup.sh"

into=$CHECKOUT/dist
check=1
while [ $# -gt 0 ]; do
  case $1 in
    --no-check) check=0 ;;
    --into) into=$2; shift ;;
    *) say "usage: bash scripts/package.sh [--no-check] [--into DIR]"; exit 2 ;;
  esac
  shift
done
into=$(realpath -m -- "$into")

groups=(play package windows)
# The Debian package and the portable archive come from builds of their own: the archive's has
# the picture decoders built in, the package links Debian's.
presets=(package portable windows-release)
if no_arm64=$(arm64_unavailable); then
  say "Not building the arm64 packages: $no_arm64."
else
  groups+=(arm64)
  presets+=(arm64-package arm64-portable)
fi
ensure_tools "${groups[@]}"
cd "$CHECKOUT"
# Every date in the packages is the last commit's, also the one that stripping writes into the
# Windows executable's header; the package presets keep the checkout's and the build folder's
# paths out of the binaries; zip times are in UTC.
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH TZ=UTC
# CPack takes the modes of staged folders and of the Debian package's members from the umask.
umask 022
mkdir -p "$into"
# CPack records each package it writes in packages.txt (cmake/scripts/cpack/RecordPackages.cmake).
rm -f "$into/packages.txt"
for preset in "${presets[@]}"; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" >/dev/null
  # fakeroot: the archives' members belong to root whoever builds them.
  fakeroot cpack --preset "$preset" -B "$into" >/dev/null
done
rm -rf "$into/_CPack_Packages"

mapfile -t packages < <(cut -d ' ' -f 3- "$into/packages.txt")
(cd "$into" && ls -l "${packages[@]}" && sha256sum "${packages[@]}")

[ "$check" = 1 ] || exit 0
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  say "Note: the checkout has uncommitted changes; the second build is of the last commit."
fi
# What the file system puts into a package (such as the sizes it gives folders) only shows when
# the two builds are made on different ones: the second goes to the first of the temporary
# folders on another file system than the checkout's that has room for a build like the first.
here=$(stat -f -c %T "$CHECKOUT")
needed=$(du -sk "${presets[@]/#/build/}" "$into" | awk '{ kib += $1 } END { print kib }')
place=
for candidate in "${TMPDIR:-/tmp}" /dev/shm /var/tmp; do
  if [ -d "$candidate" ] && [ -w "$candidate" ] && [ "$(stat -f -c %T "$candidate")" != "$here" ] &&
    [ "$(df -Pk "$candidate" | awk 'NR == 2 { print $4 }')" -gt "$needed" ]; then
    place=$candidate
    break
  fi
done
if [ -z "$place" ]; then
  place=${TMPDIR:-/tmp}
  say "Note: no temporary folder on another file system than the checkout's ($here) has room;"
  say "the second build is made on the same, where what a file system adds goes unseen."
fi
scratch=$(mktemp -d -p "$place")
trap 'rm -rf "$scratch"' EXIT
other="$scratch/second build"
git clone --quiet --no-hardlinks "$CHECKOUT" "$other"
git -C "$other" checkout --quiet --detach "$(git rev-parse HEAD)"
say "Building the same commit again in $other ($(stat -f -c %T "$other")) ..."
bash "$other/scripts/package.sh" --no-check >/dev/null
first=$(cd "$into" && sha256sum "${packages[@]}")
second=$(cd "$other/dist" && sha256sum "${packages[@]}")
printf 'Second build:\n%s\n' "$second"
if [ "$first" = "$second" ]; then
  say "Reproducible: both builds gave the same bytes."
else
  say "NOT reproducible: the second build differs (its packages are kept in $other/dist)."
  rm -rf "$other/build"
  trap - EXIT
  exit 1
fi
