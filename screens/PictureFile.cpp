#include "screens/PictureFile.hpp"

#include "screens/PictureHeader.hpp"

#include <algorithm>
#include <fstream>
#include <limits>
#include <system_error>

namespace {

// The most bytes that a picture of the given size could take in any format the library decodes:
// 16 a pixel is twice the deepest raw pixel (16-bit RGBA), which leaves room for compressed data
// that came out larger than raw, and 64 MiB more for what a file may carry before or beside its
// pixels (colour profiles, text, previews). The library takes a picture's bytes as an int.
std::uintmax_t mostBytesOfPicture(std::uintmax_t width, std::uintmax_t height) {
    constexpr std::uintmax_t BytesPerPixel = 16;
    constexpr std::uintmax_t Extras = std::uintmax_t{64} << 20;
    return std::min<std::uintmax_t>(width * height * BytesPerPixel + Extras,
                                    std::numeric_limits<int>::max());
}

} // namespace

std::optional<std::vector<std::uint8_t>> readPictureFile(const std::filesystem::path& path,
                                                         unsigned maxSide) {
    // A pipe or a device is no picture, and opening a pipe would wait for a writer.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    const std::uintmax_t fileSize = std::filesystem::file_size(path, error);
    if (error)
        return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;

    const std::optional<sf::Vector2u> size = declaredPictureSize(file);
    if (!size || size->x == 0 || size->y == 0 || size->x > maxSide || size->y > maxSide)
        return std::nullopt;

    file.clear();
    file.seekg(0);
    std::vector<std::uint8_t> bytes(std::min(fileSize, mostBytesOfPicture(size->x, size->y)));
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    return bytes;
}
