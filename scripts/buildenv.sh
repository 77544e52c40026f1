#!/usr/bin/env bash
# Sourced by the play and test commands. Decides how this machine builds the
# game and offers `in_buildenv CMD...`, which runs CMD from the checkout's root
# either natively or inside the Debian testing build root.
set -euo pipefail

CHECKOUT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILDROOT=${PUNCHING_GAME_BUILDROOT:-/var/cache/punching-game/forky}
# The root's stamp records this list, so a changed list brings existing roots up to date.
BUILDROOT_PACKAGES=(
  g++ cmake make pkgconf ninja-build libsfml-dev libgtk-3-dev libgtest-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri xdotool imagemagick python3 python3-xlib python3-pil
  g++-mingw-w64-x86-64-win32 fonts-liberation2 ca-certificates
)
BUILDROOT_STAMP="$BUILDROOT/.punching-game-ready"

say() { printf '%s\n' "$*" >&2; }

host_has_sfml3() {
  command -v cmake >/dev/null 2>&1 && command -v pkg-config >/dev/null 2>&1 &&
    pkg-config --atleast-version=3 sfml-graphics 2>/dev/null
}

host_is_debian_like_root() {
  [ "$(id -u)" = 0 ] && [ -r /etc/os-release ] &&
    grep -Eq '^(ID|ID_LIKE)=.*(debian|ubuntu)' /etc/os-release
}

# The Debian mirror named by the host's own apt sources.
host_debian_mirror() {
  local uri
  uri=$(grep -hE '^[[:space:]]*URIs:' /etc/apt/sources.list.d/*.sources 2>/dev/null |
    awk '{print $2}' | grep -v -- '-security' | head -n 1 || true)
  if [ -z "$uri" ]; then
    uri=$(grep -hE '^[[:space:]]*deb[[:space:]]' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
      sed -E 's/^[[:space:]]*deb[[:space:]]+(\[[^]]*\][[:space:]]+)?//' | awk '{print $1}' |
      grep -v -- '-security' | head -n 1 || true)
  fi
  [ -n "$uri" ] || { say "No Debian mirror found in the host's apt sources."; return 1; }
  printf '%s\n' "$uri"
}

buildroot_wanted_stamp() { printf '%s\n' "${BUILDROOT_PACKAGES[*]}"; }

buildroot_ready() {
  [ -f "$BUILDROOT_STAMP" ] && [ "$(cat "$BUILDROOT_STAMP")" = "$(buildroot_wanted_stamp)" ]
}

# Runs a command inside the root with only /proc and /dev mounted, in a private
# mount namespace so nothing is left mounted if we are interrupted.
chroot_setup() {
  unshare --mount --propagation private --pid --fork --kill-child \
    bash -c 'mount -t proc proc "$1/proc" && mount --rbind /dev "$1/dev" && chroot "$@"' _ "$BUILDROOT" "$@"
}

create_buildroot() {
  local mirror apt_opts
  mirror=$(host_debian_mirror)
  if ! command -v debootstrap >/dev/null 2>&1; then
    say "Installing debootstrap on the host..."
    DEBIAN_FRONTEND=noninteractive apt-get install -y debootstrap >&2 ||
      { apt-get update >&2 && DEBIAN_FRONTEND=noninteractive apt-get install -y debootstrap >&2; }
  fi
  if [ ! -f "$BUILDROOT/.punching-game-bootstrapped" ]; then
    say "Creating the Debian testing build root in $BUILDROOT (once; about a minute)..."
    rm -rf --one-file-system "$BUILDROOT"
    mkdir -p "$BUILDROOT"
    debootstrap --variant=minbase forky "$BUILDROOT" "$mirror" /usr/share/debootstrap/scripts/sid >&2
    touch "$BUILDROOT/.punching-game-bootstrapped"
  fi
  say "Installing the build and test packages into the build root..."
  apt_opts=(-o Acquire::Check-Valid-Until=false -o APT::Install-Recommends=false)
  # An install that was interrupted half-way is finished first.
  chroot_setup /usr/bin/env DEBIAN_FRONTEND=noninteractive dpkg --configure -a >&2
  chroot_setup /usr/bin/env DEBIAN_FRONTEND=noninteractive apt-get "${apt_opts[@]}" update >&2
  chroot_setup /usr/bin/env DEBIAN_FRONTEND=noninteractive apt-get "${apt_opts[@]}" install -y "${BUILDROOT_PACKAGES[@]}" >&2
  chroot_setup /usr/bin/env DEBIAN_FRONTEND=noninteractive apt-get clean >&2
  buildroot_wanted_stamp >"$BUILDROOT_STAMP"
}

ensure_buildroot() {
  buildroot_ready && return 0
  mkdir -p "$(dirname "$BUILDROOT")"
  # One creator at a time; a second caller waits and then finds the root ready.
  exec 9>"$BUILDROOT.lock"
  flock 9
  buildroot_ready || create_buildroot
  exec 9>&-
}

# Runs "$@" inside the build root: the checkout, the caller's home, the X
# sockets and XAUTHORITY are visible at the same paths as on the host. The
# command is PID 1 of its own namespace, so whatever it leaves running ends
# with it; SIGTERM and SIGINT are passed on to it.
run_in_buildroot() {
  local xauth=${XAUTHORITY:-}
  unshare --mount --propagation private --pid --fork --kill-child bash -s -- "$BUILDROOT" "$CHECKOUT" "${HOME:-/root}" "$xauth" "$@" <<'INNER' &
set -e
root=$1 checkout=$2 home=$3 xauth=$4
shift 4
mount -t proc proc "$root/proc"
mount --rbind /dev "$root/dev"
mkdir -p "$root$home" "$root/tmp/.X11-unix"
mount --rbind "$home" "$root$home"
mkdir -p "$root$checkout"
mount --bind "$checkout" "$root$checkout"
[ -d /tmp/.X11-unix ] && mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
if [ -n "$xauth" ] && [ -f "$xauth" ]; then
  mkdir -p "$root$(dirname "$xauth")"
  touch "$root$xauth"
  mount --bind "$xauth" "$root$xauth"
fi
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
trap 'kill -TERM "$child" 2>/dev/null; wait "$child"; exit 143' TERM INT
chroot "$root" /usr/bin/env -C "$checkout" HOME="$home" PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin "$@" &
child=$!
wait "$child"
INNER
  local pid=$! status=0
  trap 'kill -TERM "$(cat /proc/'"$pid"'/task/'"$pid"'/children 2>/dev/null)" 2>/dev/null' TERM INT
  wait "$pid" || status=$?
  # A signal interrupts the first wait; wait again for the namespace to end.
  while kill -0 "$pid" 2>/dev/null; do wait "$pid" || status=$?; done
  trap - TERM INT
  return "$status"
}

BUILD_MODE=
decide_build_mode() {
  if host_has_sfml3; then
    BUILD_MODE=native
  elif host_is_debian_like_root; then
    BUILD_MODE=buildroot
    ensure_buildroot
  else
    say "Punching Game needs SFML 3 with its development files, CMake and a C++20 compiler."
    say "Install them from your distribution (for example: libsfml-dev >= 3.0, cmake, g++, pkg-config,"
    say "libgtk-3-dev; for the tests also libgtest-dev, libbenchmark-dev, xvfb, xdotool, python3-xlib,"
    say "python3-pil), or run this script as root on Debian or Ubuntu to get a Debian testing build root."
    exit 1
  fi
}

in_buildenv() {
  if [ "$BUILD_MODE" = native ]; then
    (cd "$CHECKOUT" && "$@")
  else
    run_in_buildroot "$@"
  fi
}
