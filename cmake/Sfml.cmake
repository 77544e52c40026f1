# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

# SFML, pinned: the pixel tests are exact for this release. By default it is fetched and built
# statically beside the game (Graphics, Window and System only); PUNCHING_GAME_SYSTEM_SFML takes an
# installed SFML 3.1 instead.
set(PUNCHING_GAME_SFML_VERSION 3.1.0)

if(PUNCHING_GAME_SYSTEM_SFML)
  find_package(SFML 3.1 REQUIRED COMPONENTS Graphics Window System)
  return()
endif()

include(FetchContent)
set(BUILD_SHARED_LIBS OFF)
set(SFML_BUILD_AUDIO OFF)
set(SFML_BUILD_NETWORK OFF)
set(SFML_BUILD_DOC OFF)
set(SFML_BUILD_EXAMPLES OFF)
set(SFML_BUILD_TEST_SUITE OFF)
# On Linux SFML takes FreeType and HarfBuzz from the system (its default there): every desktop
# has them, and the build stays short. Elsewhere it builds its own.
FetchContent_Declare(SFML
  GIT_REPOSITORY https://github.com/SFML/SFML.git
  GIT_TAG ${PUNCHING_GAME_SFML_VERSION}
  GIT_SHALLOW ON
  EXCLUDE_FROM_ALL
  SYSTEM)
FetchContent_MakeAvailable(SFML)

# SFML's own FreeType and HarfBuzz are static libraries that need each other.
if(TARGET freetype AND TARGET harfbuzz)
  target_link_libraries(sfml-graphics PRIVATE "$<LINK_GROUP:RESCAN,freetype,harfbuzz>")
endif()
