# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

# What each command needs: the packages of each group, and the oldest CMake the build takes.
# Sourced by scripts/lib/setup.sh; being sourced, it sets no shell options.

MIN_CMAKE=3.29

# Releases whose own CMake is older than that and whose backports carry a newer one, for a
# machine that has not read its package lists yet and so can't say which CMake it would get.
OLD_CMAKE_RELEASES=(bookworm)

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
# preset can be built: build-essential, which dpkg-buildpackage asks for in every build,
# debhelper and Debian's checks (the Build-Depends of
# packaging/debian/control are the distribution group's), and mmdebstrap for a fresh root to
# install it in.
PACKAGES_debsrc=(build-essential debhelper dpkg-dev lintian blhc devscripts mmdebstrap)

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
