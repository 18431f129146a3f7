/*
 * Plays questions in the running game scene through clicks and the teacher's keys, and checks the
 * step reached, the marks and the scores. Start installs a catalogue, fills the shared config and
 * opens the mini-game screen; Next and Skip then move the static GuiScreenMiniGame::screenIndex
 * from 0, a tutorial, towards 6, the end of the game. The fixture keeps pointers to the same
 * players as the config, so points given by the game can be read there. Two tests also open the
 * settings over an answer and check that closing them leaves it unchanged.
 */
#include "scenes/gameplay/playing_screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "audio/language_manager.h"
#include "catalogue/game_manager.h"
#include "game_scene_fixture.h"
#include "gameplay/gameplay_manager.h"
#include "gameplay/gui_screen_mini_game.h"
#include "minigames/magic_box/gui_mini_game_mistery_box.h"
#include "minigames/missing_object/gui_mini_game_hidden_object.h"
#include "minigames/quiz/gui_mini_game_quiz.h"
#include "platform/application.h"
#include "platform/console.h"
#include "platform/gfx/widgets.h"
#include "platform/prefs.h"
#include "scene_driver.h"
#include "scenes/game_scene.h"
#include "scenes/gameplay/play_keys.h"
#include "screens/gui_screen_manager.h"
#include "test_support.h"

namespace {

using M = MiniGamesMode;

// Without an image the path stays empty, instead of becoming a folder with a bare ".png". With
// "sun" it becomes "Assets/Resources/image/sun.png".
MultiData Option(const std::string& label, const std::string& image = "") {
    return MultiData{label, image.empty() ? "" : "Assets/Resources/image/" + image + ".png", "", ""};
}

// The real game scene with the shipped assets and a small catalogue of one question per mini-game.
class PlayingScreenTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        // Nothing below may run when the base SetUp failed, as its ASSERT ends that function and
        // not this one.
        if (HasFatalFailure()) return;
        screen = GuiScreenMiniGame::instance;
        ASSERT_NE(screen, nullptr);
    }
    void Shot(const std::string& name) { SceneShot(name, 0.6, true); }
    // The age and the theme given here have to match the years and themes that Start puts in the
    // config, or the plan would find no question. The first option is the correct one in all three
    // questions.
    void Catalogue() {
        GameData catalogue;
        auto quiz = std::make_shared<QuizData>();
        quiz->type = AgeMode::Blue;
        // The long question and the long third option give ExpectReadable something demanding to
        // measure against the boxes.
        quiz->questionLabel = "Which of these can fly high up in the sky, above the clouds and the birds?";
        quiz->answer = {Option("A rocket"), Option("A fish"), Option("A very old and very heavy stone wall"),
                        Option("A tree")};
        quiz->correctAnswer = 0;
        GameData::AddData(catalogue, quiz, "Space");
        auto missing = std::make_shared<HiddenObjectData>();
        missing->type = AgeMode::Blue;
        missing->questionBackground = "Assets/Resources/image/mo_sky_rocket_scene.jpg";
        missing->questionObject = "Assets/Resources/image/mo_sky_rocket_object.png";
        missing->answer = {Option("rocket", "rocket"), Option("sun", "sun"), Option("moon", "moon"),
                           Option("cloud", "cloud")};
        missing->correctAnswer = 0;
        GameData::AddData(catalogue, missing, "Space");
        auto box = std::make_shared<MisteryBoxData>();
        box->type = AgeMode::Blue;
        box->questionImage = "Assets/Resources/image/earth.png";
        box->tips = {Option("It is round and very big"), Option("It goes around the sun")};
        box->answer = {Option("a planet"), Option("a ball"), Option("an apple"), Option("a balloon")};
        box->correctAnswer = 0;
        GameData::AddData(catalogue, box, "Space");
        GameManager::SetData(catalogue);
    }
    // The default order matters to the first test, which names its pictures and chooses its extra
    // steps by position: 0 quiz, 1 missing object, 2 magic box.
    void Start(std::vector<MiniGamesMode> games = {M::Quiz_Solo, M::HiddenObject_Solo, M::MisteryBox_Solo}) {
        Catalogue();
        auto& config = GameManager::config();
        config.years = {static_cast<int>(AgeMode::Blue)};
        config.totalTime = 20;
        config.themes = {"Space"};
        config.miniGames = std::move(games);
        config.players.clear();
        for (int i = 0; i < 3; ++i) {
            auto p = std::make_shared<PlayerData>();
            p->name = "P" + std::to_string(i + 1);
            p->character = i;
            config.players.push_back(p);
        }
        // This copies the list but not the players: both lists point to the same PlayerData, so a
        // score added during the game shows here too.
        players = config.players;
        scene.manager->SetScreen(ScreenIndex::MiniGame);
        // The screen change takes several frames, so the driver runs until the manager has settled
        // on the new screen, for at most 5 seconds. Clicks sent earlier could fall into the
        // transition.
        ASSERT_TRUE(drive->RunUntil([&] { return Settled(ScreenIndex::MiniGame); }, 5));
        drive->Seconds(0.5);  // faded in
    }
    void Next() {
        ASSERT_TRUE(drive->Click(screen->nextButton.Get()));
        drive->Seconds(0.5);
    }
    void Skip() {
        ASSERT_TRUE(drive->Click(screen->skipButton.Get()));
        drive->Seconds(0.8);  // past a magic box shake
    }
    int Sub() const { return GuiScreenMiniGame::screenIndex; }

    // Every text of the mini-game readable from the back of a room (questions 48 or more, the rest
    // 40 or more) and none taller than its box.
    void ExpectReadable(GuiMiniGame* game) {
        for (Text* t : game->viewObject()->GetComponentsInChildren<Text>()) {
            // Texts of size 100 or more are left out of both checks, the height as well as the
            // size.
            if (t->text.empty() || t->fontSize >= 100) continue;
            SCOPED_TRACE(UiProbe::PathOf(t->viewObject()) + ": " + t->text);
            EXPECT_GE(t->fontSize, t->viewObject()->name == "QuestionText" ? 48 : 40);
            // One unit of slack absorbs rounding: in a box 80 high, a text needing 81 passes and
            // one needing 82 fails.
            EXPECT_LE(t->preferredHeight(), RectTransform::Of(t->viewObject())->size().y + 1);
        }
    }

    GuiScreenMiniGame* screen = nullptr;
    PlayerList players;
};

// Each round takes one mini-game from 0 to 5, and the Next at its end leads to the following
// tutorial or, after the third, to 6. The round's number also selects the player who gets the
// point, so there must be at least as many players as mini-games.
TEST_F(PlayingScreenTest, AGameOfTheThreeMiniGamesPlaysFromTheFirstFlagToTheEnd) {
    Start();
    const char* names[] = {"quiz", "missing_object", "magic_box"};
    for (int game = 0; game < 3; ++game) {
        SCOPED_TRACE(names[game]);
        std::string n = names[game];
        ASSERT_EQ(Sub(), 0);  // each mini-game starts on its tutorial
        Shot(n + "_0_tutorial");
        Next();
        ASSERT_EQ(Sub(), 1);
        Shot(n + "_1_flag");
        Next();
        ASSERT_EQ(Sub(), 2);
        Shot(n + "_2_waiting");
        Next();
        ASSERT_EQ(Sub(), 3);
        drive->Seconds(1);
        Shot(n + "_3_question");
        ExpectReadable(screen->currentMiniGame());
        // The first Skip starts the darkening, which needs the 3.5 seconds to give way to the
        // scene. The second brings the options, and the Skip shared by all games below then shows
        // the answer.
        if (game == 1) {  // object, darkening, scene without it, options
            Skip();
            Shot(n + "_3b_darkening");
            drive->Seconds(3.5);
            Shot(n + "_3c_scene");
            Skip();
            Shot(n + "_3d_options");
        }
        // Four skips are used up inside the question, so with the shared one below the magic box
        // takes five to reach the answer.
        if (game == 2) {  // a tip, then back
            Skip();
            drive->Seconds(1);
            Shot(n + "_3b_tip");
            Skip();
            Skip();
            Skip();
        }
        Skip();
        ASSERT_EQ(Sub(), 4);
        // Round 0 marks the first player, round 1 the second and round 2 the third. Each is
        // therefore marked once and must have exactly 1 point.
        ASSERT_TRUE(drive->Click(screen->scoreGroupList.at(static_cast<size_t>(game)).Get()));
        Shot(n + "_4_answer");
        Next();
        ASSERT_EQ(Sub(), 5);
        // The score is read after Next, when the answer has been left with the mark on it.
        EXPECT_EQ(players[static_cast<size_t>(game)]->score, 1);
        Next();
    }
    ASSERT_EQ(Sub(), 6);
    Shot("game_6_closed");
    EXPECT_EQ(drive->UnknownParameters(), std::vector<std::string>{});
    Next();
    EXPECT_TRUE(drive->RunUntil([&] { return Settled(ScreenIndex::Home); }, 5));
}

// Press hands a key straight to PlayKeys and returns whether it was used, so the test follows both
// that result and the step it leads to.
TEST_F(PlayingScreenTest, TheTeachersKeysRunAQuestion) {
    Start();
    PlayKeys* keys = PlayKeys::instance;
    ASSERT_NE(keys, nullptr);
    ASSERT_TRUE(keys->hint);
    // Three presses go from the tutorial, 0, to the question, 3. Space and Right both serve as the
    // next button here.
    for (const char* key : {"Space", "Right", "Space"}) {
        EXPECT_TRUE(keys->Press(key)) << key << " on " << Sub();
        drive->Seconds(0.5);
    }
    ASSERT_EQ(Sub(), 3);
    EXPECT_FALSE(keys->hint->activeSelf());  // the hint showed on the first flag only
    EXPECT_TRUE(keys->Press("Space"));       // the skip button
    drive->Seconds(0.5);
    ASSERT_EQ(Sub(), 4);
    // The number keys count players from 1, so "2" switches on entry 1 of the score list, and the
    // point is later looked up in players[1].
    EXPECT_TRUE(keys->Press("2"));
    EXPECT_TRUE(screen->scoreGroupList.at(1)->isOn);
    // The language is static state, not part of this scene, so L is pressed again after the check
    // instead of leaving it on "pt".
    EXPECT_TRUE(keys->Press("L"));
    EXPECT_EQ(LanguageManager::current(), "pt");
    EXPECT_TRUE(keys->Press("L"));
    EXPECT_TRUE(keys->Press("P"));
    EXPECT_TRUE(screen->punishShown());
    EXPECT_TRUE(keys->Press("P"));
    // Leaving the answer with Right gives the point to the marked player, just as the next button
    // does.
    EXPECT_TRUE(keys->Press("Right"));
    EXPECT_EQ(Sub(), 5);
    EXPECT_EQ(players[1]->score, 1);
    EXPECT_TRUE(keys->Press("Escape"));
    drive->Seconds(1);
    EXPECT_EQ(scene.manager->currentPopup, ScreenIndex::Settings);
}

// Opening and closing a popup deactivates nothing that the answer depends on, or else restores it:
// the step, the options, the animation state and the third player's mark are all compared
// afterwards.
TEST_F(PlayingScreenTest, TheSettingsOverTheAnswerLeaveItAsItWas) {
    Start({M::HiddenObject_Solo});
    for (int i = 0; i < 3; ++i) Next();
    ASSERT_EQ(Sub(), 3);
    Skip();
    drive->Seconds(3.5);
    Skip();  // the options
    Skip();  // the answer
    ASSERT_EQ(Sub(), 4);
    // The cast is unchecked and relies on the plan holding this one kind of mini-game.
    auto* game = static_cast<GuiMiniGameHiddenObject*>(screen->currentMiniGame());
    ASSERT_TRUE(drive->Click(screen->scoreGroupList.at(2).Get()));
    ASSERT_TRUE(drive->Click(screen->configButton.Get()));
    ASSERT_TRUE(drive->RunUntil([&] { return scene.manager->currentPopup == ScreenIndex::Settings; }, 3));
    drive->Seconds(0.5);
    // Press asks the playing screen's own keys and must be refused while the popup is open. The
    // next line sends the key through the driver, as a real key press would arrive.
    EXPECT_FALSE(PlayKeys::instance->Press("Escape"));  // the popup has the keyboard
    ASSERT_TRUE(drive->Key("Escape"));                  // which closes it
    ASSERT_TRUE(drive->RunUntil([&] { return Settled(ScreenIndex::MiniGame); }, 3));
    drive->Seconds(0.5);
    EXPECT_EQ(Sub(), 4);
    EXPECT_TRUE(game->optionsPanel->activeSelf());
    EXPECT_TRUE(game->questionAnim->IsInState("Answered"));
    EXPECT_TRUE(screen->scoreGroupList.at(2)->isOn);
    // Moving on proves that the mark is more than a picture: the third player still gets the point
    // after the popup.
    Next();
    EXPECT_EQ(players[2]->score, 1);
}

TEST_F(PlayingScreenTest, TheSettingsOverAQuizAnswerKeepTheOptionsRevealed) {
    Start({M::Quiz_Solo});
    for (int i = 0; i < 3; ++i) Next();
    ASSERT_EQ(Sub(), 3);
    Skip();
    ASSERT_EQ(Sub(), 4);
    // The options need this second to reach their final animation states before they are examined.
    drive->Seconds(1);
    auto* quiz = static_cast<GuiMiniGameQuiz*>(screen->currentMiniGame());
    // Passes when each visible option has the look that fits it: with four shown and the first one
    // true, one must be in "Right" and three in "Wrong". Requiring at least one visible option
    // keeps an empty screen from passing.
    auto revealed = [&] {
        int shown = 0, wrongLook = 0;
        for (auto& option : quiz->screenModels.at(static_cast<size_t>(quiz->currentScreen)).answers) {
            if (!option.Root()->activeInHierarchy()) continue;
            ++shown;
            wrongLook += !option.anim->IsInState(option.isTrue ? "Right" : "Wrong");
        }
        return shown > 0 && wrongLook == 0;
    };
    // Checking before the popup opens shows that the state was reached at all, so a later failure
    // points to the popup.
    ASSERT_TRUE(revealed());
    ASSERT_TRUE(drive->Click(screen->configButton.Get()));
    ASSERT_TRUE(drive->RunUntil([&] { return scene.manager->currentPopup == ScreenIndex::Settings; }, 3));
    drive->Seconds(0.5);
    ASSERT_TRUE(drive->Key("Escape"));
    ASSERT_TRUE(drive->RunUntil([&] { return Settled(ScreenIndex::MiniGame); }, 3));
    // If the return set the options' animations going again, this second lets them get far enough
    // to be noticed.
    drive->Seconds(1);
    EXPECT_EQ(Sub(), 4);
    EXPECT_TRUE(revealed());  // the answer is still shown, not the question's options again
}

}  // namespace
