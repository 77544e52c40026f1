// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

// A player's picture loaded into the preview and the fighter: photos of 12, 48 and 200
// megapixels, and the files that cost decoders the most (the table of tests/utilities'
// PictureFiles). Each case also reports the process's peak memory while it ran (VmHWM, reset
// before the case), peak_MiB, and how far that peak rose above the memory in use before it,
// grown_MiB; `loaded` is 1 for a picture that loads.

#include "screens/PortraitChoice.hpp"
#include "tests/utilities/PictureFiles.hpp"
#include "tests/utilities/Pictures.hpp"
#include "tests/utilities/ProcessMemory.hpp"
#include "tests/utilities/ScratchDirectory.hpp"

#include <SFML/Graphics/Image.hpp>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// The pictures are written once per run into a scratch directory of their own, removed at exit.
// It holds a copy of the game's assets, as the screens' benchmarks open them from the working
// directory it becomes.
const ScratchDirectory& scratch() {
    static const ScratchDirectory folder(ScratchDirectory::Assets::Copied);
    return folder;
}

// The 12-megapixel photo stand-in, saved once in the format its name gives.
fs::path photo(const char* name) {
    const fs::path path = scratch().path() / name;
    if (fs::exists(path))
        return path;
    if (!photoStandIn(7, false).saveToFile(path))
        return {};
    return path;
}

// A JPEG photo of about `megapixels` million pixels, 4 : 3, written once.
fs::path jpegPhoto(unsigned megapixels) {
    const fs::path path = scratch().path() / ("photo-" + std::to_string(megapixels) + "mp.jpg");
    if (fs::exists(path))
        return path;
    const sf::Vector2u sizes[] = {{4000, 3000}, {8000, 6000}, {16384, 12288}};
    const sf::Vector2u size = megapixels <= 12 ? sizes[0] : megapixels <= 48 ? sizes[1] : sizes[2];
    if (!writeJpeg(path, size, photoPixel))
        return {};
    return path;
}

void loadPortraits(benchmark::State& state, const fs::path& path) {
    if (path.empty()) {
        state.SkipWithError("the picture could not be written");
        return;
    }
    sf::Texture preview;
    bool loaded = false;
    Fighter fighter;
    resetPeakMemory();
    const std::uint64_t before = processMemory("VmRSS");
    for (auto _ : state)
        loadPortrait(path, preview, loaded, fighter);
    const std::uint64_t peak = processMemory("VmHWM");
    state.counters["peak_MiB"] = static_cast<double>(peak) / (1 << 20);
    state.counters["grown_MiB"] = static_cast<double>(peakGrowthSince(before)) / (1 << 20);
    state.counters["loaded"] = loaded ? 1 : 0;
}

void BM_LoadJpegPhoto(benchmark::State& state) {
    loadPortraits(state, jpegPhoto(static_cast<unsigned>(state.range(0))));
}
BENCHMARK(BM_LoadJpegPhoto)
    ->ArgName("megapixels")
    ->Arg(12)
    ->Arg(48)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_LoadPngPhoto(benchmark::State& state) {
    loadPortraits(state, photo("photo.png"));
}
BENCHMARK(BM_LoadPngPhoto)->Unit(benchmark::kMillisecond)->UseRealTime();

// The costly files, one case each, named by their place in the table.
void BM_LoadCostlyFile(benchmark::State& state) {
    const CostlyFile& file = costlyFiles()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(file.name);
    const fs::path path = scratch().path() / ("costly-" + std::to_string(state.range(0)));
    loadPortraits(state, writeCostlyFile(path, file) ? path : fs::path());
}
BENCHMARK(BM_LoadCostlyFile)
    ->ArgName("file")
    ->DenseRange(0, static_cast<int>(costlyFiles().size()) - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Headers declaring 23170 x 23170 pixels, 2.1 GB decoded, more than a texture takes.
void BM_LoadHugeBmpHeader(benchmark::State& state) {
    loadPortraits(state, scratch().write("huge.bmp", bmpHeader(23170, 23170)));
}
BENCHMARK(BM_LoadHugeBmpHeader)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadHugeGifHeader(benchmark::State& state) {
    loadPortraits(state, scratch().write("huge.gif", gifHeader(23170, 23170)));
}
BENCHMARK(BM_LoadHugeGifHeader)->Unit(benchmark::kMillisecond)->UseRealTime();

// The six bytes of a JPEG cut off in its first segment. The library's own file reading never
// returns from it: leave it out (--benchmark_filter=-CutJpeg) when measuring such a build.
void BM_LoadCutJpeg(benchmark::State& state) {
    loadPortraits(state, scratch().write("face.jpg", cutJpeg));
}
BENCHMARK(BM_LoadCutJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
