// The game scene's menus on SDL's software renderer, offscreen at 1920 x 1080: building the scene
// up to its first drawn frame (the introduction), and the CPU time of one frame (update and draw)
// on home, on the settings popup over home, and during a screen change with its fades; and the
// slowest frame of opening each menu that home leads to.
// Run: build/<dir>/bin/bench_scenes_menu
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <filesystem>

#include "game_scene_bench.h"
#include "platform/application.h"
#include "platform/engine.h"
#include "platform/gfx/display.h"
#include "platform/gfx/texture.h"
#include "platform/prefs.h"
#include "scenes/game_scene.h"
#include "screens/gui_screen_manager.h"

namespace {

using Game = BenchGame;

// Cold: pictures decoded again each time, as at the program's start.
void BM_BuildToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<Game>();
        Texture2D::ClearCache();
        state.ResumeTiming();
        game->Build();
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_HomeFrame(benchmark::State& state) {
    Game game;
    game.Build();
    game.parts.manager->SetScreen(ScreenIndex::Home);
    game.Settle();
    for (auto _ : state) game.Frames(1);
}
BENCHMARK(BM_HomeFrame)->Unit(benchmark::kMillisecond);

void BM_SettingsOverHomeFrame(benchmark::State& state) {
    Game game;
    game.Build();
    game.parts.manager->SetScreen(ScreenIndex::Home);
    game.Settle();
    game.parts.manager->SetPopup(ScreenIndex::Settings);
    game.Settle();
    for (auto _ : state) game.Frames(1);
}
BENCHMARK(BM_SettingsOverHomeFrame)->Unit(benchmark::kMillisecond);

// Home to configuration and back, over and over: hiding, showing, the frame fading in and out.
void BM_ScreenChangeFrame(benchmark::State& state) {
    Game game;
    game.Build();
    game.parts.manager->SetScreen(ScreenIndex::Home);
    game.Settle();
    int next = ScreenIndex::GameConfig;
    for (auto _ : state) {
        if (game.parts.manager->canTransition) {
            game.parts.manager->SetScreen(next);
            next = next == ScreenIndex::Home ? ScreenIndex::GameConfig : ScreenIndex::Home;
        }
        game.Frames(1);
    }
}
BENCHMARK(BM_ScreenChangeFrame)->Unit(benchmark::kMillisecond);

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The slowest frame (CPU time) of opening a popup or a screen, from the request until its show
// animation has played: argument 1 settings over home, 2 credits over settings, 3 game
// configuration, 4 team configuration; and either as soon as home has come up (0: what it draws
// is mostly made as it first draws; the team configuration comes a second later, by then partly
// ready) or once the introduction has played for two seconds (1: made ready in the meantime, as
// the game does).
void BM_OpeningSlowestFrame(benchmark::State& state) {
    const int target = static_cast<int>(state.range(0));
    const bool afterIntroduction = state.range(1) != 0;
    for (auto _ : state) {
        Texture2D::ClearCache();  // pictures decoded again, as at the program's start
        Game game;
        game.Build();
        if (afterIntroduction) game.Frames(120);
        GuiScreenManager& manager = *game.parts.manager;
        manager.SetScreen(ScreenIndex::Home);
        game.Settle();
        if (target == ScreenIndex::Credits) {
            manager.SetPopup(ScreenIndex::Settings);
            game.Settle();
        } else if (target == ScreenIndex::TeamConfig) {
            manager.SetScreen(ScreenIndex::GameConfig);
            game.Settle();
        }
        if (target == ScreenIndex::Settings || target == ScreenIndex::Credits)
            manager.SetPopup(target);
        else
            manager.SetScreen(target);
        double slowest = 0;
        for (int i = 0; i < 40; ++i) {
            const double start = CpuSeconds();
            game.Frames(1);
            slowest = std::max(slowest, CpuSeconds() - start);
        }
        state.SetIterationTime(slowest);
    }
}
BENCHMARK(BM_OpeningSlowestFrame)
    ->ArgsProduct({{ScreenIndex::Settings, ScreenIndex::Credits, ScreenIndex::GameConfig, ScreenIndex::TeamConfig},
                   {0, 1}})
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
