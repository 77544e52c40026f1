# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

# Run by `cmake --install`: writes the files that name the folders installed to, for the prefix
# being installed to (`cmake --install --prefix`, or the Debian package's /usr): the launcher,
# which changes into the folder that holds the game's assets/ and starts the game; the desktop
# entry, which runs the launcher; and the manual page, which names those folders. Set by the
# caller: PUNCHING_GAME_BINDIR, PUNCHING_GAME_PROGRAMDIR, PUNCHING_GAME_DATADIR,
# PUNCHING_GAME_DESKTOP_DIR, PUNCHING_GAME_MAN_DIR (each absolute or relative to the prefix);
# PUNCHING_GAME_LAUNCHER_TEMPLATE, PUNCHING_GAME_DESKTOP_TEMPLATE and PUNCHING_GAME_MAN_TEMPLATE
# (NAME.in each, written as NAME); PUNCHING_GAME_STAGING, the folder they are written in first;
# PUNCHING_GAME_GZIP, when the manual page is installed compressed (Debian wants it so, without
# a timestamp).

foreach(dir PUNCHING_GAME_BINDIR PUNCHING_GAME_PROGRAMDIR PUNCHING_GAME_DATADIR
    PUNCHING_GAME_DESKTOP_DIR PUNCHING_GAME_MAN_DIR)
  if(NOT IS_ABSOLUTE "${${dir}}")
    set(${dir} "${CMAKE_INSTALL_PREFIX}/${${dir}}")
  endif()
endforeach()

# The launcher's folders in single quotes, in which the shell takes every character as it is but
# a single quote, which closes the quotes, goes in as \', and opens them again.
function(_shell_word variable path)
  string(REPLACE "'" "'\\''" path "${path}")
  set(${variable} "'${path}'" PARENT_SCOPE)
endfunction()
_shell_word(PUNCHING_GAME_LAUNCHER_DATADIR "${PUNCHING_GAME_DATADIR}")
_shell_word(PUNCHING_GAME_LAUNCHER_GAME "${PUNCHING_GAME_PROGRAMDIR}/punching-game")

# Exec= takes a command line: a path with characters other than these goes in double quotes,
# with " ` $ \ escaped, and % is doubled (a field code otherwise). Both keys are strings, in
# which a backslash is written twice.
set(exec "${PUNCHING_GAME_BINDIR}/punching-game")
string(REPLACE "%" "%%" exec "${exec}")
if(NOT exec MATCHES "^[A-Za-z0-9/._+%-]+$")
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" exec "${exec}")
  set(exec "\"${exec}\"")
endif()
string(REPLACE "\\" "\\\\" PUNCHING_GAME_DESKTOP_EXEC "${exec}")
string(REPLACE "\\" "\\\\" PUNCHING_GAME_DESKTOP_PATH "${PUNCHING_GAME_DATADIR}")

# In a manual page a folder is a macro's argument: one with a space or a tab goes in double
# quotes, and a backslash is written \e, a double quote \(dq.
function(_man_argument variable path)
  string(REPLACE "\\" "\\e" path "${path}")
  string(REPLACE "\"" "\\(dq" path "${path}")
  if(path MATCHES "[ \t]")
    set(path "\"${path}\"")
  endif()
  set(${variable} "${path}" PARENT_SCOPE)
endfunction()
_man_argument(PUNCHING_GAME_MAN_DATADIR "${PUNCHING_GAME_DATADIR}")
_man_argument(PUNCHING_GAME_MAN_ASSETS "${PUNCHING_GAME_DATADIR}/assets/")
_man_argument(PUNCHING_GAME_MAN_DIALOG "${PUNCHING_GAME_PROGRAMDIR}/punching-game-file-dialog")

# Writes the template `template` (NAME.in) as NAME into the staging folder, compressed if
# `compress` and there is a gzip to do it, and installs it into `destination`; with further
# arguments, file(INSTALL)'s (such as its permissions).
function(_install_for_prefix template destination compress)
  cmake_path(GET template STEM LAST_ONLY name)
  set(staged "${PUNCHING_GAME_STAGING}/${name}")
  configure_file("${template}" "${staged}" @ONLY)
  if(compress AND PUNCHING_GAME_GZIP)
    execute_process(COMMAND "${PUNCHING_GAME_GZIP}" -9nc INPUT_FILE "${staged}"
      OUTPUT_FILE "${staged}.gz" COMMAND_ERROR_IS_FATAL ANY)
    set(staged "${staged}.gz")
  endif()
  file(INSTALL "${staged}" DESTINATION "${destination}" ${ARGN})
endfunction()

_install_for_prefix("${PUNCHING_GAME_LAUNCHER_TEMPLATE}" "${PUNCHING_GAME_BINDIR}" FALSE
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
  WORLD_EXECUTE)
_install_for_prefix("${PUNCHING_GAME_DESKTOP_TEMPLATE}" "${PUNCHING_GAME_DESKTOP_DIR}" FALSE)
_install_for_prefix("${PUNCHING_GAME_MAN_TEMPLATE}" "${PUNCHING_GAME_MAN_DIR}" TRUE)
