#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

// The bytes of the picture file at `path`, read for decoding from memory, when its header
// declares a picture of at least one and at most `maxSide` pixels a side. Otherwise none, and
// nothing but the header has been read: a file that is no picture, or whose picture could never
// become a texture, costs no more than its first bytes. Of a file that passes, no more is read
// than a picture of the declared size could need.
std::optional<std::vector<std::uint8_t>> readPictureFile(const std::filesystem::path& path,
                                                         unsigned maxSide);
