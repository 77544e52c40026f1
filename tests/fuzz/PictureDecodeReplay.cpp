// Times the game's decoding of each file named on the command line, as the release build runs it:
// the files the fuzzer kept or found slow, replayed without its instrumentation. For each file it
// prints the milliseconds, how far the process's peak memory rose, and the outcome.

#include "screens/PictureFile.hpp"
#include "screens/PortraitChoice.hpp"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

constexpr unsigned MaxSide = 16384;

long statusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    const std::string prefix = std::string(field) + ":";
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0)
            return std::stol(line.substr(prefix.size()));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    double slowest = 0;
    long mostGrown = 0;
    for (int i = 1; i < argc; ++i) {
        std::ofstream("/proc/self/clear_refs") << "5";
        const long before = statusKiB("VmRSS");
        const auto start = std::chrono::steady_clock::now();
        const std::optional<Picture> picture = loadPictureFile(argv[i], MaxSide, PortraitSide);
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        const long grown = statusKiB("VmHWM") - before;
        slowest = std::max(slowest, took.count());
        mostGrown = std::max(mostGrown, grown);
        std::printf(
            "%9.1f ms %8.1f MiB  %s  %s\n", took.count(), grown / 1024.0,
            picture ? (std::to_string(picture->size.x) + " x " + std::to_string(picture->size.y))
                          .c_str()
                    : "refused",
            argv[i]);
    }
    std::printf("%d files; slowest %.1f ms, peak grown by at most %.1f MiB\n", argc - 1, slowest,
                mostGrown / 1024.0);
    return 0;
}
