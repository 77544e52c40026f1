# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

# What `cmake --install` lays out. Two layouts:
# - the installed game (component `game`, the default): the programs (the game and its file
#   dialog, which the game finds beside itself) off PATH in PUNCHING_GAME_INSTALL_PROGRAMDIR, the
#   assets in PUNCHING_GAME_INSTALL_DATADIR/assets, and in CMAKE_INSTALL_BINDIR the command
#   players type: a launcher that changes into that folder (the game reads assets/ relative to
#   its working directory) and starts the game. Besides, a desktop entry that runs the
#   launcher, the manual page, the icon at each of its sizes, the licences. With GNUInstallDirs' defaults that is
#   bin/, libexec/punching-game/ and share/punching-game/; the Debian package moves the same
#   files to Debian's places for games, games/, lib/games/punching-game/ and
#   share/games/punching-game/, through these variables.
# - one folder that runs from wherever it is unpacked (component `portable`, only installed when
#   asked for: the portable archives): assets/, the licences, a README and, on Windows, the game
#   beside them; elsewhere the executables in bin/ and a launcher at the top.
# The documentation folder is named after the package, not the CMake project (SFML's own use of
# GNUInstallDirs has left an empty cache entry behind already).
if(NOT CMAKE_INSTALL_DOCDIR)
  set(CMAKE_INSTALL_DOCDIR share/doc/punching-game)
endif()
include(GNUInstallDirs)
# A string, not a path: a relative value stays relative to the prefix.
set(PUNCHING_GAME_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/punching-game CACHE STRING
  "Folder that holds the game's assets/ folder; the installed game starts there")
# On Windows, which has no launcher, the game stays in CMAKE_INSTALL_BINDIR.
if(WIN32)
  set(_programdir ${CMAKE_INSTALL_BINDIR})
else()
  set(_programdir ${CMAKE_INSTALL_LIBEXECDIR}/punching-game)
endif()
set(PUNCHING_GAME_INSTALL_PROGRAMDIR ${_programdir} CACHE STRING
  "Folder of the game's programs, off PATH: the launcher in CMAKE_INSTALL_BINDIR starts them")
option(PUNCHING_GAME_DEBIAN
  "Install as a Debian package does: the copyright file in Debian's form, a Debian changelog" OFF)

set(PUNCHING_GAME_MAINTAINER
  "Punching Game maintainers <maintainers@users.noreply.c-seed-1d228b2f.example>")

include(cmake/Licences.cmake)

# assets/arial.ttf is Liberation Sans Regular 2.1.5, byte for byte: a distribution that has that
# font packaged may install a link to its file in place of the game's copy.
set(PUNCHING_GAME_SYSTEM_FONT "" CACHE FILEPATH
  "The system's Liberation Sans Regular 2.1.5 (Debian's fonts-liberation: \
/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf), for the installed game's \
assets/arial.ttf to be a symbolic link to, in place of the game's copy; empty: the copy")
if(PUNCHING_GAME_SYSTEM_FONT AND NOT IS_ABSOLUTE "${PUNCHING_GAME_SYSTEM_FONT}")
  message(FATAL_ERROR "PUNCHING_GAME_SYSTEM_FONT names the font file by its absolute path, as the "
    "installed link points to it: not ${PUNCHING_GAME_SYSTEM_FONT}")
endif()

set(_packaging ${PROJECT_SOURCE_DIR}/packaging)
set(_assets ${PROJECT_SOURCE_DIR}/assets/arial.ttf ${PROJECT_SOURCE_DIR}/assets/arena.png)
set(_programs punching-game)
if(TARGET punching-game-file-dialog)
  list(APPEND _programs punching-game-file-dialog)
endif()

# -- the installed game -------------------------------------------------------------------------

# The game finds its file dialog beside its own executable.
install(TARGETS ${_programs} RUNTIME DESTINATION ${PUNCHING_GAME_INSTALL_PROGRAMDIR}
  COMPONENT game)
if(PUNCHING_GAME_SYSTEM_FONT)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/arena.png
    DESTINATION ${PUNCHING_GAME_INSTALL_DATADIR}/assets COMPONENT game)
  # The link is made whether or not the font is there yet: a package's dependency brings it.
  install(CODE "
    set(_assets [[${PUNCHING_GAME_INSTALL_DATADIR}/assets]])
    if(NOT IS_ABSOLUTE \${_assets})
      set(_assets \${CMAKE_INSTALL_PREFIX}/\${_assets})
    endif()
    set(_assets \$ENV{DESTDIR}\${_assets})
    message(STATUS \"Installing: \${_assets}/arial.ttf -> ${PUNCHING_GAME_SYSTEM_FONT}\")
    file(MAKE_DIRECTORY \${_assets})
    file(REMOVE \${_assets}/arial.ttf)
    file(CREATE_LINK [[${PUNCHING_GAME_SYSTEM_FONT}]] \${_assets}/arial.ttf SYMBOLIC)"
    COMPONENT game)
else()
  install(FILES ${_assets} DESTINATION ${PUNCHING_GAME_INSTALL_DATADIR}/assets COMPONENT game)
endif()
foreach(_icon IN LISTS PUNCHING_GAME_ICONS)
  string(REGEX REPLACE "^.*-([0-9]+)\\.png$" "\\1" _size "${_icon}")
  install(FILES ${_icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps
    RENAME punching-game.png COMPONENT game)
endforeach()

# Debian wants its manual pages and changelog compressed, without a timestamp.
if(PUNCHING_GAME_DEBIAN)
  find_program(GZIP gzip REQUIRED)
endif()
function(_punching_game_install_doc path destination)
  if(PUNCHING_GAME_DEBIAN)
    execute_process(COMMAND ${GZIP} -9nc INPUT_FILE ${path} OUTPUT_FILE ${path}.gz
      COMMAND_ERROR_IS_FATAL ANY)
    set(path ${path}.gz)
  endif()
  install(FILES ${path} DESTINATION ${destination} COMPONENT game)
endfunction()

# The controls are written once, in README.md between its two "controls" comments: paragraphs,
# each screen's opening with its name in bold ("**Main menu.** Click ..."). From them come the
# portable README's (the name on a line of its own, the text indented under it) and the manual
# page's (the name as the tag of a .TP paragraph, the others .PP).
file(READ ${PROJECT_SOURCE_DIR}/README.md _readme)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/README.md)
if(NOT _readme MATCHES "\n<!-- controls -->\n(.*)\n<!-- end of controls -->\n")
  message(FATAL_ERROR "README.md holds no controls between the lines <!-- controls --> and "
    "<!-- end of controls -->.")
endif()
string(STRIP "${CMAKE_MATCH_1}" _controls)
# A semicolon would split a paragraph of the list below.
string(REPLACE ";" "<semicolon>" _controls "${_controls}")
string(REGEX REPLACE "\n\n+" ";" _paragraphs "${_controls}")
set(PUNCHING_GAME_CONTROLS "")
set(PUNCHING_GAME_CONTROLS_MAN "")
foreach(_paragraph IN LISTS _paragraphs)
  # roff: a backslash is an escape, and a line opening with a dot or an apostrophe a request.
  string(REPLACE "\\" "\\e" _man "\n${_paragraph}")
  string(REGEX REPLACE "\n([.'])" "\n\\\\&\\1" _man "${_man}")
  string(SUBSTRING "${_man}" 1 -1 _man)
  if(_paragraph MATCHES "^\\*\\*([^*]+)\\.\\*\\* (.*)$")
    set(_screen "${CMAKE_MATCH_1}")
    string(REPLACE "\n" "\n  " _text "${CMAKE_MATCH_2}")
    string(APPEND PUNCHING_GAME_CONTROLS "${_screen}\n  ${_text}\n\n")
    string(REGEX REPLACE "^\\*\\*[^*]+\\.\\*\\* " "" _man "${_man}")
    string(APPEND PUNCHING_GAME_CONTROLS_MAN ".TP\n${_screen}\n${_man}\n")
  else()
    string(APPEND PUNCHING_GAME_CONTROLS "${_paragraph}\n\n")
    string(APPEND PUNCHING_GAME_CONTROLS_MAN ".PP\n${_man}\n")
  endif()
endforeach()
foreach(_text PUNCHING_GAME_CONTROLS PUNCHING_GAME_CONTROLS_MAN)
  string(REPLACE "<semicolon>" ";" ${_text} "${${_text}}")
  string(STRIP "${${_text}}" ${_text})
endforeach()
# Plain text and roff have no bold of Markdown's: only a screen's name may be, as above.
if(PUNCHING_GAME_CONTROLS MATCHES "\\*\\*")
  message(FATAL_ERROR "README.md's controls set in bold what is not a screen's name opening its "
    "paragraph (\"**Main menu.** Click ...\"): the manual page and README.txt would show the stars.")
endif()

if(NOT WIN32)
  # The launcher, the desktop entry and the manual page name absolute paths, so they are written
  # when installing, for the prefix installed to (`cmake --install --prefix`, or the package's
  # /usr). What the manual page holds besides is filled in here; its folders are left for then.
  # Only the command on PATH has a page: the file dialog is the game's part, which no one types.
  set(PUNCHING_GAME_MAN_DATADIR "@PUNCHING_GAME_MAN_DATADIR@")
  set(PUNCHING_GAME_MAN_ASSETS "@PUNCHING_GAME_MAN_ASSETS@")
  set(PUNCHING_GAME_MAN_DIALOG "@PUNCHING_GAME_MAN_DIALOG@")
  set(_man_gzip "")
  if(PUNCHING_GAME_DEBIAN)
    set(_man_gzip ${GZIP})
  endif()
  set(_man_template ${CMAKE_CURRENT_BINARY_DIR}/install/punching-game.6.in)
  configure_file(${_packaging}/linux/punching-game.6.in ${_man_template} @ONLY)
  install(CODE "
    set(PUNCHING_GAME_BINDIR [[${CMAKE_INSTALL_BINDIR}]])
    set(PUNCHING_GAME_PROGRAMDIR [[${PUNCHING_GAME_INSTALL_PROGRAMDIR}]])
    set(PUNCHING_GAME_DATADIR [[${PUNCHING_GAME_INSTALL_DATADIR}]])
    set(PUNCHING_GAME_DESKTOP_DIR [[${CMAKE_INSTALL_DATADIR}/applications]])
    set(PUNCHING_GAME_MAN_DIR [[${CMAKE_INSTALL_MANDIR}/man6]])
    set(PUNCHING_GAME_LAUNCHER_TEMPLATE [[${_packaging}/linux/punching-game.in]])
    set(PUNCHING_GAME_DESKTOP_TEMPLATE [[${_packaging}/linux/punching-game.desktop.in]])
    set(PUNCHING_GAME_MAN_TEMPLATE [[${_man_template}]])
    set(PUNCHING_GAME_STAGING [[${CMAKE_CURRENT_BINARY_DIR}/install]])
    set(PUNCHING_GAME_GZIP [[${_man_gzip}]])
    include([[${CMAKE_CURRENT_LIST_DIR}/scripts/install/InstallForPrefix.cmake]])" COMPONENT game)
endif()

if(PUNCHING_GAME_DEBIAN)
  string(TIMESTAMP PUNCHING_GAME_RELEASE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
  include(cmake/Changelog.cmake)
  _punching_game_install_doc(${PUNCHING_GAME_CHANGELOG} ${CMAKE_INSTALL_DOCDIR})
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright-debian DESTINATION ${CMAKE_INSTALL_DOCDIR}
    RENAME copyright COMPONENT game)
else()
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/LICENSES.txt DESTINATION ${CMAKE_INSTALL_DOCDIR}
    RENAME copyright COMPONENT game)
endif()

# -- the portable folder ------------------------------------------------------------------------

if(WIN32)
  set(_portable_bin .)
  set(_starting windows/starting-windows.txt)
else()
  set(_portable_bin bin)
  set(_starting linux/starting-linux.txt)
endif()
# How to start the game from the portable folder, for its README.
file(READ ${_packaging}/${_starting} PUNCHING_GAME_HOW_TO_START)
string(STRIP "${PUNCHING_GAME_HOW_TO_START}" PUNCHING_GAME_HOW_TO_START)
configure_file(${_packaging}/README.txt.in ${CMAKE_CURRENT_BINARY_DIR}/README.txt @ONLY)

install(TARGETS ${_programs} RUNTIME DESTINATION ${_portable_bin} COMPONENT portable
  EXCLUDE_FROM_ALL)
install(FILES ${_assets} DESTINATION assets COMPONENT portable EXCLUDE_FROM_ALL)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/LICENSES.txt ${CMAKE_CURRENT_BINARY_DIR}/README.txt
  DESTINATION . COMPONENT portable EXCLUDE_FROM_ALL)
if(NOT WIN32)
  install(PROGRAMS ${_packaging}/linux/launcher.sh DESTINATION . RENAME punching-game
    COMPONENT portable EXCLUDE_FROM_ALL)
endif()
