/*
 * These tests cover how a quiz question picks one of three layouts, fills its options after a
 * shuffle, and reveals the answer. Ask() plays two records up to screen 3, and Layout() then gives
 * the layout the game chose, where the tests read the widgets. A test that needs a different
 * second question edits the current record after screen 1 has made it current and before screen 2
 * goes on. The last test stops at screen 2 to watch pictures being decoded ahead.
 */
#include "minigames/quiz/gui_mini_game_quiz.h"

#include <gtest/gtest.h>

#include "minigame_fixture.h"

namespace {

using M = MiniGamesMode;

class Quiz : public MiniGameTest {
protected:
    // All three layouts get the full set of widgets, so whichever the game picks can be filled and
    // the others can be checked for staying hidden.
    Quiz() {
        quiz = AddMiniGame<GuiMiniGameQuiz>("Quiz");
        quiz->screenModels.resize(3);
        for (auto& layout : quiz->screenModels) {
            layout.labelScreen = ViewObject::Create("Label", quiz->viewObject());
            layout.questionScreen = ViewObject::Create("Options", quiz->viewObject());
            layout.label = Widgets::Create("Text", layout.labelScreen.Get(), {800, 200})->AddComponent<Text>();
            layout.questionImage =
                Widgets::Create("Picture", layout.labelScreen.Get(), {400, 400})->AddComponent<Image>();
            for (int i = 0; i < 4; ++i) layout.answers.push_back(Option(layout.questionScreen.Get(), "Option"));
        }
        Begin();
    }
    // make runs last on both records, so a test can override any default. The correct option is
    // "apple" at index 0, before the shuffle.
    void Ask(std::function<void(QuizData&)> make) {
        Play<QuizData>(M::Quiz_Solo, 2, [&](QuizData& q, int) {
            q.questionLabel = "Which one is red?";
            q.answer = {Text_("apple"), Text_("leaf"), Text_("sky"), Text_("snow")};
            q.correctAnswer = 0;
            make(q);
        });
        controller->SetScreen(2);
        controller->SetScreen(3);
    }
    // Usable only once a question has chosen its layout; at() throws on an index outside the
    // three.
    GuiQuizScreen& Layout() { return quiz->screenModels.at(static_cast<size_t>(quiz->currentScreen)); }
    GuiMiniGameQuiz* quiz = nullptr;
};

TEST(QuizLayout, TheQuestionPictureDecidesFirstThenAnyOptionPicture) {
    auto option = [](const char* image) { return MultiData{"x", image, "", ""}; };
    struct Row {
        const char* questionImage;
        std::vector<MultiData> options;
        int layout;
    };
    // The first row has pictures on both sides and still gives 1, so the question's picture wins.
    // No picture at all gives 2, and one option picture among three is enough for 0. No such files
    // are created: the names alone decide.
    for (const Row& row : {Row{"q.png", {option("a.png"), option("b.png")}, 1}, Row{"", {option(""), option("")}, 2},
                           Row{"", {option(""), option("b.png"), option("")}, 0}}) {
        QuizData data;
        data.questionImage = row.questionImage;
        data.answer = row.options;
        EXPECT_EQ(GuiMiniGameQuiz::LayoutOf(data), row.layout) << row.questionImage;
    }
}

TEST_F(Quiz, TheCorrectOptionIsFoundByContentAfterTheShuffle) {
    Ask([](QuizData&) {});
    EXPECT_EQ(quiz->currentScreen, 2);
    EXPECT_TRUE(Layout().labelScreen->activeSelf());
    EXPECT_FALSE(quiz->screenModels[0].labelScreen->activeSelf());
    EXPECT_EQ(Layout().label->text, "Which one is red?");
    int correct = 0;
    for (auto& option : Layout().answers) {
        EXPECT_EQ(option.anim->GetInteger("State"), 0);
        // The shuffle hides the original index, so the text identifies the right option: "Correct"
        // must be set on "apple" and on nothing else.
        EXPECT_EQ(option.anim->GetBool("Correct"), option.text->text == "apple");
        // The correct option's canvas is sorted one above the others.
        EXPECT_EQ(option.canvas->sortingOrder, option.isTrue ? 1 : 0);
        correct += option.isTrue;
    }
    EXPECT_EQ(correct, 1);
    EXPECT_TRUE(SkipShown());
    EXPECT_TRUE(timer->Active());
    EXPECT_EQ(timer->number->text, "20 SEC");
}

TEST_F(Quiz, SpareWidgetsHideAndExtraOptionsAreNotRead) {
    Ask([](QuizData& q) { q.answer.resize(3); });
    int shown = 0;
    for (auto& option : Layout().answers) {
        if (option.Root()->activeSelf())
            ++shown;
        else
            EXPECT_FALSE(option.isTrue);
    }
    EXPECT_EQ(shown, 3);

    // Next question: five options for four widgets, and the previous spare widget's mark is gone.
    Layout().answers[3].isTrue = true;
    controller->SetScreen(4);
    controller->SetScreen(5);
    controller->SetScreen(1);  // the plan moves on
    // The record is changed in place after it became current and before its options are put on the
    // widgets; later on the widgets would keep the old four.
    Current<QuizData>()->answer = {Text_("apple"), Text_("leaf"), Text_("sky"), Text_("snow"), Text_("sun")};
    controller->SetScreen(2);
    controller->SetScreen(3);
    int marked = 0;
    for (auto& option : Layout().answers) {
        EXPECT_TRUE(option.Root()->activeSelf());
        marked += option.isTrue;
    }
    // At most one rather than exactly one: with five options for four widgets, "apple" may be the
    // one without a widget. The mark set by hand above would raise the count to 2 if it survived
    // beside a real one.
    EXPECT_LE(marked, 1);
}

TEST_F(Quiz, SkipRevealsTheAnswerAtOnceAndTheTimeRunningOutDoesNot) {
    Ask([](QuizData&) {});
    // The timer stood at 20 s, so it has been at zero for about 5 s and the question still waits
    // for the skip button.
    Frames(250);  // 25 s: the timer ran out
    EXPECT_EQ(GuiScreenMiniGame::screenIndex, 3);
    EXPECT_FALSE(Fired(quiz->questionAnim, "Answer"));
    EXPECT_TRUE(SkipShown());
    Skip();
    EXPECT_EQ(GuiScreenMiniGame::screenIndex, 4);
    EXPECT_FALSE(SkipShown());
    EXPECT_FALSE(timer->Active());
    EXPECT_TRUE(Fired(quiz->questionAnim, "Answer"));
    for (auto& option : Layout().answers) EXPECT_EQ(option.anim->GetInteger("State"), 1);
}

TEST_F(Quiz, AQuestionPictureThatDoesNotLoadLeavesItsViewHidden) {
    std::string red = Picture("red");
    Ask([&](QuizData& q) { q.questionImage = red; });
    EXPECT_EQ(quiz->currentScreen, 1);
    EXPECT_TRUE(Layout().questionImage->viewObject()->activeSelf());
    EXPECT_NE(Layout().questionImage->texture, nullptr);

    controller->SetScreen(4);
    controller->SetScreen(5);
    controller->SetScreen(1);
    // The first question showed a real picture in this same view, so the check below also proves
    // that the view is switched off again and does not keep the old picture.
    GameplayManager::GetQueueQuestion()->As<QuizData>()->questionImage = "Assets/Resources/image/missing.png";
    controller->SetScreen(2);
    controller->SetScreen(3);
    EXPECT_EQ(quiz->currentScreen, 1);  // chosen by the name
    EXPECT_FALSE(Layout().questionImage->viewObject()->activeSelf());
}

// While the waiting shows, the next question's pictures are decoded one a frame, so that neither
// the question's first frame nor the waiting's decodes them all.
TEST_F(Quiz, TheNextQuestionsPicturesAreDecodedWhileTheWaitingShows) {
    const std::string red = Picture("red"), apple = Picture("apple"), leaf = Picture("leaf");
    Play<QuizData>(M::Quiz_Solo, 1, [&](QuizData& q, int) {
        q.questionLabel = "Which one is red?";
        q.questionImage = red;
        q.answer = {MultiData{"apple", apple, "", ""}, MultiData{"leaf", leaf, "", ""}};
    });
    std::vector<std::shared_ptr<Texture2D>> pictures;
    for (const std::string& path : {red, apple, leaf}) {
        // The count below can rise only if the game decodes these very textures, so the path is
        // resolved before loading. Loading alone must leave the pixels undecoded, or the first
        // frame would count 3.
        pictures.push_back(Texture2D::Load(GameManager::GetInternalAssetPath(path, false)));
        ASSERT_NE(pictures.back(), nullptr);
    }
    auto decoded = [&] {
        int n = 0;
        for (auto& p : pictures) n += p->holdsPixels();
        return n;
    };
    controller->SetScreen(2);
    for (int frame = 1; frame <= 4; ++frame) {
        Frames(1);
        // Expected counts are 1, 2, 3 and again 3: one picture a frame, and the fourth frame finds
        // nothing left to decode.
        EXPECT_EQ(decoded(), std::min(frame, 3)) << "after frame " << frame;
    }
}

}  // namespace
