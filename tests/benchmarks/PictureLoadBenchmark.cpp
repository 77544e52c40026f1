// A player's picture loaded into the preview and the fighter: camera-sized photos, and files
// whose headers declare pictures no texture can take. Each case also reports the process's peak
// memory while it ran (VmHWM, reset before the case): peak_MiB.

#include "screens/PortraitChoice.hpp"
#include "tests/utilities/Pictures.hpp"

#include <SFML/Graphics/Image.hpp>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// The pictures are written once per run into a folder of their own, removed at exit.
const fs::path& pictureFolder() {
    static const struct Folder {
        Folder()
            : path(fs::temp_directory_path() /
                   ("punching-game-picture-benchmark-" + std::to_string(std::random_device{}()))) {
            fs::create_directories(path);
        }
        ~Folder() {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
        fs::path path;
    } folder;
    return folder.path;
}

// A photo, saved once in the format its name gives.
fs::path photo(const char* name) {
    const fs::path path = pictureFolder() / name;
    if (fs::exists(path))
        return path;
    if (!photoStandIn(7, false).saveToFile(path))
        return {};
    return path;
}

fs::path bytesFile(const char* name, const std::string& bytes) {
    const fs::path path = pictureFolder() / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::string le16(unsigned v) {
    return {static_cast<char>(v & 0xff), static_cast<char>(v >> 8 & 0xff)};
}
std::string le32(unsigned v) {
    return le16(v & 0xffff) + le16(v >> 16);
}

long peakMemoryKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

void loadPortraits(benchmark::State& state, const fs::path& path) {
    if (path.empty()) {
        state.SkipWithError("the picture could not be written");
        return;
    }
    sf::Texture preview;
    bool loaded = false;
    Fighter fighter;
    std::ofstream("/proc/self/clear_refs") << "5";
    for (auto _ : state)
        loadPortrait(path, preview, loaded, fighter);
    state.counters["peak_MiB"] = static_cast<double>(peakMemoryKiB()) / 1024;
    state.counters["loaded"] = loaded ? 1 : 0;
}

void BM_LoadJpegPhoto(benchmark::State& state) {
    loadPortraits(state, photo("photo.jpg"));
}
BENCHMARK(BM_LoadJpegPhoto)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadPngPhoto(benchmark::State& state) {
    loadPortraits(state, photo("photo.png"));
}
BENCHMARK(BM_LoadPngPhoto)->Unit(benchmark::kMillisecond)->UseRealTime();

// 54 bytes: a BMP header declaring 23170 x 23170 pixels, 2.1 GB decoded.
void BM_LoadHugeBmpHeader(benchmark::State& state) {
    loadPortraits(state, bytesFile("huge.bmp", "BM" + le32(54) + le32(0) + le32(54) + le32(40) +
                                                   le32(23170) + le32(23170) + le16(1) + le16(24) +
                                                   std::string(24, '\0')));
}
BENCHMARK(BM_LoadHugeBmpHeader)->Unit(benchmark::kMillisecond)->UseRealTime();

// 13 bytes: a GIF's logical screen of 23170 x 23170 pixels.
void BM_LoadHugeGifHeader(benchmark::State& state) {
    loadPortraits(state,
                  bytesFile("huge.gif", "GIF89a" + le16(23170) + le16(23170) + std::string(3, 0)));
}
BENCHMARK(BM_LoadHugeGifHeader)->Unit(benchmark::kMillisecond)->UseRealTime();

// The six bytes of a JPEG cut off in its first segment. The library's own file reading never
// returns from it: leave it out (--benchmark_filter=-CutJpeg) when measuring such a build.
void BM_LoadCutJpeg(benchmark::State& state) {
    loadPortraits(state, bytesFile("face.jpg", std::string("\xFF\xD8\xFF\xE0\x00\x23", 6)));
}
BENCHMARK(BM_LoadCutJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
