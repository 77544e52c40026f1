# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

# The decoders of the pictures that players pick: libjpeg-turbo for JPEG, libspng and zlib for
# PNG. On Linux the system's by default, which Debian has (libjpeg62-turbo, libspng0, zlib1g);
# with PUNCHING_GAME_BUNDLED_PICTURE_LIBRARIES (always for Windows, and for the portable Linux
# archive, which meets other distributions' sonames: Fedora's libjpeg.so.8, say) they are built
# from pinned sources beside the game, as SFML is, and linked in statically. Either way the
# target punching_game_picture_libraries brings them.
set(PUNCHING_GAME_LIBJPEG_TURBO_VERSION 3.1.4.1)
set(PUNCHING_GAME_LIBSPNG_VERSION v0.7.4)
set(PUNCHING_GAME_ZLIB_VERSION v1.3.1)

option(PUNCHING_GAME_BUNDLED_PICTURE_LIBRARIES
  "Build libjpeg-turbo, libspng and zlib from pinned sources and link them in statically"
  ${WIN32})
if(WIN32 AND NOT PUNCHING_GAME_BUNDLED_PICTURE_LIBRARIES)
  message(FATAL_ERROR "The Windows build has no system picture libraries to link: "
    "PUNCHING_GAME_BUNDLED_PICTURE_LIBRARIES must stay ON.")
endif()

add_library(punching_game_picture_libraries INTERFACE)

if(NOT PUNCHING_GAME_BUNDLED_PICTURE_LIBRARIES)
  find_package(JPEG REQUIRED)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(SPNG REQUIRED IMPORTED_TARGET spng)
  target_link_libraries(punching_game_picture_libraries INTERFACE JPEG::JPEG PkgConfig::SPNG)
  return()
endif()

include(FetchContent)
include(ExternalProject)
# Only their sources are fetched here (a SOURCE_SUBDIR with no build in it): zlib and libspng are
# compiled below, libjpeg-turbo by its own build.
FetchContent_Declare(zlib
  GIT_REPOSITORY https://github.com/madler/zlib.git
  GIT_TAG ${PUNCHING_GAME_ZLIB_VERSION}
  GIT_SHALLOW ON
  SOURCE_SUBDIR sources-only)
FetchContent_Declare(libspng
  GIT_REPOSITORY https://github.com/randy408/libspng.git
  GIT_TAG ${PUNCHING_GAME_LIBSPNG_VERSION}
  GIT_SHALLOW ON
  SOURCE_SUBDIR sources-only)
FetchContent_Declare(libjpeg-turbo
  GIT_REPOSITORY https://github.com/libjpeg-turbo/libjpeg-turbo.git
  GIT_TAG ${PUNCHING_GAME_LIBJPEG_TURBO_VERSION}
  GIT_SHALLOW ON
  SOURCE_SUBDIR sources-only)
FetchContent_MakeAvailable(zlib libspng libjpeg-turbo)

# What libspng links of zlib: inflate, deflate (for its encoder, which the game leaves unused)
# and the checksums; not the gz file functions.
add_library(punching_game_zlib STATIC
  ${zlib_SOURCE_DIR}/adler32.c ${zlib_SOURCE_DIR}/compress.c ${zlib_SOURCE_DIR}/crc32.c
  ${zlib_SOURCE_DIR}/deflate.c
  ${zlib_SOURCE_DIR}/inffast.c ${zlib_SOURCE_DIR}/inflate.c ${zlib_SOURCE_DIR}/inftrees.c
  ${zlib_SOURCE_DIR}/trees.c ${zlib_SOURCE_DIR}/zutil.c)
target_include_directories(punching_game_zlib SYSTEM PUBLIC ${zlib_SOURCE_DIR})

# libspng is one source file.
add_library(punching_game_spng STATIC ${libspng_SOURCE_DIR}/spng/spng.c)
target_compile_definitions(punching_game_spng PUBLIC SPNG_STATIC)
target_include_directories(punching_game_spng SYSTEM PUBLIC ${libspng_SOURCE_DIR}/spng)
target_link_libraries(punching_game_spng PRIVATE punching_game_zlib)

# libjpeg-turbo's build can only run on its own. Without its SIMD code: the game decodes photos
# at an eighth, where Huffman decoding, which has none, takes most of the time; and NASM would
# write the build folder's path into the objects it assembles.
set(_jpeg_prefix ${CMAKE_CURRENT_BINARY_DIR}/_deps/libjpeg-turbo-install)
set(_jpeg_library ${_jpeg_prefix}/lib/${CMAKE_STATIC_LIBRARY_PREFIX}jpeg${CMAKE_STATIC_LIBRARY_SUFFIX})
set(_jpeg_flags "${PUNCHING_GAME_HARDENING_C_FLAGS}")
if(PUNCHING_GAME_REPRODUCIBLE)
  # Quoted for the compiler's command line: the folders may hold spaces.
  string(APPEND _jpeg_flags
    " \"-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=\" \"-ffile-prefix-map=${PROJECT_BINARY_DIR}/=\"")
endif()
ExternalProject_Add(libjpeg-turbo-build
  SOURCE_DIR ${libjpeg-turbo_SOURCE_DIR}
  BINARY_DIR ${CMAKE_CURRENT_BINARY_DIR}/_deps/libjpeg-turbo-build
  INSTALL_DIR ${_jpeg_prefix}
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}
    -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_INSTALL_PREFIX=<INSTALL_DIR>
    -DCMAKE_INSTALL_LIBDIR=lib
    -DCMAKE_C_FLAGS=${_jpeg_flags}
    -DENABLE_SHARED=OFF
    -DENABLE_STATIC=ON
    -DWITH_SIMD=OFF
    -DWITH_TURBOJPEG=OFF
    -DWITH_TOOLS=OFF
    -DWITH_TESTS=OFF
  BUILD_BYPRODUCTS ${_jpeg_library}
  EXCLUDE_FROM_ALL ON)
file(MAKE_DIRECTORY ${_jpeg_prefix}/include)
add_library(punching_game_jpeg STATIC IMPORTED)
set_target_properties(punching_game_jpeg PROPERTIES
  IMPORTED_LOCATION ${_jpeg_library}
  INTERFACE_INCLUDE_DIRECTORIES ${_jpeg_prefix}/include)
add_dependencies(punching_game_jpeg libjpeg-turbo-build)

target_link_libraries(punching_game_picture_libraries INTERFACE punching_game_jpeg
  punching_game_spng)
