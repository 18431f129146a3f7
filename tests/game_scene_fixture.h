#pragma once

// The real game scene, with the shipped assets, on the scene driver's fixed clock, in a data
// folder of its own.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "catalogue/game_manager.h"
#include "platform/application.h"
#include "platform/console.h"
#include "platform/gfx/display.h"
#include "platform/prefs.h"
#include "scene_driver.h"
#include "scenes/game_scene.h"
#include "screens/gui_screen_manager.h"
#include "test_support.h"

class GameSceneFixture : public ::testing::Test {
protected:
    // Builds the scene (after Prepare) and waits until home has settled and the packaged catalogue
    // has loaded: it is read off the frame, and on a busy machine it could land over a test's own.
    void SetUp() override {
        Application::Configure({data.str(), {}, false});
        Prefs::Open(data / "settings.sqlite");
        Console::SetEchoToStderr(std::getenv("QUIZROOM_VERBOSE") != nullptr);
        Prepare();
        if (HasFatalFailure()) return;
        drive = std::make_unique<SceneDriver>();
        scene = BuildGameSceneParts();
        ASSERT_TRUE(drive->RunUntil([&] { return Settled(ScreenIndex::Home); }, 20));
        ASSERT_TRUE(drive->RunUntil([] { return !GameManager::data().themes.empty(); }, 120));
    }
    void TearDown() override {
        drive.reset();
        Finish();
        Prefs::Close();
        Console::SetEchoToStderr(true);
    }
    virtual void Prepare() {}  // with the settings store open, before the scene is built
    virtual void Finish() {}   // once the scene is gone

    bool Settled(int index) const {
        auto* m = scene.manager;
        return m->canTransition && m->currentScreen == index && m->currentPopup == -1;
    }
    // With QUIZROOM_SCREENSHOTS set: after `settle` seconds, the frame as NAME.png in that folder
    // (and NAME_1280.png at 1280 x 720 when `small`).
    void SceneShot(const std::string& name, double settle, bool small) {
        const char* dir = std::getenv("QUIZROOM_SCREENSHOTS");
        if (!dir) return;
        std::filesystem::create_directories(dir);
        if (settle > 0) drive->Seconds(settle);
        EXPECT_TRUE(RenderSceneToPng(std::string(dir) + "/" + name + ".png", 1920, 1080));
        if (small) {
            EXPECT_TRUE(RenderSceneToPng(std::string(dir) + "/" + name + "_1280.png", 1280, 720));
        }
    }

    TempDir data;
    std::unique_ptr<SceneDriver> drive;
    GameSceneParts scene;
};
