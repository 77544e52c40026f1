# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

# The Debian package's changelog, made at configure time from CHANGELOG.md, so that the changes
# are written once: each section of CHANGELOG.md becomes an entry of packaging/linux/changelog.in,
# its `- ` items Debian's `  * ` lines. The first section is the release being built, of the
# project's version, dated PUNCHING_GAME_RELEASE_DATE (the time of the build, or
# SOURCE_DATE_EPOCH's); every other one carries its own date in its heading.
# Writes PUNCHING_GAME_CHANGELOG, the path of the changelog in the build folder.

# A day as Debian's changelog dates it (RFC 5322), at midnight UTC.
function(_punching_game_changelog_date out year month day)
  # The weekday by Sakamoto's method, counting January and February with the year before.
  set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  math(EXPR index "${month} - 1")
  list(GET offsets ${index} offset)
  set(y ${year})
  if(month LESS 3)
    math(EXPR y "${y} - 1")
  endif()
  math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day}) % 7")
  set(weekdays Sun Mon Tue Wed Thu Fri Sat)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(GET weekdays ${weekday} weekday)
  list(GET months ${index} month)
  if(day LESS 10)
    set(day 0${day})
  endif()
  set(${out} "${weekday}, ${day} ${month} ${year} 00:00:00 +0000" PARENT_SCOPE)
endfunction()

set(_changelog_source ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
set(_changelog_template ${PROJECT_SOURCE_DIR}/packaging/linux/changelog.in)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_changelog_source}
  ${_changelog_template})
file(READ ${_changelog_template} _template)
file(STRINGS ${_changelog_source} _lines ENCODING UTF-8)

set(_entries "")
set(_version "")
# The entry of the section read so far, once the next heading or the end of the file closes it.
macro(_punching_game_changelog_entry)
  if(_version)
    if(NOT _changes)
      message(FATAL_ERROR "CHANGELOG.md: ${_version} lists no change")
    endif()
    string(CONFIGURE "${_template}" _entry @ONLY)
    if(_entries)
      string(APPEND _entries "\n")
    endif()
    string(APPEND _entries "${_entry}")
  endif()
endmacro()

foreach(_line IN LISTS _lines)
  if(_line MATCHES "^## ")
    _punching_game_changelog_entry()
    set(_changes "")
    if(_line MATCHES "^## ([0-9][0-9.]*)$" AND NOT _version)
      set(_version ${CMAKE_MATCH_1})
      if(NOT _version STREQUAL PROJECT_VERSION)
        message(FATAL_ERROR "CHANGELOG.md: its first section is ${_version}, not the project's "
          "version, ${PROJECT_VERSION}: say what ${PROJECT_VERSION} brings above it")
      endif()
      set(_date "${PUNCHING_GAME_RELEASE_DATE}")
    elseif(_line MATCHES "^## ([0-9][0-9.]*) - ([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$"
        AND _version)
      set(_version ${CMAKE_MATCH_1})
      # Without leading zeros, which math() would read as octal.
      math(EXPR _month "1${CMAKE_MATCH_3} - 100")
      math(EXPR _day "1${CMAKE_MATCH_4} - 100")
      _punching_game_changelog_date(_date ${CMAKE_MATCH_2} ${_month} ${_day})
    else()
      message(FATAL_ERROR "CHANGELOG.md: \"${_line}\" is no section heading: `## VERSION` for "
        "the release being made, the first, or `## VERSION - YYYY-MM-DD` for one made before")
    endif()
  elseif(_version)
    string(LENGTH "${_line}" _length)
    if(_length GREATER 78)
      message(FATAL_ERROR "CHANGELOG.md: longer than 78 characters, so longer than Debian's 80 "
        "in its changelog: \"${_line}\"")
    endif()
    if(_line STREQUAL "")
      continue()
    elseif(_line MATCHES "^- (.*)$")
      set(_line "  * ${CMAKE_MATCH_1}")
    elseif(_line MATCHES "^  ([^ ].*)$" AND _changes)
      set(_line "    ${CMAKE_MATCH_1}")
    else()
      message(FATAL_ERROR "CHANGELOG.md: in ${_version}, \"${_line}\" is neither an item "
        "(`- `) nor the further line of one (indented by two spaces)")
    endif()
    if(_changes)
      string(APPEND _changes "\n")
    endif()
    string(APPEND _changes "${_line}")
  endif()
endforeach()
_punching_game_changelog_entry()
if(NOT _entries)
  message(FATAL_ERROR "CHANGELOG.md holds no release: it needs a section `## ${PROJECT_VERSION}`")
endif()

set(PUNCHING_GAME_CHANGELOG ${CMAKE_CURRENT_BINARY_DIR}/install/changelog)
# Rewritten only when changed (Licences.cmake's), so that an unchanged configure installs nothing
# anew.
_punching_game_write(${PUNCHING_GAME_CHANGELOG} "${_entries}")
