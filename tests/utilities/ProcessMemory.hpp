#pragma once

#include <cstdint>

// This process's memory as Linux counts it in /proc/self/status, in bytes: "VmRSS" what it holds
// now, "VmHWM" the most it has held, "VmSize" its address space. 0 where the field is missing.
std::uint64_t processMemory(const char* field);

// Sets the peak (VmHWM) back to what the process holds now; false where it can't be.
bool resetPeakMemory();
