#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

# Builds the Debian source package, and from it the binary package, as Debian builds them: the
# upstream tarball punching-game_VERSION.orig.tar.gz made from the checkout's last commit
# (git archive, so the same commit gives the same bytes), unpacked, packaging/debian/ copied to
# its debian/, and dpkg-buildpackage run in it. It needs a release with SFML 3.1 (Debian testing)
# and the Build-Depends of packaging/debian/control. Run it as a user who is not root.
#   --into DIR   write into DIR instead of build/debian/ (emptied first); the build's output is
#                DIR/build.log
#   --source     make the source package alone (dpkg-buildpackage -S), which needs none of the
#                Build-Depends
# Further arguments after -- go to dpkg-buildpackage.
set -euo pipefail
CHECKOUT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

into=$CHECKOUT/build/debian
build_args=(-us -uc)
while [ $# -gt 0 ]; do
  case $1 in
    --into) into=$2; shift ;;
    --source) build_args+=(-S) ;;
    --) shift; build_args+=("$@"); break ;;
    *) printf 'usage: bash scripts/source-package.sh [--into DIR] [--source] [-- DPKG-BUILDPACKAGE-ARGS]\n' >&2
       exit 2 ;;
  esac
  shift
done
into=$(realpath -m -- "$into")

version=$(dpkg-parsechangelog -l "$CHECKOUT/packaging/debian/changelog" -S Version)
upstream=${version%-*}
tree=$into/punching-game-$upstream
orig=$into/punching-game_$upstream.orig.tar.gz

rm -rf -- "$into"
mkdir -p -- "$into"
# The checkout may belong to another user than the one building.
git -c safe.directory="$CHECKOUT" -C "$CHECKOUT" archive --format=tar \
  --prefix="punching-game-$upstream/" HEAD | gzip -9n >"$orig"
tar -C "$into" -xzf "$orig"
cp -R -- "$tree/packaging/debian" "$tree/debian"
cd "$tree"
dpkg-buildpackage "${build_args[@]}" 2>&1 | tee "$into/build.log"
