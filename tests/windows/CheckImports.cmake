# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

# Fails unless the Windows executable EXE imports only DLLs that every Windows 10 and 11 has.
# Run as: cmake -DEXE=punching-game.exe -DOBJDUMP=x86_64-w64-mingw32-objdump -P CheckImports.cmake
cmake_minimum_required(VERSION 3.29)
set(system_dlls advapi32 comdlg32 gdi32 kernel32 msvcrt opengl32 user32 winmm)

execute_process(COMMAND ${OBJDUMP} -p ${EXE} OUTPUT_VARIABLE headers RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} could not read ${EXE}")
endif()
string(REGEX MATCHALL "DLL Name: [^\n]+" lines "${headers}")
if(NOT lines)
  message(FATAL_ERROR "${EXE} imports no DLL at all: not a Windows executable?")
endif()
set(imported "")
set(foreign "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "DLL Name: (.+)\\.[dD][lL][lL]$" "\\1" dll "${line}")
  string(TOLOWER "${dll}" dll)
  list(APPEND imported ${dll})
  if(NOT dll IN_LIST system_dlls)
    list(APPEND foreign ${dll})
  endif()
endforeach()
if(foreign)
  message(FATAL_ERROR "${EXE} needs DLLs that Windows does not have: ${foreign}")
endif()
message(STATUS "${EXE} imports only ${imported}")
