# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

# Run as a script at build time: writes OUTPUT, a C++ source that defines the bytes of each file
# of INPUTS (a list) as the array NAME of spans, in that order, and their number as NAMECount, so
# that the executable carries the files themselves.
#   cmake "-DINPUTS=file;..." -DOUTPUT=source.cpp -DNAME=Identifier -P EmbedFile.cmake
set(arrays "")
set(spans "")
set(index 0)
foreach(input IN LISTS INPUTS)
  file(READ ${input} bytes HEX)
  # Sixteen bytes a line.
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
  string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")
  string(APPEND arrays "// ${input}\nconst unsigned char file${index}[] = {\n    ${bytes}\n};\n")
  string(APPEND spans "file${index}, ")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE ${OUTPUT}.new "// Made by EmbedFile.cmake at build time.\n"
  "#include <cstddef>\n#include <span>\n\n"
  "extern const std::span<const unsigned char> ${NAME}[];\n"
  "extern const std::size_t ${NAME}Count;\n\n"
  "namespace {\n${arrays}} // namespace\n\n"
  "const std::span<const unsigned char> ${NAME}[] = {${spans}};\n"
  "const std::size_t ${NAME}Count = ${index};\n")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
