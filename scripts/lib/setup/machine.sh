# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

# What the machine is and has: its release, its installed packages and CMake, and whether it
# can have Wine, the arm64 build and the distribution preset.
# Sourced by scripts/lib/setup.sh; being sourced, it sets no shell options.

# Where the machine describes itself; the set-up's tests point these at files of their own.
OS_RELEASE=${SETUP_OS_RELEASE:-/etc/os-release}
APT_SOURCES=${SETUP_APT_SOURCES:-/etc/apt}
BINFMT_MISC=${SETUP_BINFMT_MISC:-/proc/sys/fs/binfmt_misc}

is_debian_like() {
  [ -r "$OS_RELEASE" ] && grep -Eq '^(ID|ID_LIKE)=.*(debian|ubuntu)' "$OS_RELEASE" &&
    command -v apt-get >/dev/null 2>&1
}

# NAME, or NAME:ARCH for another architecture's (multiarch); a name alone is the build
# machine's own package, or one for every architecture. A name that an installed package
# provides counts too: apt installs the provider for it (Debian testing's qemu-user provides
# qemu-user-static).
package_installed() {
  local name=${1%%:*} arch=${1#*:}
  : "${NATIVE_ARCH:=$(dpkg --print-architecture 2>/dev/null)}"
  [ "$name" != "$1" ] || arch="$NATIVE_ARCH|all"
  dpkg-query -W -f='${db:Status-Status} ${Architecture}\n' "$name" 2>/dev/null |
    grep -Eqx "installed ($arch)" && return 0
  [ -n "${PROVIDED+set}" ] || PROVIDED=$(dpkg-query -W -f='${db:Status-Status} ${Architecture} ${Provides}\n' 2>/dev/null |
    awk '$1 == "installed" { arch = $2; $1 = $2 = ""; n = split($0, names, ",")
      for (i = 1; i <= n; i++) { split(names[i], words, " "); print words[1] ":" arch } }')
  grep -Eqx "$name:($arch)" <<<"$PROVIDED"
}

version_at_least() { # VERSION MINIMUM
  [ "$(printf '%s\n%s\n' "$2" "$1" | sort -V | head -n 1)" = "$2" ]
}

cmake_is_recent() {
  command -v cmake >/dev/null 2>&1 &&
    version_at_least "$(cmake --version | head -n 1 | awk '{print $3}')" "$MIN_CMAKE"
}

release_codename() { (. "$OS_RELEASE" && printf '%s\n' "${VERSION_CODENAME:-}"); }
release_id() { (. "$OS_RELEASE" && printf '%s\n' "${ID:-}"); }

candidate_version() {
  apt-cache policy "$1" 2>/dev/null | awk '/Candidate:/ {print $2}'
}

# Whether the machine has read its package lists: a fresh one knows only what it has installed.
lists_read() {
  apt-cache policy 2>/dev/null | awk '/^ *[0-9]+ / && !/dpkg\/status/ { found = 1 } END { exit !found }'
}

# Some releases have no Wine at all (Debian testing at times). There it prints one line that says
# so and succeeds; wherever Wine is installed or can be, it fails.
wine_unavailable() {
  package_installed wine64 && return 1
  is_debian_like || return 1
  if ! lists_read; then
    # Only root can read them; for anyone else the set-up's command finds out.
    [ "$(id -u)" = 0 ] || return 1
    apt-get update -qq >&2
  fi
  local version
  version=$(candidate_version wine64)
  [ -z "$version" ] || [ "$version" = "(none)" ] || return 1
  printf '%s has no Wine package (no installation candidate for wine64)\n' \
    "$(. "$OS_RELEASE" && printf '%s' "${PRETTY_NAME:-this release}")"
}

# The distribution preset needs the release's own SFML 3.1 (Debian testing has it, Debian 13 has
# 2.6). Where the release has none it prints one line that says so and succeeds; wherever it
# has, it fails.
distribution_unavailable() {
  if ! is_debian_like; then
    printf 'not a Debian system, whose packages the distribution preset is set up with\n'
    return 0
  fi
  if ! lists_read; then
    [ "$(id -u)" = 0 ] || return 1
    apt-get update -qq >&2
  fi
  local version
  version=$(candidate_version libsfml-dev)
  version=${version#*:}
  if [ -n "$version" ] && [ "$version" != "(none)" ] && version_at_least "$version" 3.1; then
    return 1
  fi
  printf '%s has no SFML 3.1 (libsfml-dev %s)\n' \
    "$(. "$OS_RELEASE" && printf '%s' "${PRETTY_NAME:-this release}")" "${version:-(none)}"
}

# The arm64 build needs Debian's multiarch on an amd64 machine, and a kernel that can hand arm64
# programs to qemu (binfmt_misc): the game starts its file dialog itself, so every program of
# it must start as a native one does. Where the machine can't have that it prints one line that
# says why and succeeds; wherever it can, it fails.
arm64_unavailable() {
  local why=
  if ! is_debian_like; then
    why="not a Debian system, which the arm64 build takes its libraries from (multiarch)"
  elif [ "$(dpkg --print-architecture)" != amd64 ]; then
    why="the arm64 build is cross-built on amd64 only (this machine is $(dpkg --print-architecture))"
  elif [ ! -d "$BINFMT_MISC" ]; then
    why="the kernel has no binfmt_misc to start arm64 programs under qemu"
  fi
  [ -n "$why" ] || return 1
  printf '%s\n' "$why"
}

qemu_registered() { grep -qx enabled "$BINFMT_MISC/qemu-aarch64" 2>/dev/null; }

# Registers qemu with the kernel for arm64 programs: the game starts its file dialog itself, so
# every program of it must start as a native one does. Debian 12's qemu-user-static registers
# through binfmt-support; Debian 13's leaves a systemd binfmt.d entry only, in the kernel's own
# format, which systemd reads at boot where it runs. The registration is the kernel's, lost at
# each boot. Shell code, for the root path to run and for anyone else to paste.
QEMU_REGISTRATION="{ [ -e $BINFMT_MISC/register ] || mount -t binfmt_misc binfmt_misc $BINFMT_MISC; }\
 && if [ -e $BINFMT_MISC/qemu-aarch64 ]; then echo 1 >$BINFMT_MISC/qemu-aarch64;\
 elif update-binfmts --display qemu-aarch64 >/dev/null 2>&1; then update-binfmts --enable qemu-aarch64;\
 else grep -v '^#' /usr/lib/binfmt.d/qemu-aarch64.conf >$BINFMT_MISC/register; fi"
