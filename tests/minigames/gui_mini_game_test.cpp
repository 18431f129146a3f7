/*
 * Runs mini-games through the shared screen controller and checks what happens when screens change
 * at awkward moments, when the language changes and when voices load late. The fixture builds one
 * quiz by hand with three screen models; a test queues questions, steps the controller through
 * screen 2 (waiting), 3 (question), 4 (answer) and 5 (leaving), then reads back texts and fired
 * animator triggers. Delayed work advances only through the frame helpers, so the frames run
 * between two calls decide which steps have already happened.
 */
#include "minigames/gui_mini_game.h"

#include <gtest/gtest.h>

#include "minigame_fixture.h"
#include "minigames/quiz/gui_mini_game_quiz.h"

namespace {

using M = MiniGamesMode;

class MiniGameBase : public MiniGameTest {
protected:
    MiniGameBase() {
        quiz = AddMiniGame<GuiMiniGameQuiz>("Quiz");
        // All three models must exist before the loop wires them, because the loop takes
        // references into this vector. The tests read model 2, the one these four-option text
        // questions land in.
        quiz->screenModels.resize(3);
        for (auto& layout : quiz->screenModels) {
            layout.labelScreen = ViewObject::Create("Label", quiz->viewObject());
            layout.questionScreen = ViewObject::Create("Options", quiz->viewObject());
            layout.label = Widgets::Create("Text", layout.labelScreen.Get(), {800, 200})->AddComponent<Text>();
            layout.labelSoundButton = VoiceButton(layout.labelScreen.Get());
            for (int i = 0; i < 4; ++i) layout.answers.push_back(Option(layout.questionScreen.Get(), "Option"));
        }
    }
    void PlayQuiz(int count = 2) {
        // The callback gets the question's index, so the first one reads "Question 0". The default
        // count of 2 leaves a second question for tests that play on past the first.
        Play<QuizData>(M::Quiz_Solo, count, [&](QuizData& q, int i) {
            q.questionLabel = "Question " + std::to_string(i);
            q.answer = {Text_("a"), Text_("b"), Text_("c"), Text_("d")};
            q.correctAnswer = 0;
        });
    }
    GuiMiniGameQuiz* quiz = nullptr;
};

TEST_F(MiniGameBase, WithoutTransitionTimeLeavingAndEnteringHappenInOneCall) {
    PlayQuiz();
    controller->SetScreen(2);
    EXPECT_TRUE(Fired(quiz->waitingAnim, "Show"));
    // No frames run between this call and the checks, so hiding the waiting panel, showing the
    // question and filling its label must all be done before SetScreen returns.
    controller->SetScreen(3);
    EXPECT_TRUE(Fired(quiz->waitingAnim, "Hide"));
    EXPECT_TRUE(Fired(quiz->questionAnim, "Show"));
    EXPECT_EQ(quiz->miniGameScreen, 3);
    EXPECT_EQ(quiz->screenModels[2].label->text, "Question 0");
}

TEST_F(MiniGameBase, AnAnswerAskedForBeforeTheQuestionWasFilledRevealsNothing) {
    // With this delay, six frames are enough for a transition to finish and two are not, which is
    // what lets screen 4 arrive while the fill is still pending.
    quiz->transitionTime = 0.5f;
    PlayQuiz();
    controller->SetScreen(2);
    Frames(6);
    controller->SetScreen(3);  // waits its transition
    Frames(2);
    controller->SetScreen(4);  // before the question was filled
    EXPECT_FALSE(SkipShown());
    EXPECT_FALSE(timer->Active());
    EXPECT_FALSE(Fired(quiz->questionAnim, "Hide"));  // the panel stays for the answer
    // Runs well past the pending transition, so a fill that was not cancelled would show up in the
    // label below.
    Frames(10);
    EXPECT_EQ(quiz->screenModels[2].label->text, "");  // never filled
    EXPECT_FALSE(Fired(quiz->questionAnim, "Answer"));
    for (auto& option : quiz->screenModels[2].answers) EXPECT_NE(option.anim->GetInteger("State"), 1);

    // The next question shows and reveals as usual.
    controller->SetScreen(5);
    // Screen 1 moves on to the second queued question, whose transitions are given their full six
    // frames this time.
    controller->SetScreen(1);
    controller->SetScreen(2);
    controller->SetScreen(3);
    Frames(6);
    controller->SetScreen(4);
    Frames(6);
    EXPECT_TRUE(Fired(quiz->questionAnim, "Answer"));
}

TEST_F(MiniGameBase, TheTutorialVoiceFollowsTheLanguageAndIsNotRestartedWhilePlaying) {
    // The clips are long enough for a voice to be still playing after the few frames below.
    auto en = AudioClip::Create("en", 1, kOutputRate, std::vector<float>(48000, 0.1f));
    auto pt = AudioClip::Create("pt", 1, kOutputRate, std::vector<float>(48000, 0.1f));
    SoundController::GetSound("tutorial.en")->SetClip(en);
    SoundController::GetSound("tutorial.pt")->SetClip(pt);
    auto* other = AddMiniGame<GuiMiniGame>("Other");
    other->tutorialSoundButton = VoiceButton(other->viewObject());
    other->tutorialText = Widgets::Create("Text", other->viewObject(), {800, 200})->AddComponent<Text>();
    // Each entry holds a language, the name of a sound and the text to show; the names match the
    // sounds given clips above.
    other->tutorialLanguages = {{"en", "tutorial.en", "Look and listen"}, {"pt", "tutorial.pt", "Olha e ouve"}};
    Begin();
    EXPECT_EQ(other->tutorialText->text, "Look and listen");

    LanguageSoundButton* button = other->tutorialSoundButton.Get();
    button->button->onClick.Invoke();
    EXPECT_EQ(other->audioChannel->clip(), en);
    Frames(2);
    // A restart would put the position back to zero, below this value, so comparing against it
    // tells a restart from a continued voice.
    float at = other->audioChannel->time();
    button->button->onClick.Invoke();  // playing: not restarted
    EXPECT_GE(other->audioChannel->time(), at);
    EXPECT_TRUE(other->audioChannel->isPlaying());

    // This is static state that outlives the fixture, hence the reset to 0 at the end of the test.
    LanguageManager::selectLanguage = 1;
    other->SetLanguage("pt");                        // as the playing screen tells the mini-game in use
    EXPECT_FALSE(other->audioChannel->isPlaying());  // a language change stops the voice
    EXPECT_EQ(other->tutorialText->text, "Olha e ouve");
    button->button->onClick.Invoke();
    EXPECT_EQ(other->audioChannel->clip(), pt);
    LanguageManager::selectLanguage = 0;
}

TEST_F(MiniGameBase, VoicesArrivingForAReplacedQuestionAreDropped) {
    // The two lengths differ so that the sample count alone tells which voice ended up on the
    // button.
    std::string first = Voice("first", 800), second = Voice("second", 1600);
    PlayQuiz();
    auto record = Current<QuizData>();
    record->questionSound_en = first;
    for (int i : {2, 3}) controller->SetScreen(i);  // the first voice is on its way
    record->questionSound_en = second;
    quiz->SetQuestion();  // the question panel filled again before it arrived
    Settle();
    auto clip = quiz->screenModels[2].labelSoundButton->GetClip("en");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), 1600);
}

}  // namespace
