/*
 * Runs GameManager frame by frame against a packaged catalogue file and a stored catalogue, and
 * checks what ends up in its static data and settings. The log transcript is how a test learns
 * that loading has ended: LoadGame notes the transcript's length, creates the manager and runs
 * frames until Loaded finds a new entry. Packaged and stored data therefore have to be in place
 * before LoadGame is called. The two AssetPaths tests use no fixture and check static path helpers
 * against tables.
 */
#include "catalogue/game_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "catalogue/local_catalogue.h"
#include "catalogue/record_json.h"
#include "catalogue_fixture.h"
#include "platform/gfx/event_system.h"
#include "platform/view_object.h"
#include "support/log_manager.h"

namespace {

class GameManagerTest : public CatalogueEnv {
protected:
    void SetUp() override {
        // The log object is made after the base set-up and before any manager, so the transcript
        // covers a load from its start.
        CatalogueEnv::SetUp();
        auto log = ViewObject::Create("log");
        logManager = log->AddComponent<LogManager>();
    }
    // Runs frames until the catalogue arrives; the number of frames it took. The packaged file is
    // read on a thread of its own, so frames are spaced out a little in real time.
    int LoadGame() {
        // Taken before the manager exists, so only text logged by this load counts. Without it a
        // second load in the same test would be satisfied by the first one's entry.
        size_t mark = logManager->transcript().size();
        auto host = ViewObject::Create("game");
        manager = host->AddComponent<GameManager>();
        // With the sleep of 1 ms, the limit gives the reading thread at least five seconds. After
        // that -1 comes back, which fails the callers' check for a number above 0.
        for (int frame = 1; frame <= 5000; ++frame) {
            engine->Frame();
            // The stored catalogue is read in the step that hands the result over.
            if (Loaded(mark)) return frame;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return -1;
    }
    bool Loaded(size_t mark) const {
        return logManager->transcript().find("Get Local Data", mark) != std::string::npos;
    }
    // The packaged file holds the catalogue wrapped in InternalData, while the stored one is a
    // plain GameData, so the two texts are not interchangeable.
    void Package(const GameData& data) {
        Json j = InternalData{data};
        WriteText(ResourcePath("InternalGameData.json"), j.dump());
    }

    LogManager* logManager = nullptr;
    GameManager* manager = nullptr;
};

// "Animals" exists on both sides and must come out as one theme, with the packaged quiz at index 0
// and the stored one at index 1. "Memory only" has no playable content and disappears, which
// leaves "Animals" and "Space".
TEST_F(GameManagerTest, StartUpMergesPackagedThenStoredAndSetsYears) {
    GameData packaged;
    auto packagedQuiz = Quiz(AgeMode::Blue);
    GameData::AddQuiz(packaged, packagedQuiz, "Animals");
    GameData::AddMusicFlow(packaged, std::make_shared<MusicFlowData>(), "Animals");
    GameData::AddMemoryGame(packaged, std::make_shared<MemoryGameData>(), "Memory only");
    Package(packaged);
    GameData stored;
    GameData::AddHiddenObject(stored, Hidden(AgeMode::Red), "Animals");
    GameData::AddQuiz(stored, Quiz(AgeMode::Red, "downloaded"), "Animals");
    GameData::AddMisteryBox(stored, Box(AgeMode::Yellow), "Space");
    LocalCatalogue::SetLocalData(stored);

    EXPECT_GT(LoadGame(), 0);
    auto& data = GameManager::data();
    ASSERT_EQ(data.themes.size(), 2u);
    auto& animals = data.themes[0];
    EXPECT_EQ(animals.label, "Animals");
    ASSERT_EQ(animals.quiz->size(), 2u);
    EXPECT_EQ((*animals.quiz)[1]->questionLabel, "downloaded");  // packaged records come first
    EXPECT_TRUE(animals.musicFlow->empty());
    // The years come from the records' age modes, each listed once: one Blue and two Red records
    // give {1, 3}, and the single Yellow one in "Space" gives {2}.
    EXPECT_EQ(*animals.years, (std::vector<int>{1, 3}));
    EXPECT_EQ(*data.themes[1].years, (std::vector<int>{2}));
    EXPECT_EQ(manager->viewData, &GameManager::data());
}

// The catalogue that ships loads, and every theme in it can be played.
TEST_F(GameManagerTest, ShippedCatalogueLoads) {
    // Only appDataDir moves to the shipped assets. dataDir stays in the fixture's folder, so no
    // catalogue stored elsewhere mixes in.
    Application::Configure({.dataDir = dir / "data", .appDataDir = QUIZROOM_ASSETS_DIR, .developmentBuild = true});
    EXPECT_GT(LoadGame(), 0);
    auto& themes = GameManager::data().themes;
    ASSERT_FALSE(themes.empty());
    for (auto& theme : themes) {
        EXPECT_FALSE(theme.HasNoPlayableContent()) << theme.label;
        EXPECT_FALSE(theme.years->empty()) << theme.label;
    }
    // A load whose packaged file fails ends with the same log entry as a good one, so the frame
    // count alone does not show that the file was read.
    EXPECT_EQ(logManager->transcript().find("packaged catalogue"), std::string::npos) << logManager->transcript();
}

TEST_F(GameManagerTest, MissingOrUnreadablePackagedCatalogueStillEnds) {
    GameData stored;
    GameData::AddQuiz(stored, Quiz(AgeMode::Blue), "Downloaded");
    LocalCatalogue::SetLocalData(stored);
    for (bool present : {false, true}) {
        if (present) WriteText(ResourcePath("InternalGameData.json"), "{\"data\": [oops");
        // Empties the static catalogue, which outlives a manager, so that a theme left by the
        // first pass cannot satisfy the checks of the second.
        GameManager::SetData(GameData());
        EXPECT_GT(LoadGame(), 0);
        ASSERT_EQ(GameManager::data().themes.size(), 1u);
        EXPECT_EQ(GameManager::data().themes[0].label, "Downloaded");
        // The whole transcript is searched without a mark, which works because each pass looks for
        // a different text.
        EXPECT_NE(logManager->transcript().find(present ? "cannot be read" : "is missing"), std::string::npos);
        // A manager created beside a living one removes itself, so the old one must be gone before
        // the next pass. The frame lets the destruction take effect.
        manager->viewObject()->Destroy();
        engine->Frame();
    }
}

TEST_F(GameManagerTest, DataIsAFreshCopyOnEveryRead) {
    GameData data;
    GameData::AddQuiz(data, Quiz(AgeMode::Blue), "A");
    GameData::AddQuiz(data, Quiz(AgeMode::Red), "A");
    GameManager::SetData(data);
    GameData first = GameManager::Data(), second = GameManager::Data();
    // The lists sit behind pointers, so a plain member-wise copy could still share them. Different
    // pointers, and sizes that stay at 2 after the pop_back, show that Data() copies the lists
    // too, while data() refers to the catalogue itself.
    EXPECT_NE(first.themes[0].quiz, second.themes[0].quiz);
    first.themes[0].quiz->pop_back();
    first.themes.clear();
    EXPECT_EQ(second.themes[0].quiz->size(), 2u);
    EXPECT_EQ(GameManager::data().themes[0].quiz->size(), 2u);
}

TEST_F(GameManagerTest, ASecondApplicationObjectRemovesItself) {
    // Set while no manager exists, so the 0 read after the first one is created shows that its
    // start-up replaced the settings.
    GameManager::config().totalTime = 99;
    auto first = ViewObject::Create("first")->AddComponent<GameManager>();
    EXPECT_EQ(GameManager::config().totalTime, 0);  // new settings for a new application object
    EXPECT_EQ(first->viewConfig, &GameManager::config());
    GameManager::config().totalTime = 20;
    GameData::AddQuiz(GameManager::data(), Quiz(AgeMode::Blue), "Kept");
    // The second object must withdraw before it repeats that start-up, or the total time of 20 and
    // the theme "Kept" would be lost.
    auto second = ViewObject::Create("second");
    second->AddComponent<GameManager>();
    EXPECT_TRUE(second->destroying());
    EXPECT_EQ(GameManager::Instance(), first);
    EXPECT_EQ(GameManager::data().themes.size(), 1u);
    EXPECT_EQ(GameManager::config().totalTime, 20);
}

TEST_F(GameManagerTest, MarkerFollowsThePointerAtDepthZero) {
    EventSystem events;
    auto game = ViewObject::Create("game")->AddComponent<GameManager>();
    auto marker = ViewObject::Create("marker");
    // Depth starts at 5 so that the 0 expected below has to be written by the frame and cannot be
    // a leftover.
    marker->localPosition = {0, 0, 5};
    game->o = marker;
    events.PointerMove({-300, 120});
    engine->Frame();
    EXPECT_NEAR(marker->localPosition.x, -300, 0.01);
    EXPECT_NEAR(marker->localPosition.y, 120, 0.01);
    EXPECT_EQ(marker->localPosition.z, 0);
}

TEST_F(GameManagerTest, ResetLoadsTheCatalogueAgain) {
    LoadGame();
    EXPECT_TRUE(GameManager::data().themes.empty());
    GameData stored;
    GameData::AddQuiz(stored, Quiz(AgeMode::Blue), "New");
    LocalCatalogue::SetLocalData(stored);
    // The first load has already logged its entry, so the wait below needs a new mark.
    size_t mark = logManager->transcript().size();
    manager->ResetGameData();
    // The reset does not load in place: the stored theme arrives in a later frame, and until then
    // the catalogue is empty.
    EXPECT_TRUE(GameManager::data().themes.empty());
    for (int i = 0; i < 5000 && !Loaded(mark); ++i) {
        engine->Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(GameManager::data().themes.size(), 1u);
}

TEST(AssetPaths, ExternalPathUnderThePersistentFolder) {
    TempDir dir;
    Application::Options options;
    options.dataDir = dir.str();
    Application::Configure(options);
    struct Case {
        std::string uri, expected;
    };
    // A doubled slash becomes one in a single pass, so three become two: "a///b" gives "/a//b". A
    // leading slash is added only where there is none, which is why the first two rows give the
    // same path.
    for (auto& c : std::vector<Case>{
             {"image//a.png", "/image/a.png"}, {"/image/a.png", "/image/a.png"}, {"a///b", "/a//b"}, {"", "/"}})
        EXPECT_EQ(GameManager::GetExtenalAssetPath(c.uri, true), dir.str() + c.expected) << c.uri;
}

TEST(AssetPaths, InternalResourceName) {
    struct Case {
        std::string uri;
        bool appendExtension;
        std::string expected;
    };
    // The result starts after the resources folder, whose name matches in either case:
    // "Assets/RESOURCES/sound/en/q1.wav" becomes "sound/en/q1.wav", and without the extension
    // "sound/en/q1".
    for (auto& c : std::vector<Case>{
             {"Assets/RESOURCES/sound/en/q1.wav", false, "sound/en/q1"},
             {"Assets/RESOURCES/sound/en/q1.wav", true, "sound/en/q1.wav"},
             {"/app//Resources/image/cat.png", true, "image/cat.png"},
             {"/app/Resources/image/cat", false, "image/cat/"},  // no extension: whole, final "/" kept
             {"/app/Resources/my.images/cat.png", false, "my"},  // cut at the first "."
             {"/app/image/cat.png", true, ""},                   // no resources folder
         })
        EXPECT_EQ(GameManager::GetInternalAssetPath(c.uri, c.appendExtension), c.expected) << c.uri;
}

}  // namespace
