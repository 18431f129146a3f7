// The setup screens on SDL's software renderer, offscreen at 1920 x 1080, with the packaged
// catalogue: the CPU time of one frame (update and draw) of the game configuration with choices
// made, of the team cards with four names, and of the roulette while its wheel turns.
// Run: build/<dir>/bin/bench_setup_screens
#include <benchmark/benchmark.h>

#include "catalogue/game_manager.h"
#include "game_scene_bench.h"
#include "platform/application.h"
#include "platform/engine.h"
#include "platform/gfx/display.h"
#include "platform/gfx/input_field.h"
#include "platform/gfx/selectable.h"
#include "platform/prefs.h"
#include "scenes/game_scene.h"
#include "screens/gui_screen_manager.h"
#include "screens/setup/gui_screen_game_config.h"
#include "screens/setup/gui_screen_roulette.h"

namespace {

struct Game : BenchGame {
    Game() { BuildToHome(); }
};

void BM_GameConfigFrame(benchmark::State& state) {
    Game game;
    game.parts.manager->SetScreen(ScreenIndex::GameConfig);
    game.Settle();
    auto& c = game.parts.gameConfig;
    for (auto* y : c.years) y->toggle->SetIsOn(true);
    c.minutes->SetText("5");
    c.themes[0]->toggle->SetIsOn(true);
    c.themes[1]->toggle->SetIsOn(true);
    c.screen->MiniGameListSelect(true);
    game.Frames(30);
    for (auto _ : state) game.Frames(1);
}
BENCHMARK(BM_GameConfigFrame)->Unit(benchmark::kMillisecond);

void BM_TeamConfigFrame(benchmark::State& state) {
    Game game;
    game.parts.manager->SetScreen(ScreenIndex::TeamConfig);
    game.Settle();
    for (int i = 0; i < 4; ++i) game.parts.teamConfig.names[static_cast<size_t>(i)]->SetText("Name");
    game.Frames(30);
    for (auto _ : state) game.Frames(1);
}
BENCHMARK(BM_TeamConfigFrame)->Unit(benchmark::kMillisecond);

void BM_RouletteSpinFrame(benchmark::State& state) {
    Game game;
    game.parts.manager->SetScreen(ScreenIndex::Home);
    game.Settle();
    game.parts.manager->SetPopup(ScreenIndex::Roulette);
    game.Settle();
    GuiScreenRoulette* roulette = game.parts.roulette.screen;
    roulette->SetSubScreen(1);
    roulette->resistence = 1e9f;  // turns on for the whole measurement
    roulette->SpinAction({});
    game.Frames(30);
    for (auto _ : state) game.Frames(1);
}
BENCHMARK(BM_RouletteSpinFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
