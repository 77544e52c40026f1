# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

# Cross build for 64-bit Windows with MinGW-w64 (Debian: g++-mingw-w64-x86-64-posix). The posix
# thread model, since SFML uses std::thread and std::mutex.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PUNCHING_GAME_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PUNCHING_GAME_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PUNCHING_GAME_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${PUNCHING_GAME_MINGW_TRIPLE}-windres)

# Libraries and headers come from the MinGW tree only, never from the build machine's own.
set(CMAKE_FIND_ROOT_PATH /usr/${PUNCHING_GAME_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
