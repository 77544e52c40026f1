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
# system's SFML 3.1, stb_image and QOI headers and the tools of its tests), arm64 (the arm64 cross build: qemu registered with
# the kernel, Debian's arm64 architecture, the cross compiler and the play and test groups'
# development packages for arm64). `arm64_unavailable`, `wine_unavailable` and
# `distribution_unavailable` say where the machine can't have those.
# Being sourced, it sets no shell options: the commands that source it set their own.
CHECKOUT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
MIN_CMAKE=3.29
# Releases whose own CMake is older than that and whose backports carry a newer one, for a
# machine that has not read its package lists yet and so can't say which CMake it would get.
OLD_CMAKE_RELEASES=(bookworm)
# Where the machine describes itself; the set-up's tests point these at files of their own.
OS_RELEASE=${SETUP_OS_RELEASE:-/etc/os-release}
APT_SOURCES=${SETUP_APT_SOURCES:-/etc/apt}
BINFMT_MISC=${SETUP_BINFMT_MISC:-/proc/sys/fs/binfmt_misc}

PACKAGES_play=(
  g++ make cmake git ca-certificates pkgconf
  libgtk-3-dev libx11-dev libxrandr-dev libxcursor-dev libxi-dev libudev-dev libgl-dev
  libfreetype-dev libharfbuzz-dev libjpeg62-turbo-dev libspng-dev
)
PACKAGES_test=(
  libgtest-dev libbenchmark-dev zlib1g-dev xvfb xauth libgl1-mesa-dri xdotool openbox wmctrl
  xfwm4 mutter i3-wm dwm kwin-x11 dbus-daemon dbus-bin xdg-desktop-portal xdg-desktop-portal-kde
  python3 python3-xlib python3-pil reuse clang-format
)
PACKAGES_distribution=(
  g++ make cmake pkgconf libsfml-dev libjpeg-dev libspng-dev zlib1g-dev libstb-dev libqoi-dev
  libgtk-3-dev libx11-dev libgtest-dev xvfb xauth libgl1-mesa-dri xdotool
  python3 python3-xlib python3-pil
)
PACKAGES_windows=(g++-mingw-w64-x86-64-posix icoutils)
PACKAGES_wine=(wine64 wine)
PACKAGES_fuzz=(clang-14 libclang-rt-14-dev libfuzzer-14-dev)
PACKAGES_package=(dpkg-dev fakeroot file lintian devscripts zip unzip nsis)
# The Debian source package's test (tests/packages/debian-source.sh), where the distribution
# preset can be built: debhelper and Debian's checks (the Build-Depends of
# packaging/debian/control are the distribution group's), and mmdebstrap for a fresh root to
# install it in.
PACKAGES_debsrc=(debhelper dpkg-dev lintian blhc devscripts mmdebstrap)
# The arm64 build: qemu to play it (installed first: the arm64 libraries' own set-up runs arm64
# programs, GTK's and GDK-Pixbuf's module caches), then the cross compiler and the development
# packages of the play and test groups for arm64, which Debian installs beside the build
# machine's own.
ARM64=arm64
PACKAGES_qemu=(qemu-user-static binfmt-support)
PACKAGES_arm64=(g++-aarch64-linux-gnu)
for package in "${PACKAGES_play[@]}" "${PACKAGES_test[@]}"; do
  if [[ $package == *-dev ]]; then PACKAGES_arm64+=("$package:$ARM64"); fi
done
unset package

say() { printf '%s\n' "$*" >&2; }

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

# The distribution's own archive as the machine's apt sources name it: the first entry that is
# not the security archive, in whichever of the two sources formats the machine uses.
apt_main_source() {
  local file
  for file in "$APT_SOURCES"/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    awk -v RS= '/(^|\n)Suites:[^\n]*[a-z]/ && !/security/ { print; exit }' "$file" |
      grep -q . && { printf 'deb822 %s\n' "$file"; return 0; }
  done
  for file in "$APT_SOURCES"/sources.list "$APT_SOURCES"/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    grep -Eq '^[[:space:]]*deb[[:space:]]' "$file" && grep -Ev 'security' "$file" |
      grep -Eq '^[[:space:]]*deb[[:space:]]' && { printf 'list %s\n' "$file"; return 0; }
  done
  return 1
}

# The release's backports suite from the same archive, in the same format: the file that holds
# it, then its lines. A CMake new enough for the game's libraries comes from there on releases
# that ship an older one.
backports_source() {
  local codename=$1 format file
  read -r format file < <(apt_main_source) || { say "No Debian archive found in the apt sources."; return 1; }
  if [ "$format" = deb822 ]; then
    printf '%s\n' "$APT_SOURCES/sources.list.d/punching-game-backports.sources"
    awk -v RS= -v suite="$codename-backports" '
      !/security/ && !done {
        n = split($0, lines, "\n")
        for (i = 1; i <= n; i++) {
          if (lines[i] ~ /^Suites:/) lines[i] = "Suites: " suite
          if (lines[i] !~ /^#/) printf "%s\n", lines[i]
        }
        done = 1
      }' "$file"
  else
    printf '%s\n' "$APT_SOURCES/sources.list.d/punching-game-backports.list"
    grep -Ev 'security' "$file" | grep -E '^[[:space:]]*deb[[:space:]]' | head -n 1 |
      awk -v suite="$codename-backports" '{
        for (i = 2; i <= NF; i++) if ($i !~ /^\[/ && $i !~ /\]$/ && $i ~ /:\/\//) { $(i + 1) = suite; break }
        print }'
  fi
}

add_backports_source() {
  local lines file
  lines=$(backports_source "$1") || return 1
  file=${lines%%$'\n'*}
  printf '%s\n' "${lines#*$'\n'}" >"$file"
}

# The same source written by a command for a root shell, each line single-quoted.
backports_source_command() {
  local lines file line command="printf '%s\n'"
  lines=$(backports_source "$1") || return 1
  file=${lines%%$'\n'*}
  while IFS= read -r line; do
    command+=" '${line//\'/\'\\\'\'}'"
  done <<<"${lines#*$'\n'}"
  printf '%s >%s\n' "$command" "$file"
}

candidate_version() {
  apt-cache policy "$1" 2>/dev/null | awk '/Candidate:/ {print $2}'
}

# Whether the machine has read its package lists: a fresh one knows only what it has installed.
lists_read() {
  apt-cache policy 2>/dev/null | awk '/^ *[0-9]+ / && !/dpkg\/status/ { found = 1 } END { exit !found }'
}

# Whether the CMake that the release's own archive offers is new enough.
release_cmake_is_recent() { # CODENAME
  local version
  version=$(candidate_version cmake)
  if [ -z "$version" ] || [ "$version" = "(none)" ]; then
    [[ " ${OLD_CMAKE_RELEASES[*]} " != *" $1 "* ]]
    return
  fi
  version_at_least "$version" "$MIN_CMAKE"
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

ensure_tools() {
  local group package native=() foreign=() maybe=() arm64=0 need_cmake=0 register=0 architecture=0
  local root=0
  [ "$(id -u)" = 0 ] && root=1
  for group in "$@"; do
    if [ "$group" = arm64 ]; then
      arm64=1
      group=qemu
      for package in "${PACKAGES_arm64[@]}"; do
        package_installed "$package" || foreign+=("$package")
      done
    fi
    local -n list="PACKAGES_$group"
    for package in "${list[@]}"; do
      # Any CMake recent enough will do, wherever it came from: it is checked by its version.
      [ "$package" = cmake ] && continue
      if package_installed "$package"; then continue; fi
      # Not every release has Wine; where the lists have not been read, the root shell that
      # reads them installs it if there is one.
      if [ "$group" = wine ] && [ "$root" = 0 ] && ! lists_read; then
        maybe+=("$package")
      else
        native+=("$package")
      fi
    done
  done
  cmake_is_recent || need_cmake=1
  if [ "$arm64" = 1 ]; then
    qemu_registered || register=1
    dpkg --print-foreign-architectures | grep -qx "$ARM64" || architecture=1
  fi
  [ $((${#native[@]} + ${#foreign[@]} + ${#maybe[@]} + need_cmake + register + architecture)) -eq 0 ] &&
    return 0

  if ! is_debian_like; then
    if [ "$need_cmake" = 1 ] || ! command -v c++ >/dev/null 2>&1; then
      say "Punching Game needs CMake >= $MIN_CMAKE, a C++20 compiler, git, pkg-config and the development files of GTK 3, X11 (Xrandr, Xcursor, Xi), udev, OpenGL, FreeType, HarfBuzz, libjpeg-turbo and libspng; install them with your distribution's package manager."
      exit 1
    fi
    return 0 # Not a Debian system: trust that the libraries are there; CMake will name any that is not.
  fi

  local codename backports=
  codename=$(release_codename)
  if [ "$root" = 1 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq >&2
  fi
  if [ "$need_cmake" = 1 ]; then
    if release_cmake_is_recent "$codename"; then
      native+=(cmake)
    elif [ "$(release_id)" = debian ]; then
      backports=$codename-backports
    else
      # Ubuntu's backports carry no CMake.
      say "Punching Game needs CMake >= $MIN_CMAKE, newer than this release's $(candidate_version cmake); install one of CMake's own releases, then run this again."
      exit 1
    fi
  fi

  if [ "$root" = 0 ]; then
    # The same steps as below, in one command: the lists are read again after each source.
    local steps=() source
    if [ -n "$backports" ]; then
      source=$(backports_source_command "$codename") || exit 1
      steps+=("$source")
    fi
    [ $((${#native[@]} + ${#foreign[@]} + ${#maybe[@]})) -eq 0 ] && [ -z "$backports" ] ||
      steps+=("apt-get update")
    [ ${#native[@]} -eq 0 ] || steps+=("apt-get install --no-install-recommends ${native[*]}")
    [ ${#maybe[@]} -eq 0 ] || steps+=("if apt-cache policy ${maybe[0]} | grep -q 'Candidate: [^(]';\
 then apt-get install --no-install-recommends ${maybe[*]}; fi")
    [ -z "$backports" ] || steps+=("apt-get install --no-install-recommends -t $backports cmake")
    [ "$register" = 0 ] || steps+=("$QEMU_REGISTRATION")
    [ "$architecture" = 0 ] || steps+=("dpkg --add-architecture $ARM64" "apt-get update")
    [ ${#foreign[@]} -eq 0 ] || steps+=("apt-get install --no-install-recommends ${foreign[*]}")
    local command=${steps[0]} step
    for step in "${steps[@]:1}"; do command+=" && $step"; done
    say "Punching Game needs software that is not installed or set up; as root, run: $command"
    exit 1
  fi

  say "Installing: ${native[*]}${backports:+ cmake from $backports}${foreign[*]:+ ${foreign[*]}}"
  if [ -n "$backports" ]; then
    say "This release's CMake is older than $MIN_CMAKE: taking it from $backports."
    add_backports_source "$codename" || exit 1
    apt-get update -qq >&2
  fi
  if [ ${#native[@]} -gt 0 ]; then
    apt-get install -y -qq --no-install-recommends "${native[@]}" >&2
  fi
  if [ -n "$backports" ]; then
    apt-get install -y -qq --no-install-recommends -t "$backports" cmake >&2
  fi
  cmake_is_recent || { say "CMake >= $MIN_CMAKE could not be installed."; exit 1; }
  if [ "$register" = 1 ]; then
    eval "$QEMU_REGISTRATION"
    qemu_registered || { say "qemu could not be registered for arm64 programs."; exit 1; }
  fi
  if [ "$architecture" = 1 ]; then
    say "Adding the $ARM64 architecture to dpkg for the arm64 build's libraries."
    dpkg --add-architecture "$ARM64"
    apt-get update -qq >&2
  fi
  if [ ${#foreign[@]} -gt 0 ]; then
    apt-get install -y -qq --no-install-recommends "${foreign[@]}" >&2
  fi
}
