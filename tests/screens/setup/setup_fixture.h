#pragma once

// The real game scene on a fixed clock with a small catalogue made for the setup screens:
//   "Zoo"   Quiz (blue) and Magic Box (yellow), Music Flow and Memory (no age group)
//   "Art"   Missing Object (red)
//   "art"   Quiz (blue)               (sorts after "Art": upper case first)
//   "Sea"   Quiz (blue)
//   "Zoology" Quiz (blue)             (after "Zoo", of which it is the beginning)

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "catalogue/game_manager.h"
#include "game_scene_fixture.h"
#include "platform/application.h"
#include "platform/console.h"
#include "platform/prefs.h"
#include "scene_driver.h"
#include "scenes/game_scene.h"
#include "screens/gui_screen_manager.h"
#include "test_support.h"

inline MultiData SetupOption(const std::string& label) { return MultiData{label, "", "", ""}; }

template <typename Record>
std::shared_ptr<Record> AgedRecord(AgeMode age) {
    auto r = std::make_shared<Record>();
    r->type = age;
    r->answer = {SetupOption("a"), SetupOption("b"), SetupOption("c"), SetupOption("d")};
    r->correctAnswer = 0;
    return r;
}

inline GameData SetupCatalogue() {
    GameData data;
    GameData::AddData(data, AgedRecord<QuizData>(AgeMode::Blue), "Zoo");
    GameData::AddData(data, AgedRecord<MisteryBoxData>(AgeMode::Yellow), "Zoo");
    GameData::AddData(data, std::make_shared<MusicFlowData>(), "Zoo");
    GameData::AddData(data, std::make_shared<MemoryGameData>(), "Zoo");
    GameData::AddData(data, AgedRecord<HiddenObjectData>(AgeMode::Red), "Art");
    GameData::AddData(data, AgedRecord<QuizData>(AgeMode::Blue), "art");
    GameData::AddData(data, AgedRecord<QuizData>(AgeMode::Blue), "Sea");
    GameData::AddData(data, AgedRecord<QuizData>(AgeMode::Blue), "Zoology");
    for (ThemeData& t : data.themes) t.SetYears();
    return data;
}

class SetupSceneTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        if (HasFatalFailure()) return;
        drive->Seconds(0.5);  // faded in
        GameManager::SetData(SetupCatalogue());
        GameManager::config() = GameplayConfig{};
    }
    // Home's play button, as the teacher presses it.
    void OpenGameConfig() {
        drive->Seconds(0.4);
        ASSERT_TRUE(drive->Click(scene.home.play));
        ASSERT_TRUE(drive->RunUntil([&] { return Settled(ScreenIndex::GameConfig); }, 5));
        drive->Seconds(0.4);
    }
    void Shot(const std::string& name) {
        const char* dir = std::getenv("QUIZROOM_SCREENSHOTS");
        if (!dir) return;
        drive->Seconds(0.5);
        EXPECT_TRUE(drive->Shot(std::string(dir) + "/" + name + ".png"));
    }
};
