# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

# The packages, made by CPack from the install rules (cmake/Install.cmake): the Debian package
# holds the installed game (component `game`), the portable archives the portable folder.
# The version is the project's. Packages are reproducible: given SOURCE_DATE_EPOCH, CPack dates
# every member with it, SortArchive.cmake sorts the archives' members, DebInstalledSize.cmake
# counts the Debian package's Installed-Size from its files, and the package preset keeps build
# paths out of the binaries.
#
# Adding a package format (a CPack generator) takes:
# - its branch in CPackPerGenerator.cmake below: which component it holds (`game`, laid out as
#   installed, or `portable`, the one folder) and under which prefix; a generator without one
#   stops CPack;
# - its name in the `generators` of the package preset that builds it (CMakePresets.json:
#   `package` for the Debian package, `portable` for the Linux archive, whose build has the
#   picture decoders built in, `windows-release` for Windows; the arm64 ones alike). What
#   it writes, CPack records in packages.txt under the generator's name (RecordPackages.cmake);
#   scripts/package.sh lists, sums and compares the packages from there, so it needs no change
#   unless the format needs a build preset of its own. An archive whose members CPack adds in the
#   file system's order goes through SortArchive.cmake too;
# - a package test, tests/packages/test_FORMAT.py, which finds it with package("GENERATOR")
#   (skipped when a run made none), installs or unpacks it as a player does and plays it
#   (packages/playing.py); what only Wine can play sits in a suite of its own with the line
#   PLATFORMS = ("windows",), so that its layout is checked without Wine;
# - the tools that make it, and that the test uses, in a group of scripts/lib/setup.sh (`package`
#   for the package tools); its line in the list of packages in docs/packaging.md, and its block
#   in the README's Installing.
set(CPACK_PACKAGE_NAME punching-game)
set(CPACK_PACKAGE_VENDOR "The Punching Game developers")
set(CPACK_PACKAGE_CONTACT "${PUNCHING_GAME_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "two-player fighting game for one keyboard and mouse")
# Lines of at most 80 characters, as Debian's control files want them.
file(READ ${PROJECT_SOURCE_DIR}/packaging/description.txt CPACK_PACKAGE_DESCRIPTION)
string(STRIP "${CPACK_PACKAGE_DESCRIPTION}" CPACK_PACKAGE_DESCRIPTION)
string(TOLOWER "${CMAKE_SYSTEM_NAME}" _system)
string(TOLOWER "${CMAKE_SYSTEM_PROCESSOR}" _processor)
if(_processor MATCHES "^(amd64|x64)$")
  set(_processor x86_64)
elseif(_processor STREQUAL "arm64")
  set(_processor aarch64)
endif()
set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-${_system}-${_processor}")
# For packages.txt, which records each package with the processor it is built for.
set(CPACK_PUNCHING_GAME_PROCESSOR ${_processor})
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
  GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Debian architecture of the machine the game is built for: CPack would take the build
# machine's, and label a cross build's binaries with it.
if(_processor STREQUAL "x86_64")
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
elseif(_processor STREQUAL "aarch64")
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
endif()
# SFML opens the OpenGL library at run time, so dpkg-shlibdeps cannot see it in the binaries.
set(CPACK_DEBIAN_PACKAGE_DEPENDS libgl1)

set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/scripts/cpack/SortArchive.cmake
  ${CMAKE_CURRENT_LIST_DIR}/scripts/cpack/DebInstalledSize.cmake
  ${CMAKE_CURRENT_LIST_DIR}/scripts/cpack/RecordPackages.cmake)

# The Windows installer (NSIS), from the game's own template (packaging/windows/NSIS.template.in): a
# per-user install by default, which CPack's own template cannot do.
set(CPACK_MODULE_PATH ${PROJECT_SOURCE_DIR}/packaging/windows)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/scripts/cpack/NsisFileList.cmake)
set(CPACK_NSIS_PACKAGE_NAME "Punching Game")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Punching Game")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY punching-game)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/assets/punching-game.ico)

# Which component goes into which package; CPack reads this for each generator. A generator
# without a branch here has no layout yet and stops CPack.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/CPackPerGenerator.cmake)
file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/CPackPerGenerator.cmake CONTENT [[
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_INSTALL_CMAKE_PROJECTS "@PROJECT_BINARY_DIR@;@PROJECT_NAME@;game;/")
  # Installed through DESTDIR, so that the desktop entry names /usr, not the staging folder.
  set(CPACK_SET_DESTDIR ON)
  set(CPACK_INSTALL_PREFIX /usr)
elseif(CPACK_GENERATOR STREQUAL "TGZ" OR CPACK_GENERATOR STREQUAL "ZIP")
  set(CPACK_INSTALL_CMAKE_PROJECTS "@PROJECT_BINARY_DIR@;@PROJECT_NAME@;portable;/")
  set(CPACK_PACKAGING_INSTALL_PREFIX /)
elseif(CPACK_GENERATOR STREQUAL "NSIS")
  # The portable folder, installed where the player chooses.
  set(CPACK_INSTALL_CMAKE_PROJECTS "@PROJECT_BINARY_DIR@;@PROJECT_NAME@;portable;/")
  set(CPACK_PACKAGING_INSTALL_PREFIX /)
  set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
else()
  message(FATAL_ERROR "No package layout for the CPack generator ${CPACK_GENERATOR}: "
    "give it a branch in cmake/Packaging.cmake.")
endif()
]] @ONLY)

include(CPack)
