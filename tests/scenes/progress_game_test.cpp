// The standings in the real game scene: a question of Quiz played by clicks, its standings over
// the playing screen with the playing screen's buttons still usable, then the podium and its
// "Save results".

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "catalogue/game_manager.h"
#include "game_scene_fixture.h"
#include "gameplay/gameplay_manager.h"
#include "gameplay/gui_screen_mini_game.h"
#include "platform/application.h"
#include "platform/console.h"
#include "platform/gfx/display.h"
#include "platform/gfx/text.h"
#include "platform/prefs.h"
#include "scene_driver.h"
#include "scenes/game_scene.h"
#include "screens/gui_screen_manager.h"
#include "standings/gui_screen_progress.h"
#include "standings/podium/progress_team_podium.h"
#include "support/event_log.h"
#include "test_support.h"

namespace {

// Carries one question through the whole scene, up to the standings and beyond. In the standings
// the step number is 5, and the same next button as in the question leads on from there.
class ProgressGameTest : public GameSceneFixture {
protected:
    // The log is opened in this hook, in the test's own temporary folder, and closed again in
    // Finish, because it is static and would otherwise stay open for the next test.
    void Prepare() override { ASSERT_TRUE(EventLog::Open(data / "events.jsonl")); }
    void Finish() override { EventLog::Close(); }
    void SetUp() override {
        GameSceneFixture::SetUp();
        if (HasFatalFailure()) return;
        screen = GuiScreenMiniGame::instance;
        progress = scene.manager->GetScreenType<GuiScreenProgress>();
        ASSERT_NE(progress, nullptr);
    }
    void Shot(const std::string& name) { SceneShot(name, 0, false); }
    void Next() {
        ASSERT_TRUE(drive->Click(screen->nextButton.Get()));
        drive->Seconds(0.5);
    }
    int Sub() const { return GuiScreenMiniGame::screenIndex; }
    // A game of one Quiz question for four players, the third marked right, up to its standings.
    void PlayToStandings(bool roulette);

    GuiScreenMiniGame* screen = nullptr;
    GuiScreenProgress* progress = nullptr;
};

// An ASSERT that fails in here ends this helper but not the test that called it, which is why both
// tests check for step 5 again.
void ProgressGameTest::PlayToStandings(bool roulette) {
    GameData catalogue;
    auto quiz = std::make_shared<QuizData>();
    quiz->type = AgeMode::Blue;
    quiz->questionLabel = "Which one can fly?";
    for (const char* label : {"A bird", "A fish", "A stone", "A tree"}) quiz->answer.push_back({label, "", "", ""});
    quiz->correctAnswer = 0;
    GameData::AddData(catalogue, quiz, "Sky");
    GameManager::SetData(catalogue);
    auto& config = GameManager::config();
    config.years = {static_cast<int>(AgeMode::Blue)};
    config.totalTime = 5;
    config.themes = {"Sky"};
    config.miniGames = {MiniGamesMode::Quiz_Solo};
    // Decides what can follow the standings: one test goes on to the podium, the other to the
    // roulette.
    config.hasRoulette = roulette;
    config.players.clear();
    for (int i = 0; i < 4; ++i) {
        auto p = std::make_shared<PlayerData>();
        p->name = "Player " + std::to_string(i + 1);
        // Characters 0, 2, 4 and 6 differ from the players' positions, so a mix-up of the two
        // would show in the podium and in the saved table.
        p->character = i * 2;
        config.players.push_back(p);
    }
    scene.manager->SetScreen(ScreenIndex::MiniGame);
    ASSERT_TRUE(drive->RunUntil([&] { return Settled(ScreenIndex::MiniGame); }, 5));
    drive->Seconds(0.5);
    ASSERT_EQ(Sub(), 0);
    // Tutorial, flag and waiting take one click each, which leads from 0 to 3.
    for (int i = 0; i < 3; ++i) Next();
    ASSERT_EQ(Sub(), 3);
    ASSERT_TRUE(drive->Click(screen->skipButton.Get()));
    drive->Seconds(0.8);
    ASSERT_EQ(Sub(), 4);
    ASSERT_TRUE(drive->Click(screen->scoreGroupList.at(2).Get()));  // the third player was right
    Next();
    ASSERT_EQ(Sub(), 5);
}

TEST_F(ProgressGameTest, AQuestionsStandingsThenThePodiumAndItsSavedResults) {
    PlayToStandings(false);
    ASSERT_EQ(Sub(), 5);
    // Four single players: a scene of the tower or the lake, with one panel per player.
    auto miniGame = GameplayManager::GetQueueMiniGame();
    ASSERT_TRUE(miniGame);
    // The planned index tells which scene is showing, so the test works whichever one was chosen.
    // The reference stays in use after the scene is closed, to see that its content was switched
    // off.
    auto& shown = progress->progressScreen.at(static_cast<size_t>(miniGame->progressScreen));
    EXPECT_TRUE(shown.content->activeInHierarchy());
    EXPECT_EQ(shown.teams.size(), 4u);
    drive->Seconds(1.5);
    Shot("game_progress_mid");
    drive->Seconds(4);
    Shot("game_progress_rest");

    // With a single question in the plan, this click finds nothing more to play.
    Next();  // the plan is exhausted: the podium
    ASSERT_EQ(Sub(), 6);
    EXPECT_FALSE(shown.content->activeSelf());
    ProgressTeamPodium* podium = static_cast<ProgressTeamPodium*>(progress->endProgressScreen.Get());
    ASSERT_TRUE(podium->viewObject()->activeInHierarchy());
    ASSERT_EQ(podium->players.size(), 4u);
    // The id here is the character and not the position: the third player has character 2 * 2 = 4.
    EXPECT_EQ(podium->players[0].playerId, 4);  // the one who scored stands first
    drive->Seconds(1);
    Shot("game_podium");

    ASSERT_TRUE(drive->Click(podium->viewObject()->FindChild("SaveResults")));
    drive->Frames(1);
    const std::string label = podium->savedLabel->text;
    // Searching backwards from position 0 can match just at the start, so this tests for the
    // prefix. It is 7 characters long, and what follows it is the path of the file.
    ASSERT_EQ(label.rfind("Saved: ", 0), 0u) << label;
    const std::string path = label.substr(7);
    // The file has to lie directly in the data folder, not in a folder below it.
    EXPECT_EQ(std::filesystem::path(path).parent_path(), std::filesystem::path(data.str()));
    std::ifstream in(path);
    std::stringstream csv;
    csv << in.rdbuf();
    // The whole text is compared, so the order of columns and rows and the final line break count
    // too. The third player's row reads character 4, 1 point in Quiz and 1 in total.
    EXPECT_EQ(csv.str(),
              "Player,Character,Quiz,Total\n"
              "Player 1,0,0,0\nPlayer 2,2,0,0\nPlayer 3,4,1,1\nPlayer 4,6,0,0\n");
    Shot("game_podium_saved");
    EXPECT_TRUE(drive->UnknownParameters().empty());
}

// The next button is pressed while the standings still have animations and sounds ahead of them,
// and none of those may come through once the roulette has taken over.
TEST_F(ProgressGameTest, TheRouletteEmptiesTheStandingsAndNothingOfThemPlaysOn) {
    PlayToStandings(true);
    ASSERT_EQ(Sub(), 5);
    auto miniGame = GameplayManager::GetQueueMiniGame();
    auto& shown = progress->progressScreen.at(static_cast<size_t>(miniGame->progressScreen));
    // Four teams are confirmed first, so that finding the list empty later means it was emptied.
    ASSERT_EQ(shown.teams.size(), 4u);
    // The streak is set by hand, since a single question cannot build one.
    GameManager::config().players[2]->scoreSequence = 2;  // a streak: the roulette is due
    // Forgets the sounds of the question, so the counts below cover just what is played after this
    // point.
    drive->ClearRecords();
    // Clicks directly instead of calling Next, which would add half a second. The 4 seconds that
    // follow give any delayed sound the time to be heard.
    ASSERT_TRUE(drive->Click(screen->nextButton.Get()));  // at once, before the claw or the walk
    drive->Seconds(4);
    EXPECT_EQ(scene.manager->currentPopup, ScreenIndex::Roulette);
    EXPECT_TRUE(shown.teams.empty());
    const auto ids = drive->SoundIds();
    // These ids belong to the standings: the progress screen tests expect to hear each of them
    // when the scenes run to their end.
    for (const char* id : {"16.2", "17", "18", "21", "step"})
        EXPECT_EQ(std::count(ids.begin(), ids.end(), id), 0) << id;
}

}  // namespace
