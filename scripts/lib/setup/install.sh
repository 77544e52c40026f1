# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

# Installing what is missing, as root, or printing the one command that does, for anyone else.
# Sourced by scripts/lib/setup.sh; being sourced, it sets no shell options.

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
