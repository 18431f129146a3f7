/*
 * Checks how the "More games" setting changes the catalogue that GameManager loads at start-up.
 * The fixture writes a packaged catalogue to a resource file and a downloaded one to the settings
 * store, then adds a GameManager and steps frames until the merged themes appear. With the setting
 * off, Music Flow and Memory records are left out; with it on, they are merged in. The setting has
 * to be stored before the load that should follow it.
 */
#include "catalogue/play_all_mini_games.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "catalogue/game_manager.h"
#include "catalogue/local_catalogue.h"
#include "catalogue/record_json.h"
#include "catalogue_fixture.h"
#include "platform/view_object.h"

namespace {

// The start-up load with the "More games" setting off (as the catalogue is specified) and on.
class PlayAllMiniGamesTest : public CatalogueEnv {
protected:
    void SetUp() override {
        // The base set-up comes first: it configures the folders and opens the settings store that
        // the lines below write to.
        CatalogueEnv::SetUp();
        GameData packaged;
        GameData::AddQuiz(packaged, Quiz(AgeMode::Blue), "Animals");
        GameData::AddMusicFlow(packaged, std::make_shared<MusicFlowData>(), "Animals");
        GameData::AddMemoryGame(packaged, std::make_shared<MemoryGameData>(), "Memory only");
        // The label "Animals" already exists, so this record joins that theme and the order stays
        // "Animals", "Memory only".
        GameData::AddMemoryGame(packaged, std::make_shared<MemoryGameData>(), "Animals");
        Json j = InternalData{packaged};
        WriteText(ResourcePath("InternalGameData.json"), j.dump());
        GameData stored;
        GameData::AddQuiz(stored, Quiz(AgeMode::Red, "downloaded"), "Animals");
        GameData::AddHiddenObject(stored, Hidden(AgeMode::Yellow), "Downloaded");
        // Both stored themes hold a quiz or hidden-object record, so neither is dropped when the
        // catalogue is stored.
        LocalCatalogue::SetLocalData(stored);
    }
    void Load() {
        // Emptied first because WaitForCatalogue takes a non-empty theme list as the sign that the
        // load is done.
        GameManager::SetData(GameData());
        auto host = ViewObject::Create("game");
        manager = host->AddComponent<GameManager>();
        WaitForCatalogue();
    }
    // The packaged file is read on a thread of its own: frames spaced out a little in real time.
    void WaitForCatalogue() {
        // Gives up after 5000 rounds, at least five seconds of sleeping, so a load that never
        // finishes cannot hang the test run.
        for (int frame = 0; frame < 5000 && GameManager::data().themes.empty(); ++frame) {
            engine->Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    std::vector<std::string> Labels() {
        std::vector<std::string> labels;
        for (auto& theme : GameManager::data().themes) labels.push_back(theme.label);
        return labels;
    }
    GameManager* manager = nullptr;
};

TEST_F(PlayAllMiniGamesTest, OffByDefaultTheLoadLeavesMusicFlowAndMemoryOut) {
    EXPECT_FALSE(PlayAllMiniGames::Stored());
    Load();
    EXPECT_FALSE(PlayAllMiniGames::Enabled());
    // "Memory only" is missing as a whole, since without its Memory record the theme has nothing
    // left.
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Animals", "Downloaded"}));
    const ThemeData& animals = GameManager::data().themes[0];
    EXPECT_TRUE(animals.musicFlow->empty());
    EXPECT_TRUE(animals.memoryGame->empty());
    // One packaged quiz and one stored quiz, merged under the same label.
    EXPECT_EQ(animals.quiz->size(), 2u);
}

TEST_F(PlayAllMiniGamesTest, OnTheLoadAddsThePackagedMusicFlowAndMemoryRecords) {
    Prefs::SetInt(PlayAllMiniGames::key, 1);
    Load();
    EXPECT_TRUE(PlayAllMiniGames::Enabled());
    // Packaged themes first, a Memory-only theme among them; the stored catalogue after.
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Animals", "Memory only", "Downloaded"}));
    const ThemeData& animals = GameManager::data().themes[0];
    EXPECT_EQ(animals.quiz->size(), 2u);
    EXPECT_EQ((*animals.quiz)[1]->questionLabel, "downloaded");
    EXPECT_EQ(animals.musicFlow->size(), 1u);
    EXPECT_EQ(animals.memoryGame->size(), 1u);
    // 1 comes from the packaged Blue quiz and 3 from the stored Red one.
    EXPECT_EQ(*animals.years, (std::vector<int>{1, 3}));  // no age group from the new kinds
    EXPECT_TRUE(GameManager::data().themes[1].years->empty());
    auto labels = [](const std::vector<ThemeData>& themes) {
        std::vector<std::string> out;
        for (auto& theme : themes) out.push_back(theme.label);
        return out;
    };
    // GetThemes keeps the themes that have records of the given kind, in catalogue order;
    // "Downloaded" has neither of these two kinds.
    EXPECT_EQ(labels(GameManager::data().GetThemes(MiniGame::MemoryGame)),
              (std::vector<std::string>{"Animals", "Memory only"}));
    EXPECT_EQ(labels(GameManager::data().GetThemes(MiniGame::MusicFlow)), (std::vector<std::string>{"Animals"}));
}

TEST_F(PlayAllMiniGamesTest, StoringTheSettingLoadsTheCatalogueAgain) {
    Load();
    ASSERT_TRUE(GameManager::data().themes[0].musicFlow->empty());
    PlayAllMiniGames::Store(true);
    EXPECT_EQ(Prefs::GetInt(PlayAllMiniGames::key), 1);
    // The wait returns at once while themes are present, so it relies on Store having emptied the
    // loaded data before the new load.
    WaitForCatalogue();
    EXPECT_TRUE(PlayAllMiniGames::Enabled());
    EXPECT_EQ(GameManager::data().themes[0].musicFlow->size(), 1u);

    PlayAllMiniGames::Store(false);
    WaitForCatalogue();
    EXPECT_FALSE(PlayAllMiniGames::Enabled());
    EXPECT_TRUE(GameManager::data().themes[0].musicFlow->empty());
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Animals", "Downloaded"}));
}

// The configuration screen's rule for a chosen theme: a kind is available when the theme holds
// its records and, without the setting, one of them is of a chosen age group.
TEST_F(PlayAllMiniGamesTest, AvailabilityOfEachKindWithTheSettingOffAndOn) {
    ThemeData theme("Animals", Quiz(AgeMode::Blue));
    theme.musicFlow->push_back(std::make_shared<MusicFlowData>());
    theme.memoryGame->push_back(std::make_shared<MemoryGameData>());
    ThemeData quizOnly("Quiz only", Quiz(AgeMode::Blue));
    struct Row {
        const ThemeData* theme;
        MiniGame kind;
        std::vector<int> years;
        bool off, on;
    };
    const std::vector<int> blue{1}, red{3}, none{};
    // The second Quiz row shows that the year test still holds for quizzes with the setting on:
    // red is 3, the theme's quiz is Blue, 1, and it is refused both ways. Music Flow and Memory
    // are refused whenever the setting is off, and need just a record when it is on, even with no
    // age group chosen.
    for (const Row& row : {
             Row{&theme, MiniGame::Quiz, blue, true, true},
             Row{&theme, MiniGame::Quiz, red, false, false},
             Row{&theme, MiniGame::HiddenObject, blue, false, false},  // no records of the kind
             Row{&theme, MiniGame::MusicFlow, blue, false, true},
             Row{&theme, MiniGame::MemoryGame, red, false, true},  // no year test
             Row{&theme, MiniGame::MemoryGame, none, false, true},
             Row{&quizOnly, MiniGame::MusicFlow, blue, false, false},  // the theme has none
             Row{&quizOnly, MiniGame::MemoryGame, blue, false, false},
         }) {
        for (bool on : {false, true}) {
            Prefs::SetInt(PlayAllMiniGames::key, on ? 1 : 0);
            // SetInt changes the store; ReadForLoad then takes the value over for ThemeFeeds, so
            // the two calls must stay in this order.
            PlayAllMiniGames::ReadForLoad();
            EXPECT_EQ(PlayAllMiniGames::ThemeFeeds(*row.theme, row.kind, row.years), on ? row.on : row.off)
                << row.theme->label << " kind " << static_cast<int>(row.kind) << " on " << on;
        }
    }
    // The value taken over by ReadForLoad is not part of the fixture, so it is put back to off for
    // tests that run later in the same process.
    Prefs::SetInt(PlayAllMiniGames::key, 0);
    PlayAllMiniGames::ReadForLoad();
}

}  // namespace
