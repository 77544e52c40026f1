// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#include <SFML/Window/Context.hpp>
#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    // The library builds its shared GL context when the first GL object appears and tears it
    // down with the last one. Without one object alive throughout, every benchmark batch would
    // pay for, and leak, a fresh display connection. Even a Fighter holds a texture.
    const sf::Context keepSharedContext;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
