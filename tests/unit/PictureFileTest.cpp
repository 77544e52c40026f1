#include "pictures/PictureFile.hpp"

#include "pictures/PictureHeader.hpp"
#include "pictures/PictureLimits.hpp"
#include "screens/PortraitChoice.hpp"
#include "tests/utilities/PictureFiles.hpp"
#include "tests/utilities/Pictures.hpp"
#include "tests/utilities/Printers.hpp"
#include "tests/utilities/ProcessMemory.hpp"
#include "tests/utilities/Rendering.hpp"
#include "tests/utilities/ScratchDirectory.hpp"

#include <SFML/Graphics/Image.hpp>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>

namespace {

namespace fs = std::filesystem;

TEST(PictureHeader, GivesTheSizeThatEachFormatDeclares) {
    for (const PictureFormat& format : pictureFormats) {
        SCOPED_TRACE(format.name);
        for (const sf::Vector2u size : {sf::Vector2u(300, 200), sf::Vector2u(1, 16384)}) {
            std::istringstream file(format.header(size.x, size.y));
            EXPECT_EQ(declaredPictureSize(file), std::optional(size)) << size.x << " x " << size.y;
        }
    }
}

TEST(PictureHeader, KnowsNoSizeForWhatIsNoPictureAndReadsOnlyItsStart) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"nothing", ""},
        {"text", "no picture here\n"},
        {"cut JPEG", cutJpeg},
        {"QOI magic alone", "qoif"},
        {"zeros, as a disk image starts", std::string(1 << 20, '\0')},
    };
    for (const auto& file : cases) {
        SCOPED_TRACE(file.name);
        std::istringstream stream(file.bytes);
        EXPECT_EQ(declaredPictureSize(stream), std::nullopt);
        stream.clear();
        EXPECT_LE(static_cast<long long>(stream.tellg()), 4096);
    }
}

class PictureFiles : public testing::Test {
protected:
    fs::path write(const char* name, const std::string& bytes) const {
        const fs::path path = directory / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // A small picture that loads, so that what follows a bad one shows whether it loaded.
    fs::path writeGoodPicture() const {
        const fs::path path = directory / "good.png";
        EXPECT_TRUE(sf::Image({3, 2}, sf::Color(20, 180, 170)).saveToFile(path));
        return path;
    }

    void expectGoodPictureLoads() {
        loadPortrait(writeGoodPicture(), preview, imageLoaded, fighter);
        EXPECT_TRUE(imageLoaded);
        EXPECT_EQ(preview.getSize(), sf::Vector2u(3, 2));
        EXPECT_EQ(fighter.portraitTexture.getSize(), sf::Vector2u(3, 2));
    }

    void expectNothingLoaded() const {
        EXPECT_FALSE(imageLoaded);
        EXPECT_FALSE(fighter.hasPortrait);
        EXPECT_EQ(preview.getSize(), sf::Vector2u(0, 0));
    }

    const ScratchDirectory scratch{ScratchDirectory::Assets::Missing};
    const fs::path& directory = scratch.path();
    sf::Texture preview;
    bool imageLoaded = false;
    Fighter fighter;
};

TEST_F(PictureFiles, ACutJpegIsPassedOverAtOnce) {
    const fs::path path = write("face.jpg", cutJpeg);
    // On a thread of its own, so that a load that never returns fails this case instead of
    // stopping the run; the library's own file reading spins on this file for good.
    std::packaged_task<bool()> task([path] {
        sf::Texture texture;
        bool loaded = false;
        Fighter face;
        loadPortrait(path, texture, loaded, face);
        return loaded;
    });
    std::future<bool> load = task.get_future();
    std::thread(std::move(task)).detach();
    ASSERT_EQ(load.wait_for(std::chrono::seconds(20)), std::future_status::ready)
        << "the load of a cut JPEG did not return";
    EXPECT_FALSE(load.get());
    expectGoodPictureLoads();
}

TEST_F(PictureFiles, AHeaderOfAPictureThatCannotBeATextureIsRefusedUnread) {
    const unsigned maxSide = sf::Texture::getMaximumSize();
    for (const PictureFormat& format : pictureFormats) {
        SCOPED_TRACE(format.name);
        for (const sf::Vector2u size : {sf::Vector2u(maxSide + 1, 1), sf::Vector2u(1, maxSide + 1),
                                        sf::Vector2u(0, 300), sf::Vector2u(300, 0)}) {
            SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
            // Followed by the pixels of a real small picture, which must not be read either.
            const fs::path path = write("big", format.header(size.x, size.y) + std::string(99, 7));
            EXPECT_EQ(loadPictureFile(path, maxSide, PortraitSide), std::nullopt);
            loadPortrait(path, preview, imageLoaded, fighter);
            expectNothingLoaded();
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

sf::Image imageOf(const Picture& picture) {
    return sf::Image(picture.size, picture.pixels.data());
}

TEST_F(PictureFiles, APictureAsSmallAsThePortraitLoadsAsTheLibraryLoadsItsFile) {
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
        const fs::path path = directory / file.name;
        ASSERT_TRUE(photo.saveToFile(path));
        loadPortrait(path, preview, imageLoaded, fighter);
        ASSERT_TRUE(imageLoaded);
        const sf::Image fromFile(path);
        const sf::Image shown = preview.copyToImage();
        ASSERT_EQ(shown.getSize(), fromFile.getSize());
        EXPECT_LE(largestDifference(shown, fromFile), file.tolerance);
        EXPECT_TRUE(samePixels(fighter.portraitTexture.copyToImage(), shown));
    }
}

TEST_F(PictureFiles, ALargerPictureIsReducedToTheMeanOfWhatEachPixelCovers) {
    // 20 x 20 pixels of the picture to each of the result: fine black and white stripes on the
    // left, which a sampled reduction would show as black or white, and solid colours on the
    // right, transparent pixels among them, which must give none of their colour away.
    const sf::Vector2u size(PortraitSide * 30, PortraitSide * 20);
    sf::Image picture(size);
    for (unsigned y = 0; y < size.y; ++y)
        for (unsigned x = 0; x < size.x; ++x) {
            const bool left = x < size.x / 2;
            const sf::Color stripe = x % 2 == 0 ? sf::Color::Black : sf::Color::White;
            const sf::Color hidden(255, 0, 0, 0);
            picture.setPixel({x, y}, left ? stripe : x % 4 == 0 ? hidden : sf::Color(0, 90, 200));
        }
    const fs::path path = directory / "stripes.png";
    ASSERT_TRUE(picture.saveToFile(path));

    const std::optional<Picture> reduced = loadPictureFile(path, 16384, PortraitSide);
    ASSERT_TRUE(reduced.has_value());
    EXPECT_EQ(reduced->size, sf::Vector2u(PortraitSide * 3 / 2, PortraitSide));
    EXPECT_EQ(reducedSize(size, PortraitSide), reduced->size);
    const sf::Image shown = imageOf(*reduced);
    for (const unsigned y : {0u, PortraitSide / 2, PortraitSide - 1}) {
        EXPECT_EQ(shown.getPixel({3, y}), sf::Color(128, 128, 128)) << y;
        EXPECT_EQ(shown.getPixel({PortraitSide, y}), sf::Color(0, 90, 200, 191)) << y;
    }
}

TEST_F(PictureFiles, AJpegIsDecodedAtTheScaleThatKeepsThePortraitsSize) {
    // Four quarters of four colours: decoded at an eighth and reduced, each stays its colour.
    const sf::Vector2u size(4000, 3000);
    const sf::Color quarters[] = {{250, 210, 40}, {0, 200, 200}, {200, 30, 160}, {20, 20, 40}};
    const fs::path path = directory / "photo.jpg";
    ASSERT_TRUE(writeJpeg(path, size, [&](unsigned x, unsigned y) {
        return quarters[(x < size.x / 2 ? 0 : 1) + (y < size.y / 2 ? 0 : 2)];
    }));
    const std::optional<Picture> reduced = loadPictureFile(path, 16384, PortraitSide);
    ASSERT_TRUE(reduced.has_value());
    ASSERT_EQ(reduced->size, sf::Vector2u(187, PortraitSide));
    const sf::Image shown = imageOf(*reduced);
    const sf::Vector2u points[] = {{40, 30}, {150, 30}, {40, 110}, {150, 110}};
    for (std::size_t i = 0; i < 4; ++i) {
        const sf::Color pixel = shown.getPixel(points[i]);
        EXPECT_NEAR(pixel.r, quarters[i].r, 3) << i;
        EXPECT_NEAR(pixel.g, quarters[i].g, 3) << i;
        EXPECT_NEAR(pixel.b, quarters[i].b, 3) << i;
        EXPECT_EQ(pixel.a, 255) << i;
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

TEST_F(PictureFiles, ReadsNoMoreThanAPictureNeeds) {
    // A small picture with a gigabyte after it, and a gigabyte of zeros such as a disk image
    // holds; both sparse, so they take no room on the disk.
    const fs::path padded = writeGoodPicture();
    fs::resize_file(padded, std::uintmax_t{1} << 30);
    const fs::path zeros = write("disk.img", "");
    fs::resize_file(zeros, std::uintmax_t{1} << 30);

    const std::uint64_t before = bytesReadSoFar();
    loadPortrait(padded, preview, imageLoaded, fighter);
    EXPECT_TRUE(imageLoaded);
    EXPECT_EQ(preview.getSize(), sf::Vector2u(3, 2));
    EXPECT_EQ(loadPictureFile(zeros, 16384, PortraitSide), std::nullopt);
    EXPECT_LE(bytesReadSoFar() - before, std::uint64_t{1} << 20);
}

TEST_F(PictureFiles, TheCostliestFilesAreDecidedWithinTheMemoryAndReadingBudgets) {
    ASSERT_GE(sf::Texture::getMaximumSize(), 16384u);
    for (const CostlyFile& costly : costlyFiles()) {
        SCOPED_TRACE(costly.name);
        const fs::path path = directory / "costly.png";
        ASSERT_TRUE(writeCostlyFile(path, costly));
        sf::Texture shown;
        bool loaded = false;
        Fighter face;
        const bool measured = resetPeakMemory();
        const std::uint64_t before = processMemory("VmRSS");
        const std::uint64_t read = bytesReadSoFar();
        loadPortrait(path, shown, loaded, face);
        // However long the file, no more of it is read than some 0.1 s takes.
        EXPECT_LE(bytesReadSoFar() - read, std::uint64_t{64} << 20);
        EXPECT_EQ(loaded, costly.shows.has_value());
        if (measured) {
            EXPECT_LT(peakGrowthSince(before), std::uint64_t{256} << 20);
        }
        if (loaded) {
            EXPECT_LE(std::min(shown.getSize().x, shown.getSize().y), PortraitSide);
            EXPECT_EQ(shown.copyToImage().getPixel({0, 0}), costly.shows);
        }
    }
}

TEST_F(PictureFiles, DecodersStopAtTheirLimits) {
    // The last of each pair is one past a limit: a scan more, a JPEG header longer than the bytes
    // its decoder takes before the picture, a row more than the pixels of a picture decoded
    // whole, more than its budget of bytes (an HDR takes 20 bytes a pixel while it is decoded), a
    // row more than a PNG may have, other chunks of a PNG past what is read of it.
    const std::string jpeg = manyScanBaselineJpeg(64, 1);
    const unsigned side = 4096;
    const unsigned wholeRows = static_cast<unsigned>(MostWholePicturePixels / side);
    const unsigned pngRows = static_cast<unsigned>(MostPngPixels / 8192);
    const struct {
        const char* name;
        std::string bytes;
        bool loads;
    } cases[] = {
        {"JPEG of as many scans as allowed", manyScanBaselineJpeg(64, MostJpegScans), true},
        {"JPEG of a scan more", manyScanBaselineJpeg(64, MostJpegScans + 1), false},
        {"JPEG whose header fills the bytes taken before the picture",
         withHeaderSegments(jpeg, MostJpegBytesWithoutProgress - jpeg.size()), true},
        {"JPEG whose header runs past them", withHeaderSegments(jpeg, MostJpegBytesWithoutProgress),
         false},
        {"BMP of as many pixels as allowed", bmpHeader(side, wholeRows), true},
        {"BMP of a row more", bmpHeader(side, wholeRows + 1), false},
        {"HDR within the budget", hdrHeader(side / 2, side / 2), true},
        {"HDR past the budget", hdrHeader(side, wholeRows), false},
        {"PNG of as many pixels as allowed", onePixelPerBitPng(8192, pngRows), true},
        {"PNG of a row more", onePixelPerBitPng(8192, pngRows + 1), false},
        // The picture data of one pixel takes a few bytes, a row of it 4.
        {"PNG whose other chunks leave room for its picture data in what is read",
         onePixelPngAfterChunks(MostPngBytesBesideRows + 2 * 4 - 1024), true},
        {"PNG whose other chunks take a byte more than is read",
         onePixelPngAfterChunks(MostPngBytesBesideRows + 2 * 4 + 1), false},
    };
    for (const auto& file : cases) {
        SCOPED_TRACE(file.name);
        EXPECT_EQ(loadPictureFile(write("limit", file.bytes), 16384, PortraitSide).has_value(),
                  file.loads);
    }
}

TEST_F(PictureFiles, APipeOrAFolderIsNoPicture) {
    const fs::path pipe = directory / "pipe.png";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const fs::path& path : {pipe, directory}) {
        SCOPED_TRACE(path.string());
        // Opening a pipe would wait for a writer; this must return at once.
        loadPortrait(path, preview, imageLoaded, fighter);
        expectNothingLoaded();
    }
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool AddressSanitized = true;
#else
constexpr bool AddressSanitized = false;
#endif

TEST_F(PictureFiles, APictureThatNeedsMoreMemoryThanThereIsIsPassedOver) {
    if (AddressSanitized)
        GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit could leave";
    // Fits a texture, and stb decodes it (to zeros past the header) into 256 MiB; the library's
    // copy of those pixels then needs as much again, which the limit leaves no room for.
    const unsigned width = 16384;
    const unsigned height = 4096;
    const std::uintmax_t decoded = std::uintmax_t{4} * width * height;
    const fs::path path = write("tall.bmp", bmpHeader(width, height));
    // Asked first: it sets up the GL context, which takes address space of its own.
    ASSERT_GE(sf::Texture::getMaximumSize(), width);

    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &previous), 0);
    rlimit tight = previous;
    tight.rlim_cur = processMemory("VmSize") + decoded * 3 / 2;
    ASSERT_EQ(setrlimit(RLIMIT_AS, &tight), 0);
    // qemu-user takes the limit and leaves it to the host, where it binds nothing: a mapping
    // larger than the limit would fail wherever it holds.
    void* probe = mmap(nullptr, tight.rlim_cur, PROT_NONE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (probe != MAP_FAILED) {
        munmap(probe, tight.rlim_cur);
        ASSERT_EQ(setrlimit(RLIMIT_AS, &previous), 0);
        GTEST_SKIP() << "this process's address-space limit is not enforced (an emulator's)";
    }
    loadPortrait(path, preview, imageLoaded, fighter);
    ASSERT_EQ(setrlimit(RLIMIT_AS, &previous), 0);

    expectNothingLoaded();
    expectGoodPictureLoads();
}

} // namespace
