// Times the game's decoding of each file named on the command line, as the release build runs it:
// the files the fuzzer kept or found slow, replayed without its instrumentation. For each file it
// prints the milliseconds, how far the process's peak memory rose, and the outcome.

#include "screens/PictureFile.hpp"
#include "screens/PortraitChoice.hpp"
#include "tests/utilities/ProcessMemory.hpp"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

constexpr unsigned MaxSide = 16384;

} // namespace

int main(int argc, char** argv) {
    double slowest = 0;
    std::uint64_t mostGrown = 0;
    for (int i = 1; i < argc; ++i) {
        resetPeakMemory();
        const std::uint64_t before = processMemory("VmRSS");
        const auto start = std::chrono::steady_clock::now();
        const std::optional<Picture> picture = loadPictureFile(argv[i], MaxSide, PortraitSide);
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        const std::uint64_t grown = processMemory("VmHWM") - before;
        slowest = std::max(slowest, took.count());
        mostGrown = std::max(mostGrown, grown);
        std::printf(
            "%9.1f ms %8.1f MiB  %s  %s\n", took.count(), static_cast<double>(grown) / (1 << 20),
            picture ? (std::to_string(picture->size.x) + " x " + std::to_string(picture->size.y))
                          .c_str()
                    : "refused",
            argv[i]);
    }
    std::printf("%d files; slowest %.1f ms, peak grown by at most %.1f MiB\n", argc - 1, slowest,
                static_cast<double>(mostGrown) / (1 << 20));
    return 0;
}
