// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "core/WindowSettings.hpp"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Window/Context.hpp>
#include <benchmark/benchmark.h>
#include <iostream>
#include <sstream>

// A window-sized render texture for drawing whole frames off screen. The GL driver queues draw
// calls and rasterises later, on threads of its own; finish() waits for that, so an iteration
// pays for the pixels it asked for and not just for queueing them.
class OffscreenFrame {
public:
    OffscreenFrame() {
        ready = target.resize({WindowWidth, WindowHeight});
        if (ready)
            glFinish = reinterpret_cast<void (*)()>(sf::Context::getFunction("glFinish"));
    }

    bool usable(benchmark::State& state) {
        if (!ready || glFinish == nullptr)
            state.SkipWithError("no GL context: run this under an X display (tests/with-xvfb.sh)");
        return ready && glFinish != nullptr;
    }

    sf::RenderTexture& texture() { return target; }

    // Ends a frame as the window's display would, then waits for the rasteriser.
    void finish() {
        target.display();
        glFinish();
    }

private:
    sf::RenderTexture target;
    bool ready = false;
    void (*glFinish)() = nullptr;
};

// The game's objects report their asset loads on the console; the benchmark's table is
// easier to read without those lines in between.
class QuietConsole {
public:
    QuietConsole() : saved(std::cout.rdbuf(discard.rdbuf())) {}
    ~QuietConsole() { std::cout.rdbuf(saved); }
    QuietConsole(const QuietConsole&) = delete;
    QuietConsole& operator=(const QuietConsole&) = delete;

private:
    std::ostringstream discard;
    std::streambuf* saved;
};
