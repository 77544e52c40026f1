// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

// One simulation step and one whole fight frame. Frames are drawn into a window-sized render
// texture and waited for (see OffscreenFrame), and their CPU time counts every thread of the
// process, the GL driver's rasteriser threads included.

#include "OffscreenFrame.hpp"
#include "core/Fighter.hpp"
#include "fight/Arena.hpp"
#include "fight/FightScene.hpp"
#include "fight/FightSimulation.hpp"

#include <SFML/Graphics/Image.hpp>
#include <benchmark/benchmark.h>
#include <optional>

namespace {

constexpr float FrameTime = 1.f / static_cast<float>(FrameRateLimit);
constexpr unsigned PortraitSide = 512; // a typical face picture, square after the crop anyway
const sf::Color PortraitColour{180, 120, 60};

void placeAtStart(Fighter& player1, Fighter& player2) {
    player1.position = Player1Start;
    player2.position = Player2Start;
}

// Both standing still: the step has only timers and facing to look at.
void BM_StepStanding(benchmark::State& state) {
    Fighter player1;
    Fighter player2;
    placeAtStart(player1, player2);
    const WalkKeys keys{};
    for (auto _ : state) {
        benchmark::DoNotOptimize(stepFight(player1, player2, keys, FrameTime));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StepStanding);

// Both walking into each other and punching whenever they may: push-apart, hits and knockback
// every few steps. Health is topped up at each knock-out so the fight never ends.
void BM_StepBrawling(benchmark::State& state) {
    Fighter player1;
    Fighter player2;
    placeAtStart(player1, player2);
    const WalkKeys keys{false, true, true, false};
    for (auto _ : state) {
        startPunch(player1);
        startPunch(player2);
        if (stepFight(player1, player2, keys, FrameTime)) {
            player1.health = MaxHealth;
            player2.health = MaxHealth;
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StepBrawling);

// A frame to draw into and the backdrop, loaded without its console lines; skips the benchmark
// when either is missing.
bool prepareFrame(benchmark::State& state, OffscreenFrame& frame, std::optional<Arena>& arena) {
    if (!frame.usable(state))
        return false;
    {
        QuietConsole quiet;
        arena.emplace();
    }
    if (!arena->sprite)
        state.SkipWithError("assets/arena.png not found: run from the checkout's root");
    return arena->sprite.has_value();
}

void drawFightFrames(benchmark::State& state, bool withPortraits) {
    OffscreenFrame frame;
    std::optional<Arena> arena;
    if (!prepareFrame(state, frame, arena))
        return;
    Fighter player1;
    Fighter player2;
    placeAtStart(player1, player2);
    if (withPortraits) {
        const sf::Image picture({PortraitSide, PortraitSide}, PortraitColour);
        for (Fighter* fighter : {&player1, &player2})
            fighter->hasPortrait = fighter->portraitTexture.loadFromImage(picture);
    }
    // One of them mid-punch, so both arm shapes are drawn.
    startPunch(player1);
    for (auto _ : state) {
        drawFightScene(frame.texture(), *arena, player1, player2);
        frame.finish();
    }
}

void BM_FightFrame(benchmark::State& state) {
    drawFightFrames(state, false);
}
BENCHMARK(BM_FightFrame)->MeasureProcessCPUTime()->UseRealTime();

void BM_FightFrameWithPortraits(benchmark::State& state) {
    drawFightFrames(state, true);
}
BENCHMARK(BM_FightFrameWithPortraits)->MeasureProcessCPUTime()->UseRealTime();

// The floor of a fight frame: only the clear and the backdrop.
void BM_BackdropOnlyFrame(benchmark::State& state) {
    OffscreenFrame frame;
    std::optional<Arena> arena;
    if (!prepareFrame(state, frame, arena))
        return;
    for (auto _ : state) {
        frame.texture().clear(sf::Color::Black);
        frame.texture().draw(*arena->sprite, sf::RenderStates::Default);
        frame.finish();
    }
}
BENCHMARK(BM_BackdropOnlyFrame)->MeasureProcessCPUTime()->UseRealTime();

} // namespace
