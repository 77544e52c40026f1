// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

// Times the game's decoding of each file named on the command line, as the release build runs it:
// the files the fuzzer kept or found slow, replayed without its instrumentation. For each file it
// prints the milliseconds, how far the process's peak memory rose, and the outcome: the size of
// the reduced picture and a checksum of its pixels (64-bit FNV-1a), by which two builds can be
// compared, or "refused".

#include "core/PortraitGeometry.hpp"
#include "pictures/PictureFile.hpp"
#include "tests/utilities/ProcessMemory.hpp"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr unsigned MaxSide = 16384;

std::uint64_t checksum(const std::vector<std::uint8_t>& bytes) {
    std::uint64_t hash = 14695981039346656037u;
    for (const std::uint8_t byte : bytes)
        hash = (hash ^ byte) * 1099511628211u;
    return hash;
}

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
        const std::uint64_t grown = peakGrowthSince(before);
        slowest = std::max(slowest, took.count());
        mostGrown = std::max(mostGrown, grown);
        char outcome[64] = "refused";
        if (picture)
            std::snprintf(outcome, sizeof outcome, "%u x %u %016llx", picture->size.x,
                          picture->size.y,
                          static_cast<unsigned long long>(checksum(picture->pixels)));
        std::printf("%9.1f ms %8.1f MiB  %s  %s\n", took.count(),
                    static_cast<double>(grown) / (1 << 20), outcome, argv[i]);
    }
    std::printf("%d files; slowest %.1f ms, peak grown by at most %.1f MiB\n", argc - 1, slowest,
                static_cast<double>(mostGrown) / (1 << 20));
    return 0;
}
