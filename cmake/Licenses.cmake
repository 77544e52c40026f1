# The licences of everything the installed game holds or links, as one text in Debian's
# machine-readable copyright format: a stanza for each part, then each licence once. It comes in
# two forms, written at configure time into the build folder:
#   copyright-debian  for the Debian package: the licences that Debian keeps in
#                     /usr/share/common-licenses are named there instead of copied (Debian's rule);
#   LICENSES.txt      for every other install and package: every licence in full.
# SFML's and SheenBidi's texts come from their fetched sources; the texts of the parts that SFML
# bundles, and of FreeType and HarfBuzz in the versions SFML 3.1.0 pins, are in
# cmake/packaging/licenses/. So are those of the runtimes that the Windows build links in
# statically, copied from Debian's MinGW-w64 and GCC packages (their /usr/share/doc/*/copyright)
# and /usr/share/common-licenses/GPL-3.

set(_texts ${CMAKE_CURRENT_LIST_DIR}/packaging/licenses)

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

if(TARGET freetype)
  set(_linking " FreeType and HarfBuzz are built into the game. Portions of this software are
 copyright (C) 2025 The FreeType Project (https://freetype.org). All rights reserved.")
else()
  set(_linking " The game links the system's FreeType and HarfBuzz (their stanzas are below),
 and X11, udev, OpenGL and the C and C++ runtime libraries; its file dialog links GTK 3
 and GLib. Each of them comes with its own licence: on Debian in
 /usr/share/doc/PACKAGE/copyright.")
endif()

set(_head "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Punching Game
Comment: Punching Game ${PROJECT_VERSION} and what it is made of. SFML and the parts it bundles
 are built into the game.
 .
${_linking}
")

set(_game "Files: *
Copyright: The Punching Game developers
License: Punching-Game
 The game's own code, its arena picture and its icon. No licence for them has been published
 yet: all rights are reserved by their authors.
")

# The font's own licence file is in this format already: its stanza, for the font alone.
file(READ ${PROJECT_SOURCE_DIR}/assets/arial.ttf.LICENSE _font)
string(REGEX REPLACE "^.*\nFiles: \\*\n" "Files: assets/arial.ttf\n" _font "${_font}")
string(REGEX REPLACE "(\n \\.)?[ \n]+$" "\n" _font "${_font}")
string(APPEND _font "Comment: Liberation Sans Regular, of the Liberation Fonts\n"
  " (https://github.com/liberationfonts).\n")

# Stanzas are joined as text, not lists: licence texts hold semicolons.
set(_parts "${_game}\n${_font}")
set(_licences Expat WTFPL Khronos FTL MIT-Modern-Variant)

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
  set(_extlibs "_deps/sfml-src/extlibs/headers")
  string(APPEND _parts "
Files: _deps/sfml-src/*
Copyright: ${_sfml_copyright}
License: Zlib
Comment: SFML ${PUNCHING_GAME_SFML_VERSION}, Graphics, Window and System modules.

Files: _deps/sheenbidi-src/*
Copyright: ${_sheenbidi_copyright}
License: Apache-2.0
Comment: SheenBidi, the Unicode bidirectional algorithm, built into SFML's Graphics module.

Files: ${_extlibs}/stb_image/*
Copyright: 2017 Sean Barrett
License: Expat
Comment: stb_image and stb_image_write, built into SFML. They are offered under the Expat
 licence or in the public domain; the Expat licence is taken here.

Files: ${_extlibs}/qoi/*
Copyright: 2021 Dominic Szablewski
License: Expat
Comment: The QOI image format, built into SFML.

Files: ${_extlibs}/cpp-unicodelib/*
Copyright: 2025 Yuji Hirose
License: Expat
Comment: cpp-unicodelib, built into SFML.

Files: ${_extlibs}/glad/*
Copyright: 2013-2020 The Khronos Group Inc.
 2008-2018 The Khronos Group Inc.
License: WTFPL and Apache-2.0 and Khronos
Comment: The OpenGL loader SFML builds in, generated by glad. glad's own output is offered
 under the WTFPL or CC0-1.0 (the WTFPL is taken here); the API registry it is made from is
 under the Apache License 2.0; the khrplatform.h it holds is under the Khronos licence.
")
  list(APPEND _licences Zlib Apache-2.0)
else()
  string(APPEND _head " .\n The system's SFML is linked, with its own licence.\n")
endif()

string(APPEND _parts "
Files: _deps/freetype-src/*
Copyright: 1996-2025 David Turner, Robert Wilhelm, and Werner Lemberg
License: FTL
Comment: FreeType is offered under the FreeType License or the GNU GPL version 2 or later;
 the FreeType License is taken here.

Files: _deps/harfbuzz-src/*
Copyright: 2010-2022 Google, Inc.
 2015-2020 Ebrahim Byagowi
 2019,2020 Facebook, Inc.
 2012,2015 Mozilla Foundation
 2011 Codethink Limited
 2008,2010 Nokia Corporation and/or its subsidiary(-ies)
 2009 Keith Stribley
 2011 Martin Hosken and SIL International
 2007 Chris Wilson
 2005,2006,2020,2021,2022,2023 Behdad Esfahbod
 2004,2007,2008,2009,2010,2013,2021,2022,2023 Red Hat, Inc.
 1998-2005 David Turner and Werner Lemberg
 2016 Igalia S.L.
 2022 Matthias Clasen
 2018,2021 Khaled Hosny
 2018,2019,2020 Adobe, Inc
 2013-2015 Alexei Podtelezhnikov
License: MIT-Modern-Variant
Comment: HarfBuzz, its \"Old MIT\" licence.
")

# A MinGW-w64 program holds the start-up code and parts of the C library of the MinGW-w64
# runtime; linked statically (see CMakeLists.txt), the game also holds winpthreads, libgcc and
# libstdc++.
if(MINGW)
  string(APPEND _head " The C and C++ runtime libraries of MinGW-w64 and GCC are built into\n"
    " punching-game.exe too.\n")
  string(APPEND _parts "
Files: mingw-w64-crt/*
Copyright: 2009-2016 the mingw-w64 project
License: ZPL-2.1
Comment: The MinGW-w64 runtime: the program's start-up code and the parts of its C library
 that the game uses.

Files: mingw-w64-crt/crt/*
 mingw-w64-crt/misc/*
Copyright: public-domain
License: public-domain
Comment: Most of the runtime's start-up code and many of its functions are in the public domain.

Files: mingw-w64-crt/gdtoa/*
Copyright: 1997-2001 Lucent Technologies
License: Lucent
Comment: Number conversion, used by the runtime's printf and strtod.

Files: mingw-w64-crt/gdtoa/strtodnrp.c
Copyright: 2004, 2005 David M. Gay
 1998, 2000 Lucent Technologies
License: David-Gay

Files: mingw-w64-crt/stdio/mingw_pformat.*
 mingw-w64-crt/stdio/mingw_vsnprintf.c
 mingw-w64-crt/stdio/mingw_vsprintf.c
Copyright: Keith Marshall
License: Keith-Marshall

Files: mingw-w64-libraries/winpthreads/*
Copyright: 2011-2016 mingw-w64 project
License: Expat
Comment: winpthreads, the POSIX threads that GCC's C++ threads run on.

Files: mingw-w64-libraries/winpthreads/include/pthread.h
 mingw-w64-libraries/winpthreads/include/pthread_compat.h
Copyright: 2010 Lockless Inc.
License: BSD-3-clause-Lockless

Files: libgcc/*
 libstdc++-v3/*
Copyright: 1986-2022 Free Software Foundation, Inc.
License: GPL-3+ with GCC-exception-3.1 exception
Comment: GCC's libgcc and libstdc++, the C++ standard library. They are offered under
 the GNU General Public License, version 3 or later, with the GCC Runtime Library Exception,
 version 3.1, which lets a program compiled with GCC carry them under the program's own
 terms. Both texts are below.
")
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
    elseif(EXISTS ${_texts}/${licence}.txt)
      _punching_game_field_text(text ${_texts}/${licence}.txt)
    else()
      _punching_game_field_text(text ${CMAKE_CURRENT_BINARY_DIR}/licences/${licence}.txt)
    endif()
    string(APPEND document "\nLicense: ${licence}\n${text}\n")
  endforeach()
  set(PUNCHING_GAME_LICENCES_${form} "${document}")
endforeach()

_punching_game_write(${CMAKE_CURRENT_BINARY_DIR}/copyright-debian "${PUNCHING_GAME_LICENCES_debian}")
_punching_game_write(${CMAKE_CURRENT_BINARY_DIR}/LICENSES.txt "${PUNCHING_GAME_LICENCES_full}")
