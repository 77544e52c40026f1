# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

# Run by CPack after each package (CPACK_POST_BUILD_SCRIPTS). CPack's Debian generator sums the
# sizes the file system reports for the staged files and folders (a folder is 4 KiB on ext4, a
# few bytes on tmpfs), so the Installed-Size, and with it the package's bytes, depended on where
# it was staged. Here it is counted from the files themselves, as dpkg-gencontrol counts a
# package's tree: each file or symbolic link its size in KiB rounded up, each folder, the tree's
# own included, 1 KiB.
# It can go once CPack's DEB generator counts Installed-Size from the files' own sizes (CMake
# 3.31's and 4.3's take the space the file system gives them), or once the package is made with
# dpkg-gencontrol and dpkg-deb instead of CPack's own writer.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
cmake_policy(SET CMP0009 NEW) # a symbolic link to a folder is counted, not followed

# The package's own files, unpacked from it, are counted. Its control archive is made again as
# CPack made it (the same members in the same order, with their dates, owners and modes; tar keeps
# the modes whatever the umask), so that only the size changes, and takes the old one's place in
# the package with the date and mode of the package's other members.
list(GET CPACK_PACKAGE_FILES 0 deb)
get_filename_component(work "${CPACK_TEMPORARY_DIRECTORY}/../installed-size" ABSOLUTE)
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}/control" "${work}/data")
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf "${deb}"
  WORKING_DIRECTORY "${work}" COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND tar -xzpf ../data.tar.gz
  WORKING_DIRECTORY "${work}/data" COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND tar -xzpf ../control.tar.gz
  WORKING_DIRECTORY "${work}/control" COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND tar -tzf ../control.tar.gz
  WORKING_DIRECTORY "${work}/control" OUTPUT_VARIABLE members COMMAND_ERROR_IS_FATAL ANY)
string(STRIP "${members}" members)
string(REPLACE "\n" ";" members "${members}")

file(GLOB_RECURSE entries LIST_DIRECTORIES true "${work}/data/*")
set(kib 1)
foreach(entry IN LISTS entries)
  if(IS_SYMLINK "${entry}")
    file(READ_SYMLINK "${entry}" target)
    string(LENGTH "${target}" bytes)
    math(EXPR kib "${kib} + (${bytes} + 1023) / 1024")
  elseif(IS_DIRECTORY "${entry}")
    math(EXPR kib "${kib} + 1")
  else()
    file(SIZE "${entry}" bytes)
    math(EXPR kib "${kib} + (${bytes} + 1023) / 1024")
  endif()
endforeach()

file(READ "${work}/control/control" control)
string(REGEX REPLACE "\nInstalled-Size: [0-9]+\n" "\nInstalled-Size: ${kib}\n" control
  "${control}")
file(WRITE "${work}/control/control" "${control}")
execute_process(COMMAND touch -r md5sums control
  WORKING_DIRECTORY "${work}/control" COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cfz ../control.tar.gz --format=gnutar ${members}
  WORKING_DIRECTORY "${work}/control" COMMAND_ERROR_IS_FATAL ANY)
file(CHMOD "${work}/control.tar.gz" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
execute_process(COMMAND touch -r debian-binary control.tar.gz
  WORKING_DIRECTORY "${work}" COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ar rU "${deb}" control.tar.gz
  WORKING_DIRECTORY "${work}" COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE "${work}")
