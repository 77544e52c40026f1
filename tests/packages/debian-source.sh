#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

# The Debian source package, built as Debian builds it and checked as Debian checks it, run by the
# test command as root on a release with SFML 3.1 (Debian testing), whose Build-Depends the
# set-up installed:
# - built by scripts/source-package.sh from a clone of the checkout's commit, as a user who is
#   not root, with the network cut, twice, in two folders: the two runs' .deb files have the same
#   bytes;
# - lintian (--pedantic, and its informational notes) says nothing that no override explains;
#   blhc finds every compiler and linker line of the build with Debian's flags; hardening-check
#   finds the programs hardened (but for what the toolchain has not, said below);
# - in a fresh root of the same release, made with mmdebstrap, the package installs with apt
#   and its autopkgtest passes, as a user who is not root: `punching-game` typed there opens
#   the labelled menu and exits 0, and a fight plays to its knock-out.
# Where the release has no SFML 3.1 it says so in one line and succeeds.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/setup.sh"

if why=$(distribution_unavailable); then
  say "Skipping the Debian source package: $why."
  exit 0
fi
if [ "$(id -u)" != 0 ]; then
  say "Skipping the Debian source package: building it as another user and making a root to install it in need root."
  exit 0
fi

work=$(mktemp -d "${TMPDIR:-/var/tmp}/punching-game-source-package.XXXXXX")
trap 'rm -rf -- "$work"' EXIT
chmod 755 "$work"
builder=nobody
# git archive makes the upstream tarball from the commit, which a clone of the checkout holds
# where the builder can read it.
git clone -q --no-hardlinks "$CHECKOUT" "$work/source"
mkdir "$work/home"
chown -R "$builder:" "$work/source" "$work/home"
as_builder=(setpriv --reuid="$builder" --regid="$(id -g "$builder")" --clear-groups
  env -i HOME="$work/home" PATH=/usr/bin:/bin LC_ALL=C.UTF-8)

status=0
fail() { say "FAIL: $*"; status=1; }

for run in one two; do
  mkdir "$work/$run"
  chown "$builder:" "$work/$run"
  say "Building the source package and the binary package ($run), offline, as $builder"
  start=$SECONDS
  if ! unshare --net "${as_builder[@]}" \
    bash "$work/source/scripts/source-package.sh" --into "$work/$run/out" -- -j6 >/dev/null; then
    tail -n 40 "$work/$run/out/build.log" >&2
    fail "dpkg-buildpackage ($run)"
    exit 1
  fi
  say "Built in $((SECONDS - start)) s"
done
out=$work/one/out
version=$(dpkg-parsechangelog -l "$CHECKOUT/packaging/debian/changelog" -S Version)
deb=$out/punching-game_${version}_$(dpkg --print-architecture).deb
changes=${deb%.deb}.changes
grep -E '^100% tests passed' "$out/build.log" >&2 || fail "dh_auto_test ran no unit test"

say "Sizes (bytes):"
(cd "$out" && stat -c '  %n %s' ./*.orig.tar.* ./*.debian.tar.* ./*.dsc ./*.deb) >&2

# Both runs made the same packages, byte for byte.
(cd "$work/one/out" && sha256sum ./*.deb) >"$work/one.sums"
(cd "$work/two/out" && sha256sum ./*.deb) >"$work/two.sums"
if cmp -s "$work/one.sums" "$work/two.sums"; then
  say "Reproducible: the two builds' .deb files are the same"
else
  diff "$work/one.sums" "$work/two.sums" >&2 || true
  fail "the two builds' .deb files differ"
fi

say "lintian --pedantic --info:"
if ! lint=$("${as_builder[@]}" lintian --pedantic --info --fail-on error,warning,info,pedantic \
  "$changes" 2>&1) || [ -n "$lint" ]; then
  printf '%s\n' "$lint" >&2
  fail "lintian has something to say"
fi

say "blhc:"
"${as_builder[@]}" blhc "$out/build.log" >&2 || fail "blhc found a build line without Debian's flags"

say "hardening-check:"
"${as_builder[@]}" dpkg-deb -x "$deb" "$work/home/installed"
programs=$work/home/installed/usr/lib/games/punching-game
# Debian's toolchain for amd64 marks no program for control-flow protection (glibc's start files
# carry no IBT note, so the linker drops it; /usr/bin/ls has none either), and branch
# protection is arm64's.
toolchain=(--nocfprotection --nobranchprotection)
"${as_builder[@]}" hardening-check "${toolchain[@]}" "$programs/punching-game" >&2 ||
  fail "hardening-check: the game"
# The file dialog's only calls that fortify could check, memcpy and memmove, copy sizes known
# only when it runs, which no level of _FORTIFY_SOURCE checks; blhc found the flag on every
# line that compiled it.
"${as_builder[@]}" hardening-check "${toolchain[@]}" --nofortify "$programs/punching-game-file-dialog" >&2 ||
  fail "hardening-check: the file dialog"

# A fresh root of the machine's release, from the machine's own sources and apt settings. The
# package is installed and its autopkgtest run there by mmdebstrap's hooks, in the root that it
# has set up (/proc, /dev, /sys, the network's name service) and takes down again.
say "Installing the package in a fresh root and running its autopkgtest there"
aptopts=()
while IFS= read -r option; do
  aptopts+=("--aptopt=$option")
done < <(apt-config dump | grep -E '^Acquire::Check-(Valid-Until|Date) ' || true)
sources=()
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
  [ -f "$file" ] && sources+=("$file")
done
in_root='chroot "$1" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LC_ALL=C.UTF-8'
package=/srv/package
if ! mmdebstrap --quiet --variant=apt --mode=root "${aptopts[@]}" --include=autopkgtest,passwd \
  --customize-hook="mkdir \"\$1$package\"" \
  --customize-hook="copy-in $deb $out/punching-game_$version.dsc $out/punching-game_${version%-*}.orig.tar.gz $out/punching-game_$version.debian.tar.xz $package" \
  --customize-hook="$in_root useradd --create-home player" \
  --customize-hook="$in_root sh -c 'DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
    --no-install-recommends $package/${deb##*/} >/dev/null'" \
  --customize-hook="$in_root autopkgtest --user=player $package/${deb##*/} \
    $package/punching-game_$version.dsc -- null" \
  "$(release_codename)" "$work/root" "${sources[@]}" >&2; then
  fail "installing the package in a fresh root, or its autopkgtest there (see above)"
fi

exit "$status"
