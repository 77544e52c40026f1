# Run by `cmake --install`: writes the desktop entry for the prefix being installed to, whose
# command starts the game in the folder that holds its assets/. Set by the caller:
# PUNCHING_GAME_BINDIR, PUNCHING_GAME_DATADIR (absolute or relative to the prefix),
# PUNCHING_GAME_DESKTOP_DIR, PUNCHING_GAME_DESKTOP_TEMPLATE, PUNCHING_GAME_DESKTOP_STAGING.

foreach(dir PUNCHING_GAME_BINDIR PUNCHING_GAME_DATADIR PUNCHING_GAME_DESKTOP_DIR)
  if(NOT IS_ABSOLUTE "${${dir}}")
    set(${dir} "${CMAKE_INSTALL_PREFIX}/${${dir}}")
  endif()
endforeach()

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

configure_file("${PUNCHING_GAME_DESKTOP_TEMPLATE}" "${PUNCHING_GAME_DESKTOP_STAGING}" @ONLY)
file(INSTALL "${PUNCHING_GAME_DESKTOP_STAGING}"
  DESTINATION "${PUNCHING_GAME_DESKTOP_DIR}")
