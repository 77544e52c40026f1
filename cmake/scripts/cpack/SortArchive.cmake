# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

# Run by CPack after each package (CPACK_POST_BUILD_SCRIPTS). CPack's archive generators add a
# folder's members in the order the file system lists them, which differs between machines, so
# each archive is made again here from the same staged folder: its files sorted by name, dated
# SOURCE_DATE_EPOCH, and for zip with times in UTC.
# It can go once CPack's TGZ and ZIP generators add a folder's members sorted by name (CMake
# 3.31's and 4.3's take them in the file system's order) and date zip members in UTC.
if(NOT CPACK_GENERATOR MATCHES "^(TGZ|ZIP)$")
  return()
endif()
if(CPACK_GENERATOR STREQUAL "ZIP")
  set(format zip)
  set(flags cf)
else()
  set(format gnutar)
  set(flags cfz)
endif()

get_filename_component(staging "${CPACK_TEMPORARY_DIRECTORY}" DIRECTORY)
get_filename_component(top "${CPACK_TEMPORARY_DIRECTORY}" NAME)
file(GLOB_RECURSE members LIST_DIRECTORIES false RELATIVE "${staging}" "${staging}/${top}/*")
list(SORT members)
list(JOIN members "\n" listing)
file(WRITE "${staging}/members.txt" "${listing}\n")

list(GET CPACK_PACKAGE_FILES 0 archive)
file(REMOVE "${archive}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env TZ=UTC
    ${CMAKE_COMMAND} -E tar ${flags} "${archive}" --format=${format} --files-from=members.txt
  WORKING_DIRECTORY "${staging}"
  COMMAND_ERROR_IS_FATAL ANY)
