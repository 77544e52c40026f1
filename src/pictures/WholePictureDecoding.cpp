// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

// The formats that their decoders only decode whole, into memory that the game counts: pictures
// of at most MaxWholePicturePixels, and every allocation of stb_image and of the QOI decoder
// taken from a budget of MaxDecoderBytes, one past it failing as if the memory had run out,
// which both decoders answer by giving up.

#include "pictures/WholePictureDecoding.hpp"

#include "pictures/PictureLimits.hpp"
#include "pictures/PictureStream.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// What the decode running on this thread may still allocate.
thread_local std::size_t budgetLeft = 0;

// Each block carries its size in front, so that freeing it gives its bytes back.
constexpr std::size_t Header = alignof(std::max_align_t);

void* allocate(std::size_t size) {
    if (size > budgetLeft)
        return nullptr;
    auto* block = static_cast<unsigned char*>(std::malloc(Header + size));
    if (block == nullptr)
        return nullptr;
    budgetLeft -= size;
    std::memcpy(block, &size, sizeof size);
    return block + Header;
}

void release(void* pointer) {
    if (pointer == nullptr)
        return;
    auto* block = static_cast<unsigned char*>(pointer) - Header;
    std::size_t size = 0;
    std::memcpy(&size, block, sizeof size);
    budgetLeft += size;
    std::free(block);
}

void* reallocate(void* pointer, std::size_t size) {
    if (pointer == nullptr)
        return allocate(size);
    std::size_t old = 0;
    std::memcpy(&old, static_cast<unsigned char*>(pointer) - Header, sizeof old);
    void* moved = allocate(size);
    if (moved == nullptr)
        return nullptr;
    std::memcpy(moved, pointer, std::min(old, size));
    release(pointer);
    return moved;
}

// The budget for one decode on this thread, for as long as it lives.
class Budget {
public:
    Budget() { budgetLeft = MaxDecoderBytes; }
    ~Budget() { budgetLeft = 0; }
    Budget(const Budget&) = delete;
    Budget& operator=(const Budget&) = delete;
};

struct Release {
    void operator()(void* pointer) const { release(pointer); }
};
using Block = std::unique_ptr<unsigned char, Release>;

bool fitsWhole(sf::Vector2u declared) {
    return std::uint64_t{declared.x} * declared.y <= MaxWholePicturePixels;
}

} // namespace

// stb_image and the QOI decoder, compiled once more for these decoders alone, their functions
// static or renamed so that they cannot meet the library's.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_NO_JPEG
#define STBI_NO_PNG
#define STBI_MALLOC(size) allocate(size)
#define STBI_REALLOC(pointer, size) reallocate(pointer, size)
#define STBI_FREE(pointer) release(pointer)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#pragma GCC diagnostic pop

#define QOI_IMPLEMENTATION
#define QOI_NO_STDIO
#define QOI_MALLOC(size) allocate(size)
#define QOI_FREE(pointer) release(pointer)
#define qoi_decode punching_game_qoi_decode
#define qoi_encode punching_game_qoi_encode
#include <qoi.h>

std::optional<Picture> decodeWithStb(std::istream& file, sf::Vector2u declared,
                                     unsigned shortSide) {
    if (!fitsWhole(declared))
        return std::nullopt;
    const Budget budget;
    const stbi_io_callbacks callbacks{readPictureStream, skipPictureStream, pictureStreamAtEnd};
    int width = 0;
    int height = 0;
    int channels = 0;
    const Block pixels(stbi_load_from_callbacks(&callbacks, &file, &width, &height, &channels, 4));
    if (!pixels || width <= 0 || height <= 0)
        return std::nullopt;
    return reduceWholePicture(
        pixels.get(), sf::Vector2u(static_cast<unsigned>(width), static_cast<unsigned>(height)),
        shortSide);
}

std::optional<Picture> decodeQoi(std::istream& file, sf::Vector2u declared, unsigned shortSide) {
    if (!fitsWhole(declared))
        return std::nullopt;
    const Budget budget;
    // The decoder reads from memory: the file, up to what the budget leaves for it.
    file.seekg(0, std::ios::end);
    const std::streamoff fileSize = file.tellg();
    file.seekg(0);
    if (fileSize <= 0 || static_cast<std::uintmax_t>(fileSize) > MaxDecoderBytes)
        return std::nullopt;
    const auto bytes = static_cast<std::size_t>(fileSize);
    const Block data(static_cast<unsigned char*>(allocate(bytes)));
    if (!data || !file.read(reinterpret_cast<char*>(data.get()), fileSize))
        return std::nullopt;
    qoi_desc description{};
    const Block pixels(static_cast<unsigned char*>(
        qoi_decode(data.get(), static_cast<int>(bytes), &description, 4)));
    if (!pixels)
        return std::nullopt;
    return reduceWholePicture(pixels.get(), sf::Vector2u(description.width, description.height),
                              shortSide);
}
