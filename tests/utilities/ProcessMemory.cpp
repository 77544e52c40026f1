// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#include "tests/utilities/ProcessMemory.hpp"

#include <fstream>
#include <string>

// Reads and resets the kernel's memory counters through /proc, opening the file afresh on each
// call.
std::uint64_t processMemory(const char* field) {
    std::ifstream status("/proc/self/status");
    const std::string prefix = std::string(field) + ":";
    std::string line;
    // The number's parsing stops at the unit, so "VmRSS: 2 kB" gives 2 * 1024 = 2048.
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0)
            return std::stoull(line.substr(prefix.size())) * 1024;
    return 0;
}

bool resetPeakMemory() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    // Pushes the buffered write out now, so that a refusal shows in the state returned below.
    clear.flush();
    return static_cast<bool>(clear);
}

std::uint64_t peakGrowthSince(std::uint64_t before) {
    const std::uint64_t peak = processMemory("VmHWM");
    return peak > before ? peak - before : 0;
}
