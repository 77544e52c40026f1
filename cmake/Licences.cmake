# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

# The licences of everything the installed game holds or links, as one text in Debian's
# machine-readable copyright format: a stanza for each part, then each licence once. It comes in
# two forms, written at configure time into the build folder:
#   copyright-debian  for the Debian package: the licences that Debian keeps in
#                     /usr/share/common-licenses are named there instead of copied (Debian's rule);
#   LICENSES.txt      for every other install and package: every licence in full.
# Each stanza is a file of packaging/copyright/, joined here, for what this build holds: the
# fetched SFML and what it bundles, or the system's SFML with the stb_image and QOI headers that
# the game then compiles in from the system; the picture decoders, built in or linked. A stanza's
# Files names a part's files as they stand in its own source, under its repository's name
# (SFML/*), or a system header as its package installs it (usr/include/qoi.h). The licences carry
# the names that Debian's copyright format gives them (the MIT licence's text is Expat there, the
# font's OFL-1.1), not SPDX's, which the sources' headers use. The texts and copyright lines
# of SFML, SheenBidi and, where they are built in, FreeType and HarfBuzz come from their fetched
# sources; the MIT licence, the game's own, from LICENSES/ (the repository's licences, as REUSE
# keeps them); the texts of the parts that SFML bundles, of FreeType and HarfBuzz in the versions
# SFML 3.1.0 pins, and of the picture decoders, are in packaging/licences/. So are those of the runtimes that the
# Windows build links in statically, copied from Debian's MinGW-w64 and GCC packages (their
# /usr/share/doc/*/copyright) and /usr/share/common-licenses/GPL-3.
#
# Adding a library that the game holds or links takes:
# - its stanza, packaging/copyright/NAME.in: the fields Files, Copyright, License as the others
#   have them; copyright lines that the library's own sources carry are read from there (as
#   SFML's and SheenBidi's are below) and filled in as @NAME@;
# - its name in the _punching_game_stanzas() call of the builds that hold it: every build, the
#   fetched SFML's (DEFINED sfml_SOURCE_DIR), the built-in or system FreeType's and HarfBuzz's
#   (TARGET freetype), or the Windows build's (MINGW);
# - each licence that no part had before in _licences, beside that call: its text in
#   packaging/licences/LICENCE.txt, or copied from the fetched sources into the build
#   folder's licences/; in _common_licences as well when Debian keeps it in
#   /usr/share/common-licenses;
# - the package tests: the licence's name among those that tests/packages/test_install.py
#   finds in the installed copyright file (the Linux packages hold the same text) and, for the
#   Windows build, that tests/packages/test_zip_layout.py finds in the zip's LICENSES.txt; for a
#   system library that the Linux build links, its package among the Depends that
#   tests/packages/test_deb.py expects (dpkg-shlibdeps finds it);
# - scripts/lib/setup.sh: a system library's development package in the group of the builds that
#   link it (`play` for the Linux build, `windows` for the cross build). A fetched one needs no
#   package but a local mirror for offline builds (the list in docs/building.md).

set(_texts ${PROJECT_SOURCE_DIR}/packaging/licences)

# A file's text as the continuation lines of a field: each line indented by one space, empty
# lines as " .", trailing blanks dropped.
function(_punching_game_field_text out path)
  file(READ "${path}" text)
  string(REGEX REPLACE "[ \t\r]+\n" "\n" text "${text}")
  string(REGEX REPLACE "^\n+" "" text "${text}")
  string(REGEX REPLACE "[ \t\r\n]+$" "" text "${text}")
  string(REPLACE "\n" "\n " text " ${text}")
  # Two passes, as a run of empty lines shares its newlines between matches.
  string(REPLACE "\n \n" "\n .\n" text "${text}")
  string(REPLACE "\n \n" "\n .\n" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Rewritten only when changed, so that an unchanged configure installs nothing anew.
function(_punching_game_write path content)
  if(EXISTS "${path}")
    file(READ "${path}" old)
    if(old STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE "${path}" "${content}")
endfunction()

set(_stanzas ${PROJECT_SOURCE_DIR}/packaging/copyright)

# The stanzas of packaging/copyright/ named, filled in from this scope's variables (@NAME@)
# and joined as text, not as a list: licence texts hold semicolons.
macro(_punching_game_stanzas out)
  set(${out} "")
  foreach(_name ${ARGN})
    file(READ ${_stanzas}/${_name}.in _stanza)
    string(CONFIGURE "${_stanza}" _stanza @ONLY)
    if("${${out}}" STREQUAL "")
      set(${out} "${_stanza}")
    else()
      string(APPEND ${out} "\n${_stanza}")
    endif()
  endforeach()
endmacro()

# Where FreeType and HarfBuzz are built in, their texts come from their fetched sources; where the
# system's are linked, from the copies in packaging/licences/ of the versions SFML pins.
include(FetchContent)
FetchContent_GetProperties(freetype SOURCE_DIR _freetype)
FetchContent_GetProperties(harfbuzz SOURCE_DIR _harfbuzz)
if(NOT DEFINED sfml_SOURCE_DIR)
  # The system's SFML brings the fonts' libraries itself.
  if(PUNCHING_GAME_BUNDLED_PICTURE_LIBRARIES)
    set(_linking_stanza linking-system-sfml-pictures-built-in)
  else()
    set(_linking_stanza linking-system-sfml)
  endif()
  set(_harfbuzz_copying ${_texts}/harfbuzz-COPYING)
elseif(TARGET freetype AND _freetype AND _harfbuzz)
  set(_linking_stanza linking-built-in)
  configure_file(${_freetype}/docs/FTL.TXT ${CMAKE_CURRENT_BINARY_DIR}/licences/FTL.txt COPYONLY)
  set(_harfbuzz_copying ${_harfbuzz}/COPYING)
else()
  # The portable Linux archive's build has the picture decoders built in all the same.
  if(PUNCHING_GAME_BUNDLED_PICTURE_LIBRARIES)
    set(_linking_stanza linking-system-pictures-built-in)
  else()
    set(_linking_stanza linking-system)
  endif()
  set(_harfbuzz_copying ${_texts}/harfbuzz-COPYING)
endif()
# HarfBuzz's COPYING: its copyright lines, then its licence from "Permission" on.
file(STRINGS ${_harfbuzz_copying} _harfbuzz_copyright ENCODING UTF-8 REGEX "^Copyright ")
list(TRANSFORM _harfbuzz_copyright REPLACE "^Copyright \\(C\\) |^Copyright © " "")
list(TRANSFORM _harfbuzz_copyright REPLACE "  +" " ")
list(JOIN _harfbuzz_copyright "\n " _harfbuzz_copyright)
file(READ ${_harfbuzz_copying} _harfbuzz_licence)
string(REGEX REPLACE "^.*\nPermission" "Permission" _harfbuzz_licence "${_harfbuzz_licence}")
_punching_game_write(${CMAKE_CURRENT_BINARY_DIR}/licences/MIT-Modern-Variant.txt
  "${_harfbuzz_licence}")

_punching_game_stanzas(_linking ${_linking_stanza})
string(REGEX REPLACE "\n$" "" _linking "${_linking}")

# The font's own licence file is in this format already: its stanza, for the font alone.
file(READ ${PROJECT_SOURCE_DIR}/assets/arial.ttf.LICENSE _font)
string(REGEX REPLACE "^.*\nFiles: \\*\n" "Files: assets/arial.ttf\n" _font "${_font}")
string(REPLACE "\nLicense: SIL-OFL-1.1\n" "\nLicense: OFL-1.1\n" _font "${_font}")
string(REGEX REPLACE "(\n \\.)?[ \n]+$" "\n" _font "${_font}")
string(APPEND _font "Comment: Liberation Sans Regular, of the Liberation Fonts\n"
  " (https://github.com/liberationfonts).\n")

# The game's own licence, and that of the parts under the same, is the repository's
# LICENSES/MIT.txt from "Permission" on: its first lines are a template for a copyright line.
file(READ ${PROJECT_SOURCE_DIR}/LICENSES/MIT.txt _mit)
string(REGEX REPLACE "^.*\nPermission" "Permission" _mit "${_mit}")
_punching_game_write(${CMAKE_CURRENT_BINARY_DIR}/licences/Expat.txt "${_mit}")

_punching_game_stanzas(_parts game)
string(APPEND _parts "\n${_font}")
set(_licences Expat)

# The game compiles stb_image and the QOI decoder into its picture decoding, from SFML's copies
# (src/pictures/CMakeLists.txt), or from the system's headers where the system's SFML is linked.
if(DEFINED sfml_SOURCE_DIR)
  FetchContent_GetProperties(SheenBidi SOURCE_DIR _sheenbidi)
  file(STRINGS ${sfml_SOURCE_DIR}/license.md _sfml_copyright REGEX "^Copyright" LIMIT_COUNT 1)
  string(REGEX REPLACE "^Copyright \\(C\\) ([0-9-]+) (.*) - (.*)$" "\\1 \\2 <\\3>" _sfml_copyright
    "${_sfml_copyright}")
  file(READ ${sfml_SOURCE_DIR}/license.md _zlib)
  string(REGEX REPLACE "^Copyright[^\n]*\n+" "" _zlib "${_zlib}")
  _punching_game_write(${CMAKE_CURRENT_BINARY_DIR}/licences/Zlib.txt "${_zlib}")
  file(READ ${_sheenbidi}/README.md _readme)
  string(REGEX MATCH "Copyright \\(C\\) ([0-9-]+ [^\n]+)" _ "${_readme}")
  set(_sheenbidi_copyright "${CMAKE_MATCH_1}")
  configure_file(${_sheenbidi}/LICENSE ${CMAKE_CURRENT_BINARY_DIR}/licences/Apache-2.0.txt COPYONLY)
  set(_sfml_linking "SFML and the parts it bundles\n are built into the game.")
  set(_stb_image_files "SFML/extlibs/headers/stb_image/*")
  set(_stb_image_where "from SFML's copy, which SFML builds in too, with stb_image_write")
  set(_qoi_files "SFML/extlibs/headers/qoi/*")
  set(_qoi_where "from SFML's copy, which SFML builds in too")
  _punching_game_stanzas(_sfml sfml sheenbidi stb_image qoi cpp-unicodelib glad)
  string(APPEND _parts "\n${_sfml}")
  # SFML links FreeType and HarfBuzz into the game: its own, or the system's.
  _punching_game_stanzas(_fonts_libraries freetype harfbuzz)
  string(APPEND _parts "\n${_fonts_libraries}")
  list(APPEND _licences Zlib Apache-2.0 WTFPL Khronos FTL MIT-Modern-Variant)
else()
  # As the package that has them installs them: no leading slash, as every Files pattern.
  string(REGEX REPLACE "^/" "" _stb_image_files "${PUNCHING_GAME_STB_IMAGE_DIR}/stb_image.h")
  string(REGEX REPLACE "^/" "" _qoi_files "${PUNCHING_GAME_QOI_DIR}/qoi.h")
  set(_stb_image_where "from the system's header")
  set(_qoi_where "from the system's header")
  set(_sfml_linking "It links the system's SFML and\n compiles in the system's stb_image and QOI headers.")
  _punching_game_stanzas(_decoders stb_image qoi)
  string(APPEND _parts "\n${_decoders}")
endif()
_punching_game_stanzas(_head head)

# The picture decoders (cmake/PictureLibraries.cmake): built in for Windows and the portable
# Linux archive, the system's otherwise. Their texts are in packaging/licences/; zlib's is
# SFML's where SFML is built in.
if(PUNCHING_GAME_BUNDLED_PICTURE_LIBRARIES)
  set(_picture_libraries "built into the game.")
else()
  set(_picture_libraries "the system's, which the game links.")
endif()
_punching_game_stanzas(_picture_decoders libjpeg-turbo libspng zlib)
string(APPEND _parts "\n${_picture_decoders}")
list(APPEND _licences IJG BSD-2-clause)
if(NOT Zlib IN_LIST _licences)
  list(APPEND _licences Zlib)
endif()

# A MinGW-w64 program holds the start-up code and parts of the C library of the MinGW-w64
# runtime; linked statically (see CMakeLists.txt), the game also holds winpthreads, libgcc and
# libstdc++.
if(MINGW)
  string(APPEND _head " The C and C++ runtime libraries of MinGW-w64 and GCC are built into\n"
    " punching-game.exe too.\n")
  _punching_game_stanzas(_runtimes mingw-w64-crt mingw-w64-crt-public-domain gdtoa gdtoa-strtodnrp
    mingw-w64-pformat winpthreads winpthreads-lockless gcc-runtime)
  string(APPEND _parts "\n${_runtimes}")
  list(APPEND _licences ZPL-2.1 public-domain Lucent David-Gay Keith-Marshall BSD-3-clause-Lockless
    GPL-3 GCC-exception-3.1)
endif()

# Debian keeps these in /usr/share/common-licenses.
set(_common_licences Apache-2.0)

foreach(form debian full)
  set(document "${_head}\n${_parts}")
  foreach(licence IN LISTS _licences)
    if(form STREQUAL debian AND licence IN_LIST _common_licences)
      set(text " On Debian systems the full text of this licence is in\n /usr/share/common-licenses/${licence}.")
    elseif(EXISTS ${CMAKE_CURRENT_BINARY_DIR}/licences/${licence}.txt)
      _punching_game_field_text(text ${CMAKE_CURRENT_BINARY_DIR}/licences/${licence}.txt)
    else()
      _punching_game_field_text(text ${_texts}/${licence}.txt)
    endif()
    string(APPEND document "\nLicense: ${licence}\n${text}\n")
  endforeach()
  set(PUNCHING_GAME_LICENCES_${form} "${document}")
endforeach()

_punching_game_write(${CMAKE_CURRENT_BINARY_DIR}/copyright-debian "${PUNCHING_GAME_LICENCES_debian}")
_punching_game_write(${CMAKE_CURRENT_BINARY_DIR}/LICENSES.txt "${PUNCHING_GAME_LICENCES_full}")
