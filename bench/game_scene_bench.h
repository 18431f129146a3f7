#pragma once

// The real game scene for the scene benchmarks: a fixed 60 Hz clock, an offscreen display at
// 1920 x 1080, the shipped assets and a data folder of its own.

#include <memory>

#include "catalogue/game_manager.h"
#include "offscreen_display.h"
#include "platform/application.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "scenes/game_scene.h"
#include "screens/gui_screen_manager.h"
#include "test_support.h"

struct BenchGame {
    TempDir dir;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(std::make_unique<FixedClock>(1.0 / 60));
    std::unique_ptr<Display> display;
    GameSceneParts parts;

    BenchGame() {
        Application::Configure({dir.str(), {}, false});
        Prefs::Open(dir / "settings.sqlite");
        display = OpenOffscreenDisplay();
        display->Attach(*engine);
    }
    ~BenchGame() {
        engine->DestroyEverything();
        Prefs::Close();
    }
    // The scene built and drawn once.
    void Build() {
        parts = BuildGameSceneParts();
        engine->Frame();
    }
    // Built, and run until home has settled with the packaged catalogue loaded.
    void BuildToHome() {
        Build();
        while (parts.manager->currentScreen != ScreenIndex::Home || !parts.manager->canTransition ||
               GameManager::data().themes.empty())
            Frames(10);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame();
    }
    // Frames until no change runs.
    void Settle() {
        do Frames(30);
        while (!parts.manager->canTransition);
    }
};
