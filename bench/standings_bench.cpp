// CPU time of a frame (update and drawing) of each standings scene and of the podium with four
// players, drawn offscreen at 1920 x 1080 (or, with QUIZROOM_BENCH_WINDOW=1, in a 1280 x 720
// window, e.g. under xvfb-run). Each iteration is one frame; the scene is filled again every
// seven seconds of game time, so the claw, the walk, the pull and the fills are all measured.
// Counters: p50_ms, p95_ms and max_ms of the frames.
// Run: build/<dir>/bin/bench_standings
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/game_manager.h"
#include "gameplay/gameplay_manager.h"
#include "platform/application.h"
#include "platform/console.h"
#include "platform/engine.h"
#include "platform/gfx/display.h"
#include "platform/gfx/ui_builder.h"
#include "scenes/scene_style.h"
#include "scenes/screens/characters.h"
#include "scenes/standings/progress_screen.h"
#include "standings/gui_screen_progress.h"

namespace {

double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct World {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(std::make_unique<FixedClock>(1.0 / 60));
    std::unique_ptr<Display> display;
    GameplayManager* gameplay = nullptr;
    ProgressParts parts;

    World() {
        Application::Configure({"/tmp/quizroom-bench-standings", {}, false});
        Console::SetEchoToStderr(false);
        DisplaySettings settings;
        const bool window = std::getenv("QUIZROOM_BENCH_WINDOW") != nullptr;
        settings.backend = window ? DisplayBackend::Window : DisplayBackend::Headless;
        std::string error;
        display = Display::Open(settings, &error);
        if (display) display->Attach(*engine);
        ViewObject* root = Ui(nullptr, "Game").Size(1920, 1080);
        style::Backdrop(root);
        BuildCharacterTable(root);
        gameplay = ViewObject::Create("Gameplay", root)->AddComponent<GameplayManager>();
        parts = BuildProgressScreenParts(root);
        engine->Frame();
    }

    // Four players: four single teams, or two teams of two for the rope; scores that change.
    void Fill(int scene, int round) {
        auto miniGame = std::make_shared<MiniGameMatch>();
        const bool pairs = scene == ProgressScene::PullRope;
        miniGame->mode = pairs ? 1 : 0;
        miniGame->progressScreen = scene < 0 ? 0 : scene;
        miniGame->matchs.resize(12);
        for (auto& m : miniGame->matchs) m.questions.resize(1);
        auto& players = GameManager::config().players;
        players.clear();
        for (int i = 0; i < 4; ++i) {
            auto p = std::make_shared<PlayerData>();
            p->character = i;
            p->miniGameOldScore = (round + i) % 11;
            p->miniGameScore = p->miniGameOldScore + (i % 3 != 2);
            p->score = 10 - i;
            players.push_back(p);
        }
        if (pairs)
            miniGame->teams = {{players[0], players[1]}, {players[2], players[3]}};
        else
            for (auto& p : players) miniGame->teams.push_back({p});
        gameplay->minigamesMatch = std::vector<std::shared_ptr<MiniGameMatch>>{miniGame};
        GameplayManager::queue = 0;
        GameplayManager::inGame = scene >= 0;
        // A fill again hides the scene first, which clears the fallen boxes.
        parts.screen->SetActive(true);
    }
};

void BM_StandingsFrame(benchmark::State& state) {
    static World world;
    if (!world.display) {
        state.SkipWithError("no display");
        return;
    }
    const int scene = static_cast<int>(state.range(0));
    std::vector<double> frames;
    int round = 0, frame = 0;
    world.Fill(scene, round);
    for (auto _ : state) {
        if (++frame % 420 == 0) {
            state.PauseTiming();
            world.Fill(scene, ++round);
            state.ResumeTiming();
        }
        const double start = CpuMs();
        world.engine->Frame();
        frames.push_back(CpuMs() - start);
        if (frame == 200 && std::getenv("QUIZROOM_BENCH_SHOTS"))
            world.display->SavePng(std::string(std::getenv("QUIZROOM_BENCH_SHOTS")) + "/bench_" +
                                   std::to_string(scene + 1) + ".png");
    }
    std::sort(frames.begin(), frames.end());
    auto at = [&](double q) { return frames[static_cast<size_t>(q * static_cast<double>(frames.size() - 1))]; };
    state.counters["p50_ms"] = at(0.5);
    state.counters["p95_ms"] = at(0.95);
    state.counters["max_ms"] = frames.back();
    world.parts.screen->SetActive(false);
}
// -1: the podium; 0 block tower, 1 cross lake, 2 pull rope.
BENCHMARK(BM_StandingsFrame)
    ->Arg(ProgressScene::BlockTower)
    ->Arg(ProgressScene::CrossLake)
    ->Arg(ProgressScene::PullRope)
    ->Arg(-1)
    ->ArgNames({"scene"})
    ->Iterations(1260)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
