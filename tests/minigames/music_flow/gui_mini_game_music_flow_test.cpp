/*
 * These tests play music questions whose pieces are cut up and put on shuffled buttons, and check
 * which clip sits where, what may sound at the same time and when the sound must stop. Ask()
 * writes recordings of known length and brings the game to screen 3, so a clip's length tells
 * which question and piece it came from. Settle() comes before checks that need loaded clips, and
 * Skip() first uncovers the pieces, then the answer. The order in which the questions are played
 * is not assumed: tests ask QuestionIndex() for it.
 */
#include "minigames/music_flow/gui_mini_game_music_flow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "minigame_fixture.h"
#include "platform/audio/audio_clip.h"

namespace {

using M = MiniGamesMode;

// Pieces are told apart by their length: piece i of question q lasts (10 q + i + 1) / 100 s.
float PieceSeconds(int question, int piece) { return static_cast<float>(10 * question + piece + 1) / 100.0f; }

class MusicFlow : public MiniGameTest {
protected:
    // Slots and buttons are built in pairs of equal number, but a game links them through
    // answerSequence, not by that number.
    MusicFlow() {
        flow = AddMiniGame<GuiMiniGameMusicFlow>("MusicFlow");
        ViewObject* o = flow->viewObject();
        flow->answerHolder = ViewObject::Create("Pieces", o);
        flow->questionAudio = o->AddComponent<AudioSource>();
        for (int i = 0; i < 4; ++i) {
            GuiMusicFlowQuestion slot;
            slot.content = ViewObject::Create("Slot", o);
            slot.icon = Widgets::Create("Icon", slot.content.Get(), {80, 80})->AddComponent<Image>();
            slot.label = Widgets::Create("Label", slot.content.Get(), {200, 60})->AddComponent<Text>();
            flow->questions.push_back(slot);
            GuiMusicFlowAnswer button;
            button.playButton = MakeButton("Piece", flow->answerHolder.Get());
            button.background = button.playButton->viewObject()->GetComponent<Image>();
            button.questionIcon =
                Widgets::Create("Symbol", button.playButton->viewObject(), {60, 60})->AddComponent<Image>();
            // Each button gets its own texture, with red at 0, 0.2, 0.4 and 0.6, so the texture
            // found in a slot's icon leads back to one button.
            button.questionIcon->texture = Texture2D::Solid(2, 2, Color{0.2f * static_cast<float>(i), 0, 0, 1});
            button.audio = button.playButton->viewObject()->AddComponent<AudioSource>();
            button.playingColor = Color{0, 1, 0, 1};
            flow->answers.push_back(button);
        }
        Begin();
    }
    // A game of `count` questions; question q's pieces have the lengths above, with `pieces` of
    // them (a record holds at least four) and, when `silent`, no sound for any piece.
    void Ask(
        int count = 2, int pieces = 4, std::function<bool(int)> silent = [](int) { return false; }) {
        // Planning keeps a theme for its age-group records: the theme has a Quiz question too.
        auto quiz = std::make_shared<QuizData>();
        quiz->type = AgeMode::Blue;
        GameData::AddData(GameManager::data(), quiz, "A");
        Play<MusicFlowData>(M::MusicFlow_Solo, count, [&](MusicFlowData& q, int index) {
            q.questionLabel = "Song " + std::to_string(index);
            // 16000 frames at 8000 a second make the whole music 2 s long, far longer than any
            // piece, so the two cannot be mistaken for each other.
            q.questionSound = Voice("song" + std::to_string(index), 16000);
            for (int i = 0; i < pieces; ++i) {
                std::string name = "song" + std::to_string(index) + "_" + std::to_string(i);
                // For question 1, piece 2, PieceSeconds gives 13 / 100 = 0.13 s, which is 1040
                // frames. Rounding keeps a float just below a whole number from losing a frame.
                int frames = static_cast<int>(std::lround(PieceSeconds(index, i) * 8000));
                q.answer.push_back(
                    MultiData{"piece " + std::to_string(i), "", silent(index) ? "" : Voice(name, frames), ""});
            }
        });
        controller->SetScreen(2);
        controller->SetScreen(3);
    }
    // "Song " is five characters, so "Song 1" leaves "1". This works only with labels written by
    // Ask().
    int QuestionIndex() { return std::stoi(Current<MusicFlowData>()->questionLabel.substr(5)); }
    // Gives -1 when there is no source or no clip; real lengths are above zero, so the two cannot
    // be confused.
    float Length(const Ref<AudioSource>& source) { return source && source->clip() ? source->clip()->length() : -1; }
    // Walks the whole round, through the answer and the standings, to screen 1 where the plan
    // moves on, and then up to the next question's screen 3.
    void NextQuestion() {
        controller->SetScreen(4);
        controller->SetScreen(5);
        controller->SetScreen(1);
        controller->SetScreen(2);
        controller->SetScreen(3);
    }
    GuiMiniGameMusicFlow* flow = nullptr;
};

TEST_F(MusicFlow, TheSlotsShowTheSymbolsInMusicOrderWhateverTheButtonOrder) {
    Ask(2, 5);  // a fifth piece is not played
    Settle();
    int q = QuestionIndex();
    // Sorting a copy shows that each of the four buttons is used exactly once, without fixing the
    // shuffled order. A fifth piece taken in would add an entry or a number above 3.
    std::vector<int> sorted = flow->answerSequence;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3}));
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // answerSequence[i] is the button that holds piece i: with {2, 0, 3, 1}, piece 0 is on
        // button 2, so slot 0 must show button 2's symbol.
        GuiMusicFlowAnswer& holder = flow->answers[static_cast<size_t>(flow->answerSequence[static_cast<size_t>(i)])];
        // Pieces differ by at least 0.01 s, so a tolerance of 0.0001 s still singles out one piece
        // of one question.
        EXPECT_NEAR(Length(holder.audio), PieceSeconds(q, i), 1e-4);  // the button holds piece i
        EXPECT_EQ(flow->questions[static_cast<size_t>(i)].icon->texture, holder.questionIcon->texture);
        EXPECT_EQ(flow->questions[static_cast<size_t>(i)].label->text, "piece " + std::to_string(i));
        EXPECT_FALSE(flow->questions[static_cast<size_t>(i)].content->activeSelf());
        EXPECT_EQ(holder.state(), 0);
    }
    EXPECT_NEAR(Length(flow->questionAudio), 2.0f, 1e-4);
}

TEST_F(MusicFlow, TheFirstSkipShowsThePiecesTheSecondTheAnswerAndNoTimerEverShows) {
    Ask();
    Settle();
    EXPECT_FALSE(flow->answerHolder->activeSelf());
    EXPECT_FALSE(timer->Active());
    Skip();
    EXPECT_TRUE(flow->answerHolder->activeSelf());
    EXPECT_EQ(GuiScreenMiniGame::screenIndex, 3);
    EXPECT_TRUE(SkipShown());
    Skip();
    EXPECT_EQ(GuiScreenMiniGame::screenIndex, 4);
    EXPECT_FALSE(SkipShown());
    EXPECT_FALSE(timer->Active());
    // The trigger must stay unfired here, since uncovering the slots is what gives the answer.
    EXPECT_FALSE(Fired(flow->questionAnim, "Answer"));  // the revealed slots are the answer
    for (auto& slot : flow->questions) EXPECT_TRUE(slot.content->activeSelf());
    for (auto& button : flow->answers) EXPECT_EQ(button.state(), 1);
    EXPECT_EQ(controller->scoreGroupList.size(), 2u);  // each solo player scores on their own
}

TEST_F(MusicFlow, OneSoundAtATime) {
    Ask();
    Settle();
    Skip();
    // -1 stands for the whole music and 0 to 3 for a button. lastPlaySound keeps the same numbers,
    // with -2 once a piece has ended.
    flow->ButtonPlayMusic(-1);
    EXPECT_TRUE(flow->questionAudio->isPlaying());
    flow->ButtonPlayMusic(0);  // ignored while the music plays
    EXPECT_FALSE(flow->answers[0].audio->isPlaying());
    EXPECT_EQ(flow->lastPlaySound, -1);
    // Without this stop the 2 s music would still be playing and the press on button 2 would be
    // ignored as well.
    flow->questionAudio->Stop();

    flow->ButtonPlayMusic(2);
    EXPECT_TRUE(flow->answers[2].audio->isPlaying());
    EXPECT_EQ(flow->answers[2].state(), 2);
    EXPECT_EQ(flow->answers[2].background->color, flow->answers[2].playingColor);
    flow->ButtonPlayMusic(-1);  // ignored while a piece plays
    flow->ButtonPlayMusic(1);
    EXPECT_FALSE(flow->questionAudio->isPlaying());
    EXPECT_FALSE(flow->answers[1].audio->isPlaying());
    EXPECT_EQ(flow->lastPlaySound, 2);
    // Six frames are 0.6 s, and the longest piece, the last of question 1, lasts 0.14 s, so this
    // holds for either question and any shuffle.
    Frames(6);  // the piece's length has passed
    EXPECT_EQ(flow->answers[2].state(), 0);
    EXPECT_EQ(flow->lastPlaySound, -2);
}

// The whole music plays on over the answer, and stops once the question is over by any way.
TEST_F(MusicFlow, TheWholeMusicStopsOnLeavingTheAnswerAndWhenTheScreenCloses) {
    struct Way {
        const char* name;
        std::function<void(GuiScreenMiniGame*)> leave;
    };
    for (const Way& way : {
             Way{"answer to standings", [](GuiScreenMiniGame* c) { c->SetScreen(5); }},
             Way{"game ended during the answer", [](GuiScreenMiniGame* c) { c->ButtonGameOver(); }},
             Way{"playing screen closed", [](GuiScreenMiniGame* c) { c->SetActive(false); }},
         }) {
        SCOPED_TRACE(way.name);
        // Ask() adds its records to theme "A" on every pass, so the data is emptied first to keep
        // the game at one music question.
        GameManager::SetData(GameData());
        Ask(1);
        Settle();
        Skip();
        flow->ButtonPlayMusic(-1);
        Skip();
        ASSERT_EQ(GuiScreenMiniGame::screenIndex, 4);
        EXPECT_TRUE(flow->questionAudio->isPlaying());
        // No frames are run after the music starts, so it has not played out by itself: leaving
        // has to be what stops it.
        way.leave(controller);
        EXPECT_FALSE(flow->questionAudio->isPlaying());
        // Closes the screen so that the next pass opens it afresh; after the last way it is
        // already closed.
        controller->SetActive(false);
    }
}

TEST_F(MusicFlow, AGameEndedDuringTheQuestionStopsThePieceAndTakesTheSkipButton) {
    Ask(1);
    Settle();
    Skip();
    flow->ButtonPlayMusic(3);
    ASSERT_TRUE(flow->answers[3].audio->isPlaying());
    controller->ButtonGameOver();
    EXPECT_EQ(GuiScreenMiniGame::screenIndex, 6);
    EXPECT_FALSE(flow->answers[3].audio->isPlaying());
    EXPECT_FALSE(SkipShown());
}

// A piece with no sound must not keep the last question's clip, nor get a clip of it late.
TEST_F(MusicFlow, EveryClipIsClearedBeforeTheNextQuestionLoads) {
    Ask(2, 4, [](int index) { return index == 1; });  // question 1's pieces have no sound
    // The first pass continues the game asked for above; the second asks for a new one and moves
    // on without Settle(), while the first question's clips may still be loading.
    for (bool settled : {true, false}) {
        SCOPED_TRACE(settled ? "loaded before moving on" : "still loading when moving on");
        GameManager::SetData(GameData());
        if (!settled) Ask(2, 4, [](int index) { return index == 1; });
        if (settled) Settle();
        int first = QuestionIndex();
        NextQuestion();
        Settle();
        int second = QuestionIndex();
        ASSERT_NE(first, second);
        for (auto& button : flow->answers) {
            // Either question can come second. If it is the silent one, any clip left on a button
            // belongs to the question before; otherwise each button must have received one.
            if (second == 1)
                EXPECT_FALSE(button.audio->clip());
            else
                EXPECT_NE(Length(button.audio), -1);
        }
        EXPECT_NEAR(Length(flow->questionAudio), 2.0f, 1e-4);
        // Runs only when question 0 came second: its pieces last 0.01 to 0.04 s, and a late clip
        // of another question would not fit. The whole music is 2 s in both questions, since only
        // pieces are silenced.
        for (int i = 0; i < 4 && second == 0; ++i)
            EXPECT_NEAR(Length(flow->answers[static_cast<size_t>(flow->answerSequence[static_cast<size_t>(i)])].audio),
                        PieceSeconds(0, i), 1e-4);
        controller->SetActive(false);
    }
}

}  // namespace
