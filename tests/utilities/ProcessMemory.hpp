// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

// This process's memory as Linux counts it in /proc/self/status, in bytes: "VmRSS" what it holds
// now, "VmHWM" the most it has held, "VmSize" its address space. 0 where the field is missing.
std::uint64_t processMemory(const char* field);

// Sets the peak (VmHWM) back to what the process holds now; false where it can't be.
bool resetPeakMemory();

// How far the peak has risen above `before`, a VmRSS read just after resetPeakMemory. Linux
// may count a process's pages in batches, so the peak can read a little below `before`: that
// is no growth.
std::uint64_t peakGrowthSince(std::uint64_t before);
