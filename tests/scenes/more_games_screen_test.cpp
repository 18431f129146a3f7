// The Music Flow and Memory game screens in the real game scene, with the shipped catalogue
// loaded with the "More games" setting on: a game of the four played by clicks from the first
// tutorial to the end. QUIZROOM_SCREENSHOTS=DIR keeps a picture of every step.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "catalogue/game_manager.h"
#include "catalogue/play_all_mini_games.h"
#include "game_scene_fixture.h"
#include "gameplay/gameplay_manager.h"
#include "gameplay/gui_screen_mini_game.h"
#include "minigames/memory_game/gui_mini_game_memory.h"
#include "minigames/music_flow/gui_mini_game_music_flow.h"
#include "platform/application.h"
#include "platform/audio/audio_source.h"
#include "platform/console.h"
#include "platform/gfx/image.h"
#include "platform/gfx/selectable.h"
#include "platform/gfx/text.h"
#include "platform/prefs.h"
#include "scene_driver.h"
#include "scenes/game_scene.h"
#include "scenes/gameplay/playing_screen.h"
#include "screens/gui_screen_manager.h"
#include "test_support.h"

namespace {

using M = MiniGamesMode;

// The helpers walk one mini-game through the numbers in GuiScreenMiniGame::screenIndex. ToQuestion
// goes from 0, the tutorial, to 3, the question; the test's own Skip calls bring it to 4, the
// answer; Answer then passes 5 and leaves. They have to be called in that order, because each
// begins by asserting the number it starts from.
class MoreGamesScreenTest : public GameSceneFixture {
protected:
    // When SetUp's own lines run, the scene is already built and its catalogue loaded, so the
    // setting is written in this hook instead.
    void Prepare() override { Prefs::SetInt(PlayAllMiniGames::key, 1); }
    void SetUp() override {
        GameSceneFixture::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so this check stops
        // before a half-built scene is used.
        if (HasFatalFailure()) return;
        screen = GuiScreenMiniGame::instance;
        ASSERT_NE(screen, nullptr);
    }
    void Shot(const std::string& name) { SceneShot(name, 0.6, false); }
    // Fills the shared config before the screen is opened, since the game is planned from it. The
    // old players are cleared first, so players left there by another game do not join the four.
    void Start(std::vector<MiniGamesMode> modes) {
        auto& config = GameManager::config();
        config.years = {static_cast<int>(AgeMode::Blue)};
        config.totalTime = 2;  // one question of each
        config.themes = {"Animals"};
        config.miniGames = std::move(modes);
        config.players.clear();
        for (int i = 0; i < 4; ++i) {
            auto p = std::make_shared<PlayerData>();
            p->name = std::string("P").append(std::to_string(i + 1));  // GCC 12 misreads "P" + temporary
            p->character = i;
            config.players.push_back(p);
        }
        scene.manager->SetScreen(ScreenIndex::MiniGame);
        ASSERT_TRUE(drive->RunUntil([&] { return Settled(ScreenIndex::MiniGame); }, 5));
        drive->Seconds(0.5);
    }
    // The button is tested before its name is read for the failure message. The wait afterwards
    // runs on the driver's clock and lets the screen change before the caller looks at it.
    void Click(Button* button, double seconds = 0.6) {
        ASSERT_TRUE(button);
        ASSERT_TRUE(drive->Click(button)) << button->viewObject()->name;
        drive->Seconds(seconds);
    }
    void Next() { Click(screen->nextButton.Get()); }
    void Skip() { Click(screen->skipButton.Get(), 1.0); }
    int Sub() const { return GuiScreenMiniGame::screenIndex; }
    // On to the question of a new mini-game: tutorial, flag, waiting.
    void ToQuestion(const std::string& name) {
        // Two Next clicks lead from 0 through the flag, 1, to 2, and a third leads to 3. The added
        // 1.5 seconds give the question time to come in before it is inspected.
        ASSERT_EQ(Sub(), 0);
        Shot(name + "_0_tutorial");
        Next();
        Next();
        ASSERT_EQ(Sub(), 2);
        Shot(name + "_2_waiting");
        Next();
        ASSERT_EQ(Sub(), 3);
        drive->Seconds(1.5);
    }
    // Gives the point to the first entry of the score list. The last Next leaves 5 for the next
    // mini-game's tutorial, 0, or for 6 when the plan is used up, so the caller checks where it
    // landed.
    void Answer(const std::string& name) {
        ASSERT_EQ(Sub(), 4);
        ASSERT_FALSE(screen->scoreGroupList.empty());
        ASSERT_TRUE(drive->Click(screen->scoreGroupList.front().Get()));
        Shot(name + "_4_answer");
        Next();
        ASSERT_EQ(Sub(), 5);
        Next();
    }
    // Both faces are tested, so a card with both sides on, or both off, does not count as turned
    // down.
    static bool ShowsBack(const GuiMemoryAnswer& card) {
        return card.Root()->FindChild("Back")->activeSelf() && !card.Root()->FindChild("Front")->activeSelf();
    }

    GuiScreenMiniGame* screen = nullptr;
};

TEST_F(MoreGamesScreenTest, MusicFlowAndTheThreeMemoryFormsPlayByClicks) {
    Start({M::MusicFlow_Solo, M::MemoryGame_Solo, M::MemoryGame_Team, M::MemoryGame_Versus});
    ASSERT_EQ(GameplayManager::instance->minigamesMatch->size(), 4u);

    ToQuestion("flow");
    auto* flow = dynamic_cast<GuiMiniGameMusicFlow*>(screen->currentMiniGame());
    ASSERT_TRUE(flow);
    Shot("flow_3_question");
    EXPECT_FALSE(flow->answerHolder->activeInHierarchy());
    // The first Skip brings up the answer pieces while the game stays on the question; the second
    // one, after the piece has been played, moves on to the answer.
    Skip();
    ASSERT_TRUE(flow->answerHolder->activeInHierarchy());
    // The clip may arrive some frames after the pieces appear, so up to 5 seconds are allowed for
    // it. The click below then waits just 0.2 seconds, to look while the piece is still sounding.
    drive->RunUntil([&] { return flow->answers[1].audio->clip() != nullptr; }, 5);
    Click(flow->answers[1].playButton.Get(), 0.2);
    EXPECT_TRUE(flow->answers[1].audio->isPlaying());
    EXPECT_EQ(flow->answers[1].state(), 2);
    Shot("flow_3b_piece_playing");
    Skip();
    Answer("flow");

    const char* memories[] = {"memory_solo", "memory_team", "memory_versus"};
    for (int form = 0; form < 3; ++form) {
        std::string name = memories[form];
        SCOPED_TRACE(name);
        ToQuestion(name);
        auto* memory = dynamic_cast<GuiMiniGameMemory*>(screen->currentMiniGame());
        ASSERT_TRUE(memory);
        EXPECT_EQ(memory->stage(), 0);
        for (auto& card : memory->questionAnswer) EXPECT_FALSE(ShowsBack(card));
        Shot(name + "_3_memorise");
        Skip();
        // The solo form goes from stage 0 straight to 2. The team and versus forms stop at 3
        // first, where a card has to be picked before the search begins.
        if (form > 0) {
            EXPECT_EQ(memory->stage(), 3);
            Shot(name + "_3b_choose");
            GuiMemoryAnswer* pick = nullptr;
            // Takes the first card that can be clicked: once pick is set, the last condition keeps
            // later cards from replacing it.
            for (auto& card : memory->questionAnswer)
                if (card.selectButton && card.selectButton->interactable && !pick) pick = &card;
            ASSERT_TRUE(pick);
            Click(pick->selectButton.Get());
        }
        EXPECT_EQ(memory->stage(), 2);
        int faceUp = 0;
        // Each card adds 0 or 1, so with six cards and five of them turned down the sum is 1.
        for (auto& card : memory->questionAnswer) faceUp += !ShowsBack(card);
        EXPECT_EQ(faceUp, 1);  // the target
        Shot(name + "_3c_find");
        Skip();
        for (auto& card : memory->questionAnswer) EXPECT_FALSE(ShowsBack(card));
        Answer(name);
    }
    // The fourth mini-game is the last of the plan, so Answer's final click leads to 6 and not to
    // another tutorial.
    ASSERT_EQ(Sub(), 6);
    // Comparing with an empty list, rather than testing empty(), makes a failure print the names
    // that were recorded.
    EXPECT_EQ(drive->UnknownParameters(), std::vector<std::string>{});
}

}  // namespace
