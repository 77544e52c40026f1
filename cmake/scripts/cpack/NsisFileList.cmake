# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

# Run by CPack before it makes a package (CPACK_PRE_BUILD_SCRIPTS). For the Windows installer it
# lists the staged files for NSIS.template.in, sorted by name: NSIS would add a folder's files in
# the order the file system lists them, which differs between machines. The uninstaller removes
# the same files, then the folders, deepest first.
if(NOT CPACK_GENERATOR STREQUAL "NSIS")
  return()
endif()

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${CPACK_TEMPORARY_DIRECTORY}"
  "${CPACK_TEMPORARY_DIRECTORY}/*")
list(SORT files)
set(install "")
set(uninstall "")
set(folders "")
set(current_folder "-")
foreach(file IN LISTS files)
  get_filename_component(folder "${file}" DIRECTORY)
  string(REPLACE "/" "\\" windows_file "${file}")
  string(REPLACE "/" "\\" windows_folder "${folder}")
  if(NOT folder STREQUAL current_folder)
    if(folder STREQUAL "")
      string(APPEND install "SetOutPath \"$INSTDIR\"\n")
    else()
      string(APPEND install "SetOutPath \"$INSTDIR\\${windows_folder}\"\n")
      # The folder and those above it, which may hold folders only.
      set(above "${folder}")
      while(NOT above STREQUAL "")
        string(REPLACE "/" "\\" windows_above "${above}")
        list(APPEND folders "${windows_above}")
        get_filename_component(above "${above}" DIRECTORY)
      endwhile()
    endif()
    set(current_folder "${folder}")
  endif()
  string(APPEND install "File \"\${INST_DIR}\\${windows_file}\"\n")
  string(APPEND uninstall "Delete \"$INSTDIR\\${windows_file}\"\n")
endforeach()
list(REMOVE_DUPLICATES folders)
list(SORT folders ORDER DESCENDING)
foreach(folder IN LISTS folders)
  string(APPEND uninstall "RMDir \"$INSTDIR\\${folder}\"\n")
endforeach()
file(WRITE "${CPACK_TOPLEVEL_DIRECTORY}/install-files.nsh" "${install}")
file(WRITE "${CPACK_TOPLEVEL_DIRECTORY}/uninstall-files.nsh" "${uninstall}")
