// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

// One frame of each screen, drawn into a window-sized render texture and waited for (see
// OffscreenFrame).

#include "OffscreenFrame.hpp"
#include "screens/CharacterSelect.hpp"
#include "screens/MainMenu.hpp"

#include <benchmark/benchmark.h>
#include <optional>

namespace {

template <typename Screen> void drawScreenFrames(benchmark::State& state) {
    OffscreenFrame frame;
    if (!frame.usable(state))
        return;
    std::optional<Screen> screen;
    {
        QuietConsole quiet;
        screen.emplace();
    }
    for (auto _ : state) {
        screen->draw(frame.texture());
        frame.finish();
    }
}

void BM_MainMenuFrame(benchmark::State& state) {
    drawScreenFrames<MainMenu>(state);
}
BENCHMARK(BM_MainMenuFrame)->MeasureProcessCPUTime()->UseRealTime();

void BM_CharacterSelectFrame(benchmark::State& state) {
    drawScreenFrames<CharacterSelect>(state);
}
BENCHMARK(BM_CharacterSelectFrame)->MeasureProcessCPUTime()->UseRealTime();

// The floor of a screen frame: only the clear.
void BM_ClearOnlyFrame(benchmark::State& state) {
    OffscreenFrame frame;
    if (!frame.usable(state))
        return;
    for (auto _ : state) {
        frame.texture().clear(MenuBackground);
        frame.finish();
    }
}
BENCHMARK(BM_ClearOnlyFrame)->MeasureProcessCPUTime()->UseRealTime();

} // namespace
