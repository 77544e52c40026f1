# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

# Run by CPack after each package (CPACK_POST_BUILD_SCRIPTS): records the names of the files the
# generator wrote in packages.txt in the package folder, one line each, "GENERATOR PROCESSOR FILE
# NAME" (the processor the package is for, such as x86_64 or aarch64), in place of what an earlier
# run of the same generator for the same processor recorded. The package command and the package
# tests find the packages there.
set(manifest "${CPACK_PACKAGE_DIRECTORY}/packages.txt")
set(lines "")
if(EXISTS "${manifest}")
  file(STRINGS "${manifest}" lines)
  list(FILTER lines EXCLUDE REGEX "^${CPACK_GENERATOR} ${CPACK_PUNCHING_GAME_PROCESSOR} ")
endif()
foreach(file IN LISTS CPACK_PACKAGE_FILES)
  cmake_path(GET file FILENAME name)
  list(APPEND lines "${CPACK_GENERATOR} ${CPACK_PUNCHING_GAME_PROCESSOR} ${name}")
endforeach()
list(SORT lines)
list(JOIN lines "\n" text)
file(WRITE "${manifest}" "${text}\n")
