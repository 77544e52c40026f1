# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

# Fails unless the Windows executable EXE is hardened as Windows expects: its PE header lets the
# loader place it anywhere in the 64-bit address space (ASLR, high-entropy) and keep its data
# from running (DEP), and it was built with the stack protector, whose handler it links.
# Run on the executable as it was linked, before stripping drops its symbols, as:
# cmake -DEXE=punching-game.exe -DOBJDUMP=x86_64-w64-mingw32-objdump -P CheckHardening.cmake
cmake_minimum_required(VERSION 3.29)

execute_process(COMMAND ${OBJDUMP} -p ${EXE} OUTPUT_VARIABLE headers RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} could not read ${EXE}")
endif()
# The flags follow the line that gives their sum, one a line, indented.
if(NOT headers MATCHES "\nDllCharacteristics[ \t]+[0-9a-fA-F]+\n((\t+[A-Z_]+\n)*)")
  message(FATAL_ERROR "${EXE} has no DllCharacteristics in its PE header")
endif()
string(REGEX MATCHALL "[A-Z_]+" flags "${CMAKE_MATCH_1}")
set(missing "")
foreach(flag IN ITEMS HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT)
  if(NOT flag IN_LIST flags)
    list(APPEND missing ${flag})
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "${EXE}'s PE header lacks ${missing} (it has: ${flags})")
endif()

execute_process(COMMAND ${OBJDUMP} -t ${EXE} OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} could not read the symbols of ${EXE}")
endif()
if(NOT symbols MATCHES " __stack_chk_fail\n")
  message(FATAL_ERROR "${EXE} has no __stack_chk_fail: it was built without the stack protector")
endif()
message(STATUS "${EXE}: ${flags}, and the stack protector")
