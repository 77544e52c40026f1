# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

# Cross build for 64-bit ARM Linux (arm64: Raspberry Pi OS, Debian arm64) on a Debian machine with
# the arm64 architecture added to dpkg, the cross compiler (g++-aarch64-linux-gnu) and the
# libraries' arm64 development packages, which install beside the build machine's own.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(PUNCHING_GAME_TRIPLE aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${PUNCHING_GAME_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${PUNCHING_GAME_TRIPLE}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${PUNCHING_GAME_TRIPLE})

# pkg-config would hand over the build machine's GTK: only the arm64 .pc files count.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${PUNCHING_GAME_TRIPLE}/pkgconfig:/usr/share/pkgconfig)

# The tests run the arm64 programs under qemu, which the kernel also starts them with (binfmt_misc)
# when the game starts its file dialog.
find_program(PUNCHING_GAME_QEMU NAMES qemu-aarch64-static qemu-aarch64)
if(PUNCHING_GAME_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PUNCHING_GAME_QEMU})
endif()
