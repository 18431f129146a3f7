/*
 * Drives whole games through the playing screen and checks which match, question and sub-screen
 * come next. Opening the screen with SetActive(true) builds a plan from the catalogue and the
 * chosen settings; stepping through the sub-screens then moves the queue inside a match, on to the
 * next match, or to the final standings. Catalogue, players and choices therefore have to be in
 * place before the screen is opened. The last test walks a plan through GameplayManager alone,
 * with no screens built.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "gameplay/gui_screen_mini_game.h"
#include "gameplay_fixture.h"
#include "minigames/gui_mini_game.h"
#include "screens/gui_screen_manager.h"
#include "standings/gui_screen_progress.h"

namespace {

using M = MiniGamesMode;

// The flow with the screens it reaches: a screen manager listing the playing screen and a
// progress screen whose scenes serve 1x1, 1x3 and 2x2 in that order.
class GameplayFlow : public GameplayTest {
protected:
    GameplayFlow() {
        auto* canvas = ViewObject::Create("canvas");
        screens = canvas->AddComponent<GuiScreenManager>();
        controller = ViewObject::Create("playing", canvas)->AddComponent<GuiScreenMiniGame>();
        progress = ViewObject::Create("progress", canvas)->AddComponent<GuiScreenProgress>();
        // A match's progressScreen is a position in this list: 0 is the 1x1 scene, 1 is 1x3 and 2
        // is 2x2.
        progress->progressScreen.resize(3);
        progress->progressScreen[0].battleModes = {PlayerBattleMode::_1x1};
        progress->progressScreen[1].battleModes = {PlayerBattleMode::_1x3};
        progress->progressScreen[2].battleModes = {PlayerBattleMode::_2x2};
        // Screens are stored by ScreenIndex, so the slots must exist before the two assignments
        // below; the others stay empty.
        screens->screens.resize(9);
        screens->screens[ScreenIndex::MiniGame] = controller;
        screens->screens[ScreenIndex::Progress] = progress;
        for (MiniGame type : {MiniGame::Quiz, MiniGame::HiddenObject, MiniGame::MemoryGame}) {
            auto* screen = ViewObject::Create("mini-game", controller->viewObject())->AddComponent<GuiMiniGame>();
            screen->type = type;
            controller->miniGamesList.push_back(screen);
        }
        engine->Frame();  // Start: the playing screen finds the progress screen
    }

    // One question from the flag to the standings, then on towards the next flag.
    void PlayQuestion() {
        // Going from 5 back to 1 is what moves the queue on. Sub-screen 1 is only requested: the
        // controller ends on 0 when a new mini-game begins and on 6 when the plan is used up.
        for (int index : {1, 2, 3, 4, 5}) controller->SetScreen(index);
        controller->SetScreen(1);
    }

    // The cast is to a reference, so a clock of another type throws std::bad_cast instead of being
    // ignored.
    void SetClockStep(double seconds) { dynamic_cast<FixedClock&>(engine->clock()).SetStep(seconds); }

    GuiScreenManager* screens = nullptr;
    GuiScreenMiniGame* controller = nullptr;
    GuiScreenProgress* progress = nullptr;
};

TEST_F(GameplayFlow, AWholePlanRunsMatchByMatchAndEndsInTheFinalStandings) {
    // Two quizzes and one hidden object make two plan entries with three questions, so the third
    // PlayQuestion uses up the plan.
    Add<QuizData>("A", 2);
    Add<HiddenObjectData>("A", 1);
    auto& p = Players(4);
    p[0]->score = 7;
    Choose(20, {M::Quiz_Solo, M::HiddenObject_Solo}, {"A"});

    controller->SetActive(true);
    ASSERT_TRUE(GameplayManager::inGame);
    EXPECT_EQ(GuiScreenMiniGame::screenIndex, 0);  // the tutorial of the first mini-game
    EXPECT_FALSE(GuiScreenMiniGame::hasTutorial);
    EXPECT_EQ(controller->currentMiniGame()->matchData, Plan()[0]);
    EXPECT_EQ(Plan()[0]->progressScreen, 1);  // four single players: 1x3
    ASSERT_NE(GameplayManager::GetQueueQuestion(), nullptr);
    EXPECT_EQ(GameplayManager::GetQueueQuestion()->team.size(), 4u);

    // Set before the question is played, because the controller turns it into total score on the
    // way from the answer to the standings.
    p[0]->SetMiniGameScore(1);
    PlayQuestion();
    EXPECT_EQ(GuiScreenMiniGame::screenIndex, 1);  // same mini-game: straight to the flag
    EXPECT_EQ(GameplayManager::queue, 0);
    EXPECT_EQ(Plan()[0]->queue, 1);
    EXPECT_EQ(GameplayManager::GetQueueQuestion()->team.size(), 4u);

    p[0]->SetMiniGameScore(2);
    PlayQuestion();
    EXPECT_EQ(GuiScreenMiniGame::screenIndex, 0);  // a new mini-game shows its tutorial
    EXPECT_EQ(GameplayManager::queue, 1);
    EXPECT_EQ(controller->currentMiniGame()->matchData, Plan()[1]);
    EXPECT_EQ(GameplayManager::GetQueueMiniGame()->type, MiniGame::HiddenObject);
    // The mini-game scores start over with the new mini-game, while the total and the streak carry
    // on.
    EXPECT_EQ(p[0]->miniGameScore, 0);
    EXPECT_EQ(p[0]->miniGameOldScore, 0);
    // Only the gain of each question is added: 7 + (1 - 0) + (2 - 1) = 9. Two gains in a row make
    // the streak 2.
    EXPECT_EQ(p[0]->score, 9);
    EXPECT_EQ(p[0]->scoreSequence, 2);

    // The last question: the closing request for sub-screen 1 finds nothing left to play and the
    // game ends instead.
    PlayQuestion();
    EXPECT_EQ(GuiScreenMiniGame::screenIndex, 6);  // not the flag
    EXPECT_FALSE(GameplayManager::inGame);
    EXPECT_FALSE(manager->minigamesMatch.has_value());
    EXPECT_EQ(GameplayManager::GetQueueQuestion(), nullptr);
    EXPECT_EQ(GameplayManager::GetQueueMiniGame(), nullptr);
    EXPECT_EQ(controller->currentMiniGame(), nullptr);
}

TEST_F(GameplayFlow, ASpentTimeBudgetEndsTheMiniGameAfterTheCurrentQuestion) {
    Add<QuizData>("A", 12);
    Add<HiddenObjectData>("A", 12);
    Players(2);
    Choose(20, {M::Quiz_Solo, M::HiddenObject_Solo}, {"A"});
    // One second either side of the 360 second budget, so both outcomes come from the same plan
    // and differ only in the time spent.
    for (double elapsed : {359.0, 361.0}) {
        controller->SetActive(true);
        ASSERT_EQ(Plan()[0]->maxTime, 360);
        // A single frame with a huge step spends the time at once; the small step is put back so
        // that later frames add next to nothing.
        SetClockStep(elapsed);
        engine->Frame();
        SetClockStep(0.1);
        // The question is still played to its standings although the time is already spent; the
        // budget counts only when moving on.
        PlayQuestion();
        if (elapsed < 360) {
            EXPECT_EQ(GameplayManager::queue, 0);
            EXPECT_EQ(Plan()[0]->queue, 1);
        } else {
            // Only one of the 12 quizzes was played, yet the queue moves to the second mini-game
            // and its tutorial.
            EXPECT_EQ(GameplayManager::queue, 1) << "11 quiz matches were left unplayed";
            EXPECT_EQ(GuiScreenMiniGame::screenIndex, 0);
        }
        // Closes the screen so that the next pass opens it again and starts from a new plan.
        controller->SetActive(false);
    }
}

TEST_F(GameplayFlow, AnEmptyPlanEndsTheGameAtOnce) {
    // The records are Red and the chosen years hold only Blue, so the filter leaves nothing to
    // plan.
    Add<QuizData>("A", 3, AgeMode::Red);
    Players(2);
    Choose(20, {M::Quiz_Solo}, {"A"}, {static_cast<int>(AgeMode::Blue)});
    controller->SetActive(true);
    EXPECT_EQ(GuiScreenMiniGame::screenIndex, 6);
    EXPECT_FALSE(GameplayManager::inGame);
    EXPECT_EQ(GameplayManager::GetQueueQuestion(), nullptr);
}

TEST_F(GameplayFlow, EndingTheGameEarlyDropsThePlan) {
    Add<QuizData>("A", 5);
    Players(2);
    Choose(20, {M::Quiz_Solo}, {"A"});
    controller->SetActive(true);
    controller->SetScreen(1);
    controller->SetScreen(2);
    // Called in the middle of a question, with four of the five quizzes not yet reached.
    GameplayManager::GameOver();
    EXPECT_EQ(GuiScreenMiniGame::screenIndex, 6);
    EXPECT_EQ(GameplayManager::GetQueueQuestion(), nullptr);
    // Leaving the final standings does not move a plan that is gone.
    controller->SetScreen(0);
    EXPECT_EQ(GuiScreenMiniGame::screenIndex, 0);
    EXPECT_FALSE(GameplayManager::inGame);
}

TEST_F(GameplayFlow, MiniGameGroupsAndProgressSceneFollowTheMode) {
    Add<QuizData>("A", 2);
    Add<MemoryGameData>("A", 2);
    auto& p = Players(4);
    Choose(20, {M::MemoryGame_Team, M::Quiz_Solo}, {"A"});
    controller->SetActive(true);
    auto team = GameplayManager::GetQueueMiniGame();
    ASSERT_EQ(team->mode, 1);
    ASSERT_EQ(team->teams.size(), 2u);
    // The grouping may reorder the players, so the groups are joined and compared as a
    // permutation: everyone appears exactly once.
    PlayerList members;
    for (auto& group : team->teams) {
        EXPECT_EQ(group.size(), 2u);
        members.insert(members.end(), group.begin(), group.end());
    }
    EXPECT_TRUE(std::is_permutation(members.begin(), members.end(), p.begin()));
    EXPECT_EQ(team->progressScreen, 2);
    // Who answers is the pair of one group.
    auto& question = GameplayManager::GetQueueQuestion()->team.at(0);
    // List equality also checks order: the asking player comes first in the group and the
    // answering one second.
    EXPECT_TRUE(std::any_of(team->teams.begin(), team->teams.end(), [&](const PlayerList& g) {
        return g == PlayerList{question.questionPlayer, question.answerPlayer.at(0)};
    }));

    // Refills the list that p refers to, so the four players above are gone from here on.
    Players(3);
    Choose(20, {M::Quiz_Solo}, {"A"});
    controller->SetActive(true);
    auto solo = GameplayManager::GetQueueMiniGame();
    auto& three = GameManager::config().players;
    // Solo play puts each player in a group of one, in the order of the settings.
    EXPECT_EQ(solo->teams, (std::vector<PlayerList>{{three[0]}, {three[1]}, {three[2]}}));
    EXPECT_EQ(solo->progressScreen, 1);

    // The choices stay as they were; opening the screen again plans anew for two players, who get
    // the 1x1 scene.
    Players(2);
    controller->SetActive(true);
    EXPECT_EQ(GameplayManager::GetQueueMiniGame()->progressScreen, 0);
}

TEST_F(GameplayFlow, TeamModeWithThreePlayersPairsTheFullGroupOnly) {
    Add<QuizData>("A", 2);
    Add<MemoryGameData>("A", 2);
    Players(3);
    Choose(20, {M::MemoryGame_Team}, {"A"});
    controller->SetActive(true);
    auto team = GameplayManager::GetQueueMiniGame();
    ASSERT_EQ(team->teams.size(), 2u);
    // Three players split into 2 and 1. A pair needs someone to ask and someone to answer, so the
    // question goes to the first group.
    EXPECT_EQ(team->teams[0].size(), 2u);
    EXPECT_EQ(team->teams[1].size(), 1u);
    auto& question = GameplayManager::GetQueueQuestion()->team.at(0);
    EXPECT_EQ(team->teams[0], (PlayerList{question.questionPlayer, question.answerPlayer.at(0)}));
}

class FlowWithoutScreens : public GameplayTest {};

TEST_F(FlowWithoutScreens, WalksThePlan) {
    Add<QuizData>("A", 2);
    Players(2);
    Choose(20, {M::Quiz_Solo}, {"A"});
    // The plan must be made before a mini-game is set and the queue moved.
    manager->MakeMiniGames();
    GameplayManager::SetMiniGame();
    GameplayManager::UpdateQuestionQueue();
    EXPECT_EQ(Plan()[0]->queue, 1);
    // Two quizzes make two questions: the first update moves from 0 to 1, the second runs past the
    // end and finishes the game.
    GameplayManager::UpdateQuestionQueue();
    EXPECT_FALSE(GameplayManager::inGame);
}

}  // namespace
