#!/usr/bin/env bash
# Sourced by the play, test, package and benchmark commands. `ensure_tools GROUP...` makes sure
# that what those groups need is on the machine: on Debian or Ubuntu as root it installs what is
# missing with apt; as anyone else it prints one line naming what to install and exits non-zero.
# Groups: play (build and run the game), test (the test suites and benchmarks), windows (the
# Windows cross build, and icoutils to read the executable's resources), wine (Wine, to play
# the Windows build), package (the Debian package tools, and NSIS for the Windows installer),
# fuzz (clang and libFuzzer, for tests/fuzz).
# The arm64 cross build has `ensure_arm64` (qemu, the cross compiler, and the play and test groups'
# development packages for arm64); `arm64_unavailable` says where the machine can't have it.
# Being sourced, it sets no shell options: the commands that source it set their own.

CHECKOUT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
MIN_CMAKE=3.29

PACKAGES_play=(
  g++ make cmake git ca-certificates pkgconf
  libgtk-3-dev libx11-dev libxrandr-dev libxcursor-dev libxi-dev libudev-dev libgl-dev
  libfreetype-dev libharfbuzz-dev libjpeg62-turbo-dev libspng-dev
)
PACKAGES_test=(
  libgtest-dev libbenchmark-dev zlib1g-dev xvfb xauth libgl1-mesa-dri xdotool openbox wmctrl
  xfwm4 mutter i3-wm dwm dbus-daemon dbus-bin
  python3 python3-xlib python3-pil
)
PACKAGES_windows=(g++-mingw-w64-x86-64-posix icoutils)
PACKAGES_wine=(wine64 wine)
PACKAGES_fuzz=(clang-14 libclang-rt-14-dev libfuzzer-14-dev)
PACKAGES_package=(dpkg-dev fakeroot file lintian zip unzip nsis)
# The arm64 build: qemu to play it, the cross compiler, and the development packages of the play
# and test groups for arm64, which Debian installs beside the build machine's own.
ARM64=arm64
PACKAGES_qemu=(qemu-user-static binfmt-support)
PACKAGES_arm64=(g++-aarch64-linux-gnu)
for package in "${PACKAGES_play[@]}" "${PACKAGES_test[@]}"; do
  if [[ $package == *-dev ]]; then PACKAGES_arm64+=("$package:$ARM64"); fi
done
unset package

say() { printf '%s\n' "$*" >&2; }

is_debian_like() {
  [ -r /etc/os-release ] && grep -Eq '^(ID|ID_LIKE)=.*(debian|ubuntu)' /etc/os-release &&
    command -v apt-get >/dev/null 2>&1
}

# NAME, or NAME:ARCH for another architecture's (multiarch); a name alone is the build
# machine's own package, or one for every architecture.
package_installed() {
  local name=${1%%:*} arch=${1#*:}
  [ "$name" != "$1" ] || arch="$(dpkg --print-architecture 2>/dev/null)|all"
  dpkg-query -W -f='${db:Status-Status} ${Architecture}\n' "$name" 2>/dev/null |
    grep -Eqx "installed ($arch)"
}

version_at_least() { # VERSION MINIMUM
  [ "$(printf '%s\n%s\n' "$2" "$1" | sort -V | head -n 1)" = "$2" ]
}

cmake_is_recent() {
  command -v cmake >/dev/null 2>&1 &&
    version_at_least "$(cmake --version | head -n 1 | awk '{print $3}')" "$MIN_CMAKE"
}

release_codename() { (. /etc/os-release && printf '%s\n' "${VERSION_CODENAME:-}"); }

# The distribution's own archive as the machine's apt sources name it: the first entry that is
# not the security archive, in whichever of the two sources formats the machine uses.
apt_main_source() {
  local file
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    awk -v RS= '/(^|\n)Suites:[^\n]*[a-z]/ && !/security/ { print; exit }' "$file" |
      grep -q . && { printf 'deb822 %s\n' "$file"; return 0; }
  done
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    grep -Eq '^[[:space:]]*deb[[:space:]]' "$file" && grep -Ev 'security' "$file" |
      grep -Eq '^[[:space:]]*deb[[:space:]]' && { printf 'list %s\n' "$file"; return 0; }
  done
  return 1
}

# Adds the release's backports suite from the same archive, in the same format, so that a CMake
# new enough for the game's libraries can be installed on releases that ship an older one.
add_backports_source() {
  local codename=$1 format file
  read -r format file < <(apt_main_source) || { say "No Debian archive found in the apt sources."; return 1; }
  if [ "$format" = deb822 ]; then
    awk -v RS= -v suite="$codename-backports" '
      !/security/ && !done {
        n = split($0, lines, "\n")
        for (i = 1; i <= n; i++) {
          if (lines[i] ~ /^Suites:/) lines[i] = "Suites: " suite
          if (lines[i] !~ /^#/) printf "%s\n", lines[i]
        }
        done = 1
      }' "$file" >/etc/apt/sources.list.d/punching-game-backports.sources
  else
    grep -Ev 'security' "$file" | grep -E '^[[:space:]]*deb[[:space:]]' | head -n 1 |
      awk -v suite="$codename-backports" '{
        for (i = 2; i <= NF; i++) if ($i !~ /^\[/ && $i !~ /\]$/ && $i ~ /:\/\//) { $(i + 1) = suite; break }
        print }' >/etc/apt/sources.list.d/punching-game-backports.list
  fi
}

candidate_version() {
  apt-cache policy "$1" 2>/dev/null | awk '/Candidate:/ {print $2}'
}

# Some releases have no Wine at all (Debian testing at times). There it prints one line that says
# so and succeeds; wherever Wine is installed or can be, it fails.
wine_unavailable() {
  package_installed wine64 && return 1
  is_debian_like || return 1
  local version
  version=$(candidate_version wine64)
  if [ -z "$version" ] && [ "$(id -u)" = 0 ]; then
    # Package lists may not have been read yet on this machine.
    apt-get update -qq >&2
    version=$(candidate_version wine64)
  fi
  [ -z "$version" ] || [ "$version" = "(none)" ] || return 1
  printf '%s has no Wine package (no installation candidate for wine64)\n' \
    "$(. /etc/os-release && printf '%s' "${PRETTY_NAME:-this release}")"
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
  elif [ ! -d /proc/sys/fs/binfmt_misc ]; then
    why="the kernel has no binfmt_misc to start arm64 programs under qemu"
  fi
  [ -n "$why" ] || return 1
  printf '%s\n' "$why"
}

binfmt_mounted() { [ -e /proc/sys/fs/binfmt_misc/register ]; }
qemu_registered() { grep -qx enabled /proc/sys/fs/binfmt_misc/qemu-aarch64 2>/dev/null; }

# Debian 12's qemu-user-static registers through binfmt-support; Debian 13's leaves a systemd
# binfmt.d entry only, in the kernel's own format, which systemd reads at boot where it runs.
register_qemu() {
  local entry=/usr/lib/binfmt.d/qemu-aarch64.conf
  binfmt_mounted || mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
  if [ -e /proc/sys/fs/binfmt_misc/qemu-aarch64 ]; then
    echo 1 >/proc/sys/fs/binfmt_misc/qemu-aarch64 # registered, but switched off
  elif update-binfmts --display qemu-aarch64 >/dev/null 2>&1; then
    update-binfmts --enable qemu-aarch64
  elif [ -f "$entry" ]; then
    grep -v '^#' "$entry" >/proc/sys/fs/binfmt_misc/register
  fi
}

# qemu registered with the kernel for arm64 programs, the arm64 architecture in dpkg and the
# group's packages. qemu comes first: the arm64 libraries' own set-up runs arm64 programs (GTK's
# and GDK-Pixbuf's module caches). The registration is the kernel's, lost at each boot, so it is
# checked on every run.
ensure_arm64() {
  ensure_tools qemu
  if ! qemu_registered; then
    if [ "$(id -u)" != 0 ]; then
      say "The arm64 build plays under qemu, which the kernel does not start arm64 programs with; as root, mount binfmt_misc on /proc/sys/fs/binfmt_misc and run update-binfmts --enable qemu-aarch64 (Debian 12) or write /usr/lib/binfmt.d/qemu-aarch64.conf into its register (Debian 13)"
      exit 1
    fi
    register_qemu
    qemu_registered || { say "qemu could not be registered for arm64 programs."; exit 1; }
  fi
  if ! dpkg --print-foreign-architectures | grep -qx "$ARM64"; then
    if [ "$(id -u)" != 0 ]; then
      say "The arm64 build needs Debian's arm64 packages; as root, run: dpkg --add-architecture $ARM64 && apt-get update && apt-get install --no-install-recommends ${PACKAGES_arm64[*]}"
      exit 1
    fi
    say "Adding the $ARM64 architecture to dpkg for the arm64 build's libraries."
    dpkg --add-architecture "$ARM64"
  fi
  ensure_tools arm64
}

ensure_tools() {
  local group missing=() need_new_cmake=0 package
  for group in "$@"; do
    local -n list="PACKAGES_$group"
    for package in "${list[@]}"; do
      if ! package_installed "$package"; then missing+=("$package"); fi
    done
  done
  if ! cmake_is_recent; then
    # CMake comes on its own below, from wherever a recent enough one is.
    need_new_cmake=1
    missing=("${missing[@]/#cmake/}")
    read -r -a missing <<<"${missing[*]}"
  fi
  [ ${#missing[@]} -eq 0 ] && [ "$need_new_cmake" = 0 ] && return 0

  if ! is_debian_like; then
    if [ "$need_new_cmake" = 1 ] || ! command -v c++ >/dev/null 2>&1; then
      say "Punching Game needs CMake >= $MIN_CMAKE, a C++20 compiler, git, pkg-config and the development files of GTK 3, X11 (Xrandr, Xcursor, Xi), udev, OpenGL, FreeType, HarfBuzz, libjpeg-turbo and libspng; install them with your distribution's package manager."
      exit 1
    fi
    return 0 # Not a Debian system: trust that the libraries are there; CMake will name any that is not.
  fi

  local codename backports
  codename=$(release_codename)
  backports="$codename-backports"
  if [ "$(id -u)" != 0 ]; then
    local line="apt-get install --no-install-recommends ${missing[*]}"
    if [ "$need_new_cmake" = 1 ] && ! version_at_least "$(candidate_version cmake)" "$MIN_CMAKE"; then
      line="$line && apt-get install --no-install-recommends -t $backports cmake (with $backports in the apt sources)"
    fi
    say "Punching Game needs packages that are not installed; as root, run: $line"
    exit 1
  fi

  export DEBIAN_FRONTEND=noninteractive
  say "Installing: ${missing[*]}"
  apt-get update -qq >&2
  local cmake_args=()
  if [ "$need_new_cmake" = 1 ] && ! version_at_least "$(candidate_version cmake)" "$MIN_CMAKE"; then
    say "This release's CMake is older than $MIN_CMAKE: taking it from $backports."
    add_backports_source "$codename"
    apt-get update -qq >&2
    cmake_args=(-t "$backports")
  fi
  if [ ${#missing[@]} -gt 0 ]; then
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
  fi
  if [ "$need_new_cmake" = 1 ]; then
    apt-get install -y -qq --no-install-recommends "${cmake_args[@]}" cmake >&2
  fi
  cmake_is_recent || { say "CMake >= $MIN_CMAKE could not be installed."; exit 1; }
}
