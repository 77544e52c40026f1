#include "screens/PictureFile.hpp"

#include "screens/PictureHeader.hpp"
#include "screens/PortraitChoice.hpp"
#include "tests/utilities/Pictures.hpp"
#include "tests/utilities/Printers.hpp"
#include "tests/utilities/ScratchDirectory.hpp"

#include <SFML/Graphics/Image.hpp>
#include <algorithm>
#include <chrono>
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

std::string le16(unsigned v) {
    return {static_cast<char>(v & 0xff), static_cast<char>(v >> 8 & 0xff)};
}
std::string le32(unsigned v) {
    return le16(v & 0xffff) + le16(v >> 16);
}
std::string be16(unsigned v) {
    return {static_cast<char>(v >> 8 & 0xff), static_cast<char>(v & 0xff)};
}
std::string be32(unsigned v) {
    return be16(v >> 16) + be16(v & 0xffff);
}

// The headers of pictures of the given size, one for each format the library decodes, with no
// pixels after them. Each is a file that claims a picture its few bytes cannot hold.
std::string bmpHeader(unsigned width, unsigned height) {
    // File header, then a 40-byte info header: one plane, 24 bits a pixel, uncompressed.
    return "BM" + le32(54) + le32(0) + le32(54) + le32(40) + le32(width) + le32(height) + le16(1) +
           le16(24) + std::string(24, '\0');
}
std::string gifHeader(unsigned width, unsigned height) {
    // Logical screen: size, then no colour table, background 0, no aspect ratio.
    return "GIF89a" + le16(width) + le16(height) + std::string(3, '\0');
}
std::string tgaHeader(unsigned width, unsigned height) {
    // Uncompressed true colour, 24 bits, origin at the top left.
    return std::string("\0\0\2", 3) + std::string(9, '\0') + le16(width) + le16(height) +
           "\x18\x20";
}
std::string psdHeader(unsigned width, unsigned height) {
    // Version 1, three channels of 8 bits, RGB.
    return "8BPS" + be16(1) + std::string(6, '\0') + be16(3) + be32(height) + be32(width) +
           be16(8) + be16(3);
}
std::string qoiHeader(unsigned width, unsigned height) {
    return "qoif" + be32(width) + be32(height) + "\4\1";
}
std::string hdrHeader(unsigned width, unsigned height) {
    return "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y " + std::to_string(height) + " +X " +
           std::to_string(width) + "\n";
}
std::string picHeader(unsigned width, unsigned height) {
    // Magic, 84 bytes of comment, "PICT", the size, ratio and fields, then one uncompressed
    // packet of 8-bit red, green and blue, and a little data.
    return "\x53\x80\xF6\x34" + std::string(84, '\0') + "PICT" + be16(width) + be16(height) +
           std::string(8, '\0') + std::string("\0\x08\0\xE0", 4) + std::string(8, '\0');
}
std::string pnmHeader(unsigned width, unsigned height) {
    return "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
}
std::string jpegHeader(unsigned width, unsigned height) {
    // Start of image, then a baseline frame header of three components.
    return std::string("\xFF\xD8\xFF\xC0\x00\x11\x08", 7) + be16(height) + be16(width) +
           std::string("\x03\x01\x11\x00\x02\x11\x00\x03\x11\x00", 10);
}
std::string pngHeader(unsigned width, unsigned height) {
    // Signature, the IHDR chunk (8-bit RGB), then an empty IDAT chunk, where the pixels would
    // start. stb checks no CRC.
    return std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16) + be32(width) + be32(height) +
           std::string("\x08\x02\0\0\0", 5) + be32(0) + be32(0) + "IDAT" + be32(0);
}

const struct Format {
    const char* name;
    std::string (*header)(unsigned, unsigned);
} formats[] = {
    {"BMP", bmpHeader},   {"GIF", gifHeader}, {"TGA", tgaHeader}, {"PSD", psdHeader},
    {"QOI", qoiHeader},   {"HDR", hdrHeader}, {"PIC", picHeader}, {"PNM", pnmHeader},
    {"JPEG", jpegHeader}, {"PNG", pngHeader},
};

// The six bytes of a JPEG cut off in its first segment: the start of image, and an APP0 marker
// whose length runs past the end of the file.
const std::string cutJpeg("\xFF\xD8\xFF\xE0\x00\x23", 6);

TEST(PictureHeader, GivesTheSizeThatEachFormatDeclares) {
    for (const Format& format : formats) {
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
    for (const Format& format : formats) {
        SCOPED_TRACE(format.name);
        for (const sf::Vector2u size : {sf::Vector2u(maxSide + 1, 1), sf::Vector2u(1, maxSide + 1),
                                        sf::Vector2u(0, 300), sf::Vector2u(300, 0)}) {
            SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
            // Followed by the pixels of a real small picture, which must not be read either.
            const fs::path path = write("big", format.header(size.x, size.y) + std::string(99, 7));
            EXPECT_EQ(readPictureFile(path, maxSide), std::nullopt);
            loadPortrait(path, preview, imageLoaded, fighter);
            expectNothingLoaded();
        }
    }
    expectGoodPictureLoads();
}

TEST_F(PictureFiles, APictureLoadsPixelForPixelAsTheLibraryLoadsItsFile) {
    // Translucent, so that the alpha channel is compared too where the format keeps it.
    const sf::Image photo = photoStandIn(11, true);
    for (const char* name : {"photo.jpg", "photo.png", "photo.bmp", "photo.tga", "photo.qoi"}) {
        SCOPED_TRACE(name);
        const fs::path path = directory / name;
        ASSERT_TRUE(photo.saveToFile(path));
        loadPortrait(path, preview, imageLoaded, fighter);
        ASSERT_TRUE(imageLoaded);
        const sf::Image fromFile(path);
        const sf::Image shown = preview.copyToImage();
        ASSERT_EQ(shown.getSize(), fromFile.getSize());
        EXPECT_TRUE(std::equal(shown.getPixelsPtr(), shown.getPixelsPtr() + 4 * 4000 * 3000,
                               fromFile.getPixelsPtr()));
        EXPECT_EQ(fighter.portraitTexture.getSize(), fromFile.getSize());
    }
}

TEST_F(PictureFiles, ReadsNoMoreThanAPictureCouldNeed) {
    // A small picture with a gigabyte after it, and a gigabyte of zeros such as a disk image
    // holds; both sparse, so they take no room on the disk.
    const fs::path padded = writeGoodPicture();
    const std::uintmax_t pictureBytes = fs::file_size(padded);
    fs::resize_file(padded, std::uintmax_t{1} << 30);
    const fs::path zeros = write("disk.img", "");
    fs::resize_file(zeros, std::uintmax_t{1} << 30);

    const std::optional<std::vector<std::uint8_t>> bytes = readPictureFile(padded, 16384);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_GE(bytes->size(), pictureBytes);
    EXPECT_LE(bytes->size(), std::size_t{80} << 20);
    loadPortrait(padded, preview, imageLoaded, fighter);
    EXPECT_TRUE(imageLoaded);
    EXPECT_EQ(preview.getSize(), sf::Vector2u(3, 2));

    EXPECT_EQ(readPictureFile(zeros, 16384), std::nullopt);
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

std::uintmax_t addressSpaceInUse() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmSize:", 0) == 0)
            return std::stoull(line.substr(7)) * 1024;
    return 0;
}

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
    tight.rlim_cur = addressSpaceInUse() + decoded * 3 / 2;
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
