// The playing screen on SDL's software renderer, offscreen at 1920 x 1080, in the real game scene
// with the shipped catalogue: the CPU time of the frame on which a Quiz question with four picture
// options is filled and shown (its pictures decoded ahead on the waiting sub-screen, as in play),
// and of a frame while the question is asked with the timer running.
// Run: build/<dir>/bin/bench_scenes_play
#include <benchmark/benchmark.h>

#include "catalogue/game_manager.h"
#include "game_scene_bench.h"
#include "gameplay/gameplay_manager.h"
#include "gameplay/gui_screen_mini_game.h"
#include "minigames/quiz/gui_mini_game_quiz.h"
#include "platform/application.h"
#include "platform/engine.h"
#include "platform/gfx/display.h"
#include "platform/prefs.h"
#include "scenes/game_scene.h"
#include "screens/gui_screen_manager.h"

namespace {

struct Play : BenchGame {
    GuiScreenMiniGame* screen = nullptr;

    Play() {
        BuildToHome();
        // Only the Quiz questions with four picture options.
        GameData pictures;
        for (const ThemeData& theme : GameManager::data().themes)
            if (theme.quiz)
                for (auto& q : *theme.quiz)
                    if (q->questionImage.empty() && !q->answer.empty() && !q->answer[0].imageFile.empty())
                        GameData::AddData(pictures, q, theme.label);
        GameManager::SetData(pictures);
        auto& config = GameManager::config();
        config.years = {1, 2, 3};
        config.totalTime = 20;
        config.miniGames = {MiniGamesMode::Quiz_Solo};
        for (const ThemeData& theme : pictures.themes) config.themes.push_back(theme.label);
        for (int i = 0; i < 3; ++i) {
            auto p = std::make_shared<PlayerData>();
            p->character = i;
            config.players.push_back(p);
        }
        screen = GuiScreenMiniGame::instance;
        parts.manager->SetScreen(ScreenIndex::MiniGame);
        Frames(60);
    }
    // From wherever the screen is to the waiting sub-screen of the next question; a game that
    // has ended starts again.
    void ToWaiting() {
        while (GuiScreenMiniGame::screenIndex != 2) {
            int sub = GuiScreenMiniGame::screenIndex;
            if (sub == 3)
                screen->SetScreen(4);
            else if (sub < 0 || sub == 6)
                Restart();
            else
                screen->ButtonNext();
            Frames(30);
        }
    }
    void Restart() {
        parts.manager->SetScreen(ScreenIndex::Home);
        Frames(60);
        parts.manager->SetScreen(ScreenIndex::MiniGame);
        Frames(60);
    }
};

void BM_QuestionAppearsFrame(benchmark::State& state) {
    Play play;
    for (auto _ : state) {
        state.PauseTiming();
        play.ToWaiting();
        play.screen->currentMiniGame()->transitionTime = 0;  // filled inside the measured frame
        state.ResumeTiming();
        play.screen->SetScreen(3);
        play.Frames(1);
        state.PauseTiming();
        play.Frames(30);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_QuestionAppearsFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_QuestionFrame(benchmark::State& state) {
    Play play;
    play.ToWaiting();
    play.screen->SetScreen(3);
    play.Frames(30);
    for (auto _ : state) play.Frames(1);
}
BENCHMARK(BM_QuestionFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
