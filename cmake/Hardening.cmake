# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

# The programs that players get are built hardened as their platform expects, the libraries built
# beside the game with them. On Linux with the distribution's hardening flags, as dpkg-buildflags
# gives them for the processor built for: the stack protector, fortified libc calls, format string
# checks, read-only relocations with immediate binding (PIE is the compiler's own default on
# Debian), and whatever a newer dpkg adds to them. For Windows with the stack protector (MinGW-w64's
# libssp, linked in with the rest of the runtime) and the PE header's flags for high-entropy ASLR
# and DEP. PUNCHING_GAME_HARDENING_C_FLAGS holds the C compiler's flags, one string, for a library
# that is built on its own.
option(PUNCHING_GAME_HARDENING
  "Build hardened: dpkg-buildflags' hardening on Linux; stack protector, ASLR and DEP for Windows"
  OFF)
set(PUNCHING_GAME_HARDENING_C_FLAGS "")
if(NOT PUNCHING_GAME_HARDENING)
  return()
endif()

if(MINGW)
  add_compile_options($<$<COMPILE_LANGUAGE:C,CXX>:-fstack-protector-strong>)
  # The stack protector at the link makes GCC link libssp, statically where the link is static.
  add_link_options(-fstack-protector-strong
    -Wl,--dynamicbase -Wl,--high-entropy-va -Wl,--nxcompat)
  set(PUNCHING_GAME_HARDENING_C_FLAGS -fstack-protector-strong)
  return()
endif()

find_program(PUNCHING_GAME_DPKG_BUILDFLAGS dpkg-buildflags)
find_program(PUNCHING_GAME_DPKG_ARCHITECTURE dpkg-architecture)
if(NOT PUNCHING_GAME_DPKG_BUILDFLAGS OR NOT PUNCHING_GAME_DPKG_ARCHITECTURE)
  message(FATAL_ERROR "The hardened build takes its flags from dpkg-buildflags: install dpkg-dev, "
    "or configure with -DPUNCHING_GAME_HARDENING=OFF.")
endif()
if(NOT CMAKE_LIBRARY_ARCHITECTURE)
  message(FATAL_ERROR "The hardened build needs the compiler's multiarch triple, which CMake "
    "found none of, to ask dpkg-buildflags for its flags.")
endif()

# The flags that dpkg's hardening adds, for the processor built for: all of its features against
# none of them. The rest of what dpkg-buildflags gives (-g -O2, its build path map) is left to the
# build type and to PUNCHING_GAME_REPRODUCIBLE. dpkg-architecture checks the processor against
# the compiler's, which CC names.
function(_punching_game_hardening_flags result variable)
  foreach(features IN ITEMS +all -all)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=${features}
        CC=${CMAKE_C_COMPILER}
        ${PUNCHING_GAME_DPKG_ARCHITECTURE} --host-type ${CMAKE_LIBRARY_ARCHITECTURE}
        --command ${PUNCHING_GAME_DPKG_BUILDFLAGS} --get ${variable}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
      RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR
        "dpkg-buildflags could not give ${variable} for ${CMAKE_LIBRARY_ARCHITECTURE}")
    endif()
    separate_arguments(flags_${features} UNIX_COMMAND "${flags}")
  endforeach()
  set(added ${flags_+all})
  if(flags_-all)
    list(REMOVE_ITEM added ${flags_-all})
  endif()
  set(${result} ${added} PARENT_SCOPE)
endfunction()

_punching_game_hardening_flags(_cpp CPPFLAGS)
_punching_game_hardening_flags(_c CFLAGS)
_punching_game_hardening_flags(_cxx CXXFLAGS)
_punching_game_hardening_flags(_ld LDFLAGS)
if(NOT _c OR NOT _ld)
  message(FATAL_ERROR "dpkg-buildflags gave no hardening flags for ${CMAKE_LIBRARY_ARCHITECTURE}")
endif()
set(_shown ${_cpp} ${_cxx} ${_ld})
list(JOIN _shown " " _shown)
message(STATUS "Hardening for ${CMAKE_LIBRARY_ARCHITECTURE}, from dpkg-buildflags: ${_shown}")

add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:${_cpp}>" "$<$<COMPILE_LANGUAGE:C>:${_c}>"
  "$<$<COMPILE_LANGUAGE:CXX>:${_cxx}>")
add_link_options(${_ld})
set(_c_all ${_cpp} ${_c})
list(JOIN _c_all " " PUNCHING_GAME_HARDENING_C_FLAGS)
