#include "gameplay/gui_screen_mini_game.h"

#include <gtest/gtest.h>

#include "play_fixture.h"

namespace {

using M = MiniGamesMode;

// A mini-game screen that writes down, each time it is told a sub-screen, what the controller
// had done by then.
class ProbeMiniGame : public GuiMiniGame {
public:
    struct Told {
        int index;
        int controllerIndex;  // the controller's screenIndex at that moment
        bool questionTriggered;
        bool questionMusic;
    };
    std::vector<Told> told;
    std::function<bool()> questionMusic;
    Ref<Animator> playing;
    void SetScreen(int index) override {
        told.push_back({index, GuiScreenMiniGame::screenIndex, playing && playing->IsTriggerSet("Question"),
                        questionMusic && questionMusic()});
        GuiMiniGame::SetScreen(index);
    }
    // Like every mini-game, it hands the question's teams to the score panel.
    void SetQuestion() override {
        if (MatchQuestion* q = GameplayManager::GetQueueQuestion())
            GuiScreenMiniGame::instance->SetScoreManager(q->team);
    }
    Routine ScreenBehaviour(int index, int) override {
        if (index == 3) SetQuestion();
        co_return;
    }
};

class Controller : public PlayTest {
protected:
    Controller() {
        quiz = AddMiniGame<ProbeMiniGame>("Quiz");
        quiz->type = MiniGame::Quiz;
        quiz->playing = controller->animator;
        quiz->questionMusic = [this] { return Playing("14"); };
        auto* missing = AddMiniGame<ProbeMiniGame>("Missing");
        missing->type = MiniGame::HiddenObject;
        Begin();
    }
    // A plan of `quizzes` Quiz questions for `players` solo players, opened on its tutorial.
    void OpenQuiz(int quizzes = 3, int players = 2, bool roulette = false) {
        Add<QuizData>("A", quizzes);
        p = Players(players);
        Choose(20, {M::Quiz_Solo}, {"A"});
        GameManager::config().hasRoulette = roulette;
        Open();
    }
    // From wherever the controller is to the answer of the current question.
    void ToAnswer() {
        for (int i : {1, 2, 3, 4}) controller->SetScreen(i);
    }
    GuiTeamGroup* ScoreGroup(int i) { return controller->scoreGroupList.at(static_cast<size_t>(i)).Get(); }

    ProbeMiniGame* quiz = nullptr;
    PlayerList p;
};

TEST_F(Controller, SetScreenLeavesEntersThenTellsTheMiniGameThenPlaysMusicThenMovesTheIndex) {
    OpenQuiz();
    for (int i : {1, 2}) controller->SetScreen(i);
    quiz->told.clear();
    controller->SetScreen(3);
    ASSERT_EQ(quiz->told.size(), 1u);
    EXPECT_EQ(quiz->told[0].index, 3);
    EXPECT_EQ(quiz->told[0].controllerIndex, 2);   // the index moves last
    EXPECT_TRUE(quiz->told[0].questionTriggered);  // entered before the mini-game is told
    EXPECT_FALSE(quiz->told[0].questionMusic);     // the music follows
    EXPECT_TRUE(Playing("14"));
    EXPECT_EQ(GuiScreenMiniGame::screenIndex, 3);

    controller->SetScreen(3);  // the same sub-screen again changes nothing
    EXPECT_EQ(quiz->told.size(), 1u);
}

TEST_F(Controller, ButtonNextFollowsTheSubScreens) {
    OpenQuiz(3, 2);
    EXPECT_EQ(GuiScreenMiniGame::screenIndex, 0);
    for (int expected : {1, 2, 3, 3}) {  // the question ends only through the mini-game
        controller->ButtonNext();
        EXPECT_EQ(GuiScreenMiniGame::screenIndex, expected);
    }
    controller->SetScreen(4);
    controller->ButtonNext();
    EXPECT_EQ(GuiScreenMiniGame::screenIndex, 5);
    controller->ButtonNext();
    EXPECT_EQ(GuiScreenMiniGame::screenIndex, 1);  // same mini-game: the flag
    EXPECT_EQ(Plan()[0]->queue, 1);
}

TEST_F(Controller, TheRouletteIsDueOnlyWhenAllowedAndAPlayerGainedTwiceInARow) {
    OpenQuiz(3, 2, /*roulette=*/true);
    ToAnswer();
    controller->SetScreen(5);
    p[0]->scoreSequence = 1;
    EXPECT_FALSE(GuiScreenMiniGame::RouletteDue());
    p[0]->scoreSequence = 2;
    EXPECT_TRUE(GuiScreenMiniGame::RouletteDue());
    controller->ButtonNext();
    Frames(3);
    EXPECT_EQ(screens->currentPopup, ScreenIndex::Roulette);
    EXPECT_EQ(GuiScreenMiniGame::screenIndex, 5);  // the roulette resumes play itself
    EXPECT_EQ(Plan()[0]->queue, 0);
    GameManager::config().hasRoulette = false;
    EXPECT_FALSE(GuiScreenMiniGame::RouletteDue());
}

TEST_F(Controller, ScoresAreAppliedOnceOnLeavingTheAnswer) {
    OpenQuiz(3, 3);
    ToAnswer();
    ASSERT_EQ(controller->scoreGroupList.size(), 3u);  // one group per solo player
    p[1]->scoreSequence = 4;
    p[2]->miniGameScore = 0;
    ScoreGroup(0)->Click();
    EXPECT_TRUE(ScoreGroup(0)->teamSelect->activeSelf());  // the selection mark follows
    controller->SetScreen(5);
    EXPECT_EQ(p[0]->score, 1);
    EXPECT_EQ(p[0]->miniGameScore, 1);
    EXPECT_EQ(p[0]->scoreSequence, 1);
    EXPECT_EQ(p[1]->score, 0);
    EXPECT_EQ(p[1]->scoreSequence, 0);  // unchanged value: the streak ends
    EXPECT_TRUE(controller->scoreGroupList.empty());

    // Leaving the standings and coming back scores nothing again.
    controller->SetScreen(4);
    controller->SetScreen(5);
    EXPECT_EQ(p[0]->score, 1);
}

TEST_F(Controller, AGameEndedOnTheAnswerScoresNothing) {
    OpenQuiz(3, 2);
    ToAnswer();
    ScoreGroup(0)->Click();
    controller->ButtonGameOver();  // 4 -> 6 through the flow's game over
    EXPECT_EQ(GuiScreenMiniGame::screenIndex, 6);
    EXPECT_EQ(p[0]->score, 0);
    EXPECT_EQ(controller->currentMiniGame(), nullptr);
    EXPECT_TRUE(Playing("26"));
}

TEST_F(Controller, AWrongAnswerInVersusCreditsTheAskingPlayerAndAnimatesIt) {
    OpenQuiz(3, 2);
    ToAnswer();
    // Versus: P2 answers P1's question; P1 scores when P2 is wrong.
    MatchQuestion* q = GameplayManager::GetQueueQuestion();
    TeamData versus;
    versus.questionPlayer = p[0];
    versus.answerPlayer = {p[1]};
    versus.answerCorrectPlayer = {p[1]};
    versus.answerWrongPlayer = {p[0]};
    q->team = {versus};
    controller->SetScoreManager(q->team);
    p[0]->miniGameScore = 2;
    p[1]->scoreSequence = 3;
    controller->SetScreen(5);
    EXPECT_EQ(p[0]->miniGameScore, 3);
    EXPECT_EQ(p[0]->score, 1);
    EXPECT_EQ(p[0]->miniGameOldScore, 2);  // remembered: the gain animates from 2
    EXPECT_EQ(p[1]->scoreSequence, 0);
}

TEST_F(Controller, PenaltiesTakeOneFromScoreOnlyWhenAnOpenPanelCloses) {
    OpenQuiz(3, 3);
    ASSERT_EQ(controller->punishGroupList.size(), 3u);
    p[0]->miniGameScore = 2;
    p[0]->scoreSequence = 2;
    controller->SetActivePunishManager(true);
    controller->punishGroupList[0]->Click();
    controller->punishGroupList[2]->Click();
    controller->SetActivePunishManager(false);
    EXPECT_EQ(p[0]->score, -1);  // may go below zero
    EXPECT_EQ(p[1]->score, 0);
    EXPECT_EQ(p[2]->score, -1);
    EXPECT_EQ(p[0]->miniGameScore, 2);
    EXPECT_EQ(p[0]->scoreSequence, 2);
    for (auto& group : controller->punishGroupList) EXPECT_FALSE(group->isOn);  // cleared at once

    // A panel that is already hidden takes nothing, whatever is marked.
    controller->punishGroupList[1]->Click();
    controller->SetActivePunishManager(false);
    EXPECT_EQ(p[1]->score, 0);
}

TEST_F(Controller, MusicOfPlay) {
    OpenQuiz(3, 2);
    EXPECT_TRUE(Playing("11"));  // tutorial
    StopAllSounds();
    controller->SetScreen(1);
    EXPECT_FALSE(Playing("11"));  // already playing after the tutorial: not restarted
    EXPECT_TRUE(Playing("30.9"));
    controller->SetScreen(2);
    EXPECT_TRUE(Playing("12"));
    controller->SetScreen(3);
    EXPECT_TRUE(Playing("14"));
    EXPECT_TRUE(Playing("13.1") || Playing("13.2") || Playing("13.3"));
    controller->SetScreen(4);
    controller->SetScreen(5);
    EXPECT_FALSE(Playing("14"));
    EXPECT_TRUE(Playing("20"));
    controller->SetScreen(1);
    EXPECT_FALSE(Playing("20"));
    EXPECT_TRUE(Playing("11"));
}

TEST_F(Controller, TheLanguageShowsItsFlagAndReachesTheMiniGame) {
    OpenQuiz();
    quiz->tutorialText = Widgets::Create("TutorialText", quiz->viewObject(), {400, 100})->AddComponent<Text>();
    quiz->tutorialLanguages = {{"en", "", "Listen"}, {"pt", "", "Ouve"}};
    GuiScreenMiniGame::SetLanguage("pt");
    EXPECT_EQ(controller->languageImage->texture, flagPt);
    EXPECT_EQ(quiz->tutorialText->text, "Ouve");
    GuiScreenMiniGame::SetLanguage("fr");  // no flag for it: nothing changes
    EXPECT_EQ(controller->languageImage->texture, flagPt);
}

TEST_F(Controller, ButtonsFollowTheSubScreens) {
    OpenQuiz();
    auto shown = [&](const Ref<Button>& b) { return b->viewObject()->activeSelf(); };
    struct Row {
        int index;
        bool endGame, config, language, next;
    };
    for (Row row :
         {Row{1, false, false, false, true}, Row{2, true, true, true, true}, Row{3, false, false, true, false},
          Row{4, true, true, true, true}, Row{5, true, true, true, true}}) {
        controller->SetScreen(row.index);
        SCOPED_TRACE(row.index);
        EXPECT_EQ(shown(controller->endGameButton), row.endGame);
        EXPECT_EQ(shown(controller->configButton), row.config);
        EXPECT_EQ(shown(controller->languageButton), row.language);
        EXPECT_EQ(shown(controller->nextButton), row.next);
    }
}

// ---- timer ----

TEST(TimerVolume, TheTickingTableOverATwentySecondTimer) {
    struct Row {
        float remaining, volume;
    };
    // Full at the start, quiet from 13 s left, louder from 6 s, full from 5 s, quiet at the end.
    for (Row row : {Row{20, 0}, Row{16.5f, -15}, Row{13, -30}, Row{9, -30}, Row{6, -30}, Row{5.5f, -15}, Row{5, 0},
                    Row{0.5f, 0}, Row{0, -30}}) {
        SCOPED_TRACE(row.remaining);
        EXPECT_NEAR(TimerBehaviour::TicVolume(row.remaining, 20, -30), row.volume, 1e-4);
    }
}

TEST_F(Controller, ATwentySecondTimerCountsTicksAndRingsAtTheEnd) {
    controller->SetTime(20);
    EXPECT_TRUE(timer->Active());
    EXPECT_TRUE(Fired(timer->anim, "Show"));
    EXPECT_EQ(timer->number->text, "20 SEC");
    EXPECT_TRUE(Playing("15.1"));
    EXPECT_NEAR(ClockVolume(), 0, 1e-3);
    Frames(100);  // 10 s
    EXPECT_EQ(timer->number->text, "10 SEC");
    EXPECT_NEAR(ClockVolume(), -30, 1e-3);
    EXPECT_NEAR(timer->progress, 0.5f, 0.01f);
    EXPECT_NEAR(timer->pointer->localRotation, -180, 4);
    EXPECT_FALSE(timer->activeAlarm);
    Frames(110);
    EXPECT_EQ(timer->number->text, "0 SEC");  // never below 0
    EXPECT_FLOAT_EQ(timer->progress, 1);
    EXPECT_TRUE(timer->activeAlarm);
    EXPECT_TRUE(Playing("15.0"));
    EXPECT_FALSE(GuiScreenMiniGame::timerRotine.IsRunning());
    EXPECT_TRUE(timer->Active());  // stays shown: the mini-game hides it

    // A restart rings again at its own end.
    controller->SetTime(1);
    EXPECT_FALSE(timer->activeAlarm);
    EXPECT_EQ(timer->number->text, "1 SEC");
    Frames(15);
    EXPECT_TRUE(timer->activeAlarm);

    controller->SetTimeActive(false);
    EXPECT_FALSE(timer->Active());
    EXPECT_FALSE(Playing("15.1"));
}

TEST_F(Controller, ANewTimerReplacesTheRunningOne) {
    RoutineHandle first = controller->SetTime(20);
    Frames(20);
    RoutineHandle second = controller->SetTime(5);
    EXPECT_FALSE(first.IsRunning());
    EXPECT_TRUE(second.IsRunning());
    EXPECT_EQ(timer->number->text, "5 SEC");
}

TEST_F(Controller, TheTimerRefusesANonPositiveMaximum) {
    timer->SetValor(1, 10, " SEC", true);
    for (float max : {0.0f, -5.0f}) {
        timer->SetValor(1, max, " SEC", true);
        EXPECT_EQ(timer->number->text, "9 SEC");
        EXPECT_NEAR(timer->progress, 0.1f, 1e-5);
    }
    EXPECT_EQ(TimerBehaviour::FormatWhole(1234.6f), "1,235");
}

}  // namespace
