// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdio>
#include <string>

// Catches what the process writes to standard output and standard error from its construction
// on, at the file descriptors, so that the library's reports and C stdio count as much as
// std::cout. The first call of either accessor ends the capture of both.
class CapturedOutput {
public:
    CapturedOutput();
    ~CapturedOutput();
    CapturedOutput(const CapturedOutput&) = delete;
    CapturedOutput& operator=(const CapturedOutput&) = delete;

    const std::string& standardOutput();
    const std::string& standardError();

private:
    struct Stream {
        explicit Stream(int descriptor) : descriptor(descriptor) {}
        int descriptor;
        int saved = -1;
        std::FILE* file = nullptr;
        std::string text;
    };

    void finish();

    Stream out{1};
    Stream err{2};
};
