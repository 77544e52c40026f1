#!/usr/bin/env bash
# Sourced by the play, test, package and benchmark commands. `ensure_tools GROUP...` makes sure
# that what those groups need is on the machine: on Debian or Ubuntu as root it installs what is
# missing with apt; as anyone else it prints one line naming what to install and exits non-zero.
# Groups: play (build and run the game), test (the test suites and benchmarks), windows (the
# Windows cross build, and icoutils to read the executable's resources), fuzz (clang and libFuzzer, for tests/fuzz), wine (Wine, to play
# the Windows build), package (the Debian package tools, and NSIS for the Windows installer).
# Being sourced, it sets no shell options: the commands that source it set their own.

CHECKOUT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
MIN_CMAKE=3.29

PACKAGES_play=(
  g++ make cmake git ca-certificates pkgconf
  libgtk-3-dev libx11-dev libxrandr-dev libxcursor-dev libxi-dev libudev-dev libgl-dev
  libfreetype-dev libharfbuzz-dev libjpeg62-turbo-dev libspng-dev
)
PACKAGES_test=(
  libgtest-dev libbenchmark-dev zlib1g-dev xvfb xauth libgl1-mesa-dri xdotool openbox wmctrl xfwm4
  dbus-daemon dbus-bin
  python3 python3-xlib python3-pil
)
PACKAGES_windows=(g++-mingw-w64-x86-64-posix icoutils)
PACKAGES_wine=(wine64 wine)
PACKAGES_fuzz=(clang-14 libclang-rt-14-dev libfuzzer-14-dev)
PACKAGES_package=(dpkg-dev fakeroot file lintian zip unzip nsis)

say() { printf '%s\n' "$*" >&2; }

is_debian_like() {
  [ -r /etc/os-release ] && grep -Eq '^(ID|ID_LIKE)=.*(debian|ubuntu)' /etc/os-release &&
    command -v apt-get >/dev/null 2>&1
}

package_installed() {
  [ "$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null)" = installed ]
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
