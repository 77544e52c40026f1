// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#include "pictures/PictureFile.hpp"

#include "core/PortraitGeometry.hpp"
#include "tests/utilities/PictureFiles.hpp"
#include "tests/utilities/Printers.hpp"
#include "tests/utilities/ProcessMemory.hpp"
#include "tests/utilities/ScratchDirectory.hpp"

#include <SFML/Graphics/Image.hpp>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <thread>

namespace {

namespace fs = std::filesystem;

// The largest texture most graphics drivers take, as the game asks for no larger.
constexpr unsigned MaxSide = 16384;

sf::Image imageOf(const Picture& picture) {
    return sf::Image(picture.size, picture.pixels.data());
}

// A player's files, in a directory of the case's own.
class PictureFile : public testing::Test {
protected:
    static std::optional<Picture> load(const fs::path& path) {
        return loadPictureFile(path, MaxSide, PortraitSide);
    }

    // A small picture that loads, so that what follows a bad one shows whether it loaded.
    fs::path writeGoodPicture() const {
        const fs::path path = scratch.path() / "good.png";
        EXPECT_TRUE(sf::Image({3, 2}, sf::Color(20, 180, 170)).saveToFile(path));
        return path;
    }

    void expectGoodPictureLoads() const {
        const std::optional<Picture> good = load(writeGoodPicture());
        ASSERT_TRUE(good.has_value());
        EXPECT_EQ(good->size, sf::Vector2u(3, 2));
    }

    const ScratchDirectory scratch{ScratchDirectory::Assets::Missing};
};

TEST_F(PictureFile, ACutJpegIsPassedOverAtOnce) {
    const fs::path path = scratch.write("face.jpg", cutJpeg);
    // On a thread of its own, so that a load that never returns fails this case instead of
    // stopping the run; the graphics library's own file reading spins on this file for good.
    std::packaged_task<bool()> task([path] { return load(path).has_value(); });
    std::future<bool> loading = task.get_future();
    std::thread(std::move(task)).detach();
    ASSERT_EQ(loading.wait_for(std::chrono::seconds(20)), std::future_status::ready)
        << "the load of a cut JPEG did not return";
    EXPECT_FALSE(loading.get());
    expectGoodPictureLoads();
}

TEST_F(PictureFile, AHeaderOfAPictureThatCannotBeATextureIsRefusedUnread) {
    for (const PictureFormat& format : pictureFormats) {
        SCOPED_TRACE(format.name);
        for (const sf::Vector2u size : {sf::Vector2u(MaxSide + 1, 1), sf::Vector2u(1, MaxSide + 1),
                                        sf::Vector2u(0, 300), sf::Vector2u(300, 0)}) {
            SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
            // Followed by the pixels of a real small picture, which must not be read either.
            const fs::path path =
                scratch.write("big", format.header(size.x, size.y) + std::string(99, 7));
            EXPECT_EQ(load(path), std::nullopt);
        }
    }
    expectGoodPictureLoads();
}

// The largest difference in any channel between two pictures of one size.
int largestDifference(const sf::Image& a, const sf::Image& b) {
    int largest = 0;
    for (std::size_t i = 0; i < std::size_t{4} * a.getSize().x * a.getSize().y; ++i)
        largest = std::max(largest, std::abs(a.getPixelsPtr()[i] - b.getPixelsPtr()[i]));
    return largest;
}

TEST_F(PictureFile, APictureAsSmallAsThePortraitLoadsAsTheGraphicsLibraryLoadsItsFile) {
    // Translucent, so that the alpha channel is compared too where the format keeps it.
    sf::Image photo({PortraitSide + 20, PortraitSide - 30});
    for (unsigned y = 0; y < photo.getSize().y; ++y)
        for (unsigned x = 0; x < photo.getSize().x; ++x)
            photo.setPixel({x, y}, sf::Color(static_cast<std::uint8_t>(x * 3),
                                             static_cast<std::uint8_t>(y * 5),
                                             static_cast<std::uint8_t>((x ^ y) * 7),
                                             static_cast<std::uint8_t>(200 + x % 56)));
    // JPEG's decoders may each round their transforms their own way, by a step or two.
    const struct {
        const char* name;
        int tolerance;
    } files[] = {
        {"photo.png", 0}, {"photo.bmp", 0}, {"photo.tga", 0}, {"photo.qoi", 0}, {"photo.jpg", 3}};
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        const fs::path path = scratch.path() / file.name;
        ASSERT_TRUE(photo.saveToFile(path));
        const std::optional<Picture> picture = load(path);
        ASSERT_TRUE(picture.has_value());
        const sf::Image fromFile(path);
        const sf::Image decoded = imageOf(*picture);
        ASSERT_EQ(decoded.getSize(), fromFile.getSize());
        EXPECT_LE(largestDifference(decoded, fromFile), file.tolerance);
    }
}

std::uint64_t bytesReadSoFar() {
    std::ifstream io("/proc/self/io");
    std::string line;
    while (std::getline(io, line))
        if (line.rfind("rchar:", 0) == 0)
            return std::stoull(line.substr(6));
    return 0;
}

TEST_F(PictureFile, ReadsNoMoreThanAPictureNeeds) {
    // A small picture with a gigabyte after it, and a gigabyte of zeros such as a disk image
    // holds; both sparse, so they take no room on the disk.
    const fs::path padded = writeGoodPicture();
    fs::resize_file(padded, std::uintmax_t{1} << 30);
    const fs::path zeros = scratch.write("disk.img", "");
    fs::resize_file(zeros, std::uintmax_t{1} << 30);

    const std::uint64_t before = bytesReadSoFar();
    const std::optional<Picture> picture = load(padded);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->size, sf::Vector2u(3, 2));
    EXPECT_EQ(load(zeros), std::nullopt);
    EXPECT_LE(bytesReadSoFar() - before, std::uint64_t{1} << 20);
}

TEST_F(PictureFile, TheCostliestFilesAreDecidedWithinTheMemoryAndReadingBudgets) {
    for (const CostlyFile& costly : costlyFiles()) {
        SCOPED_TRACE(costly.name);
        const fs::path path = scratch.path() / "costly.png";
        ASSERT_TRUE(writeCostlyFile(path, costly));
        const bool measured = resetPeakMemory();
        const std::uint64_t before = processMemory("VmRSS");
        const std::uint64_t read = bytesReadSoFar();
        const std::optional<Picture> picture = load(path);
        // However long the file, no more of it is read than some 0.1 s takes.
        EXPECT_LE(bytesReadSoFar() - read, std::uint64_t{64} << 20);
        EXPECT_EQ(picture.has_value(), costly.shows.has_value());
        if (measured) {
            EXPECT_LT(peakGrowthSince(before), std::uint64_t{256} << 20);
        }
        if (picture) {
            EXPECT_LE(std::min(picture->size.x, picture->size.y), PortraitSide);
            EXPECT_EQ(imageOf(*picture).getPixel({0, 0}), costly.shows);
        }
    }
}

TEST_F(PictureFile, APipeOrAFolderIsNoPicture) {
    const fs::path pipe = scratch.path() / "pipe.png";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const fs::path& path : {pipe, scratch.path()}) {
        SCOPED_TRACE(path.string());
        // Opening a pipe would wait for a writer; this must return at once.
        EXPECT_EQ(load(path), std::nullopt);
    }
}

} // namespace
