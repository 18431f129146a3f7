/*
 * Plays the mystery box questions and checks the cycle of tips, when the box may be opened, and
 * what happens with missing pictures or surplus options. The fixture wires the widgets once, and
 * Ask queues questions and stops on the question screen. From there a skip either reveals the next
 * tip, puts the instruction back or, with no tip left, moves to the answer on screen 4. Tips
 * appear only after a shake, so tests run frames to let one through or leave the screen to cancel
 * it.
 */
#include "minigames/magic_box/gui_mini_game_mistery_box.h"

#include <gtest/gtest.h>

#include "minigame_fixture.h"

namespace {

using M = MiniGamesMode;

class MagicBox : public MiniGameTest {
protected:
    MagicBox() {
        box = AddMiniGame<GuiMiniGameMisteryBox>("MagicBox");
        ViewObject* o = box->viewObject();
        box->labelHolder = ViewObject::Create("Instruction", o);
        box->tipHolder = ViewObject::Create("Tip", o);
        box->tipText = Widgets::Create("TipText", box->tipHolder.Get(), {600, 100})->AddComponent<Text>();
        box->boxAnimator = KeepingAnimator(ViewObject::Create("Box", o));
        box->boxButton = MakeButton("BoxButton", o);
        box->questionImage = Widgets::Create("Picture", o, {300, 300})->AddComponent<Image>();
        box->questionButton = box->questionImage->viewObject()->AddComponent<Button>();
        for (int i = 0; i < 4; ++i) box->questionAnswers.push_back(Option(o, "Option"));
        // Called last, so the mini-game starts with every widget above already assigned.
        Begin();
    }
    // Queues two identical questions whose tips read "tip 1", "tip 2" and so on. Passing false for
    // pictureExists gives a path with no file behind it, so the load fails.
    void Ask(int tips, bool pictureExists = true) {
        std::string picture = pictureExists ? Picture("teddy") : "Assets/Resources/image/none.png";
        Play<MisteryBoxData>(M::MisteryBox_Solo, 2, [&](MisteryBoxData& q, int) {
            q.questionImage = picture;
            for (int i = 0; i < tips; ++i) q.tips.push_back(Text_("tip " + std::to_string(i + 1)));
            q.answer = {Text_("teddy"), Text_("ball"), Text_("kite"), Text_("drum")};
            q.correctAnswer = 0;
        });
        controller->SetScreen(2);
        controller->SetScreen(3);
    }
    bool BoxOpen() const { return box->boxAnimator->GetBool("Active"); }
    GuiMiniGameMisteryBox* box = nullptr;
};

TEST_F(MagicBox, TipsComeOneAPressAndTheInstructionReturnsBetweenThem) {
    Ask(2);
    EXPECT_TRUE(box->labelHolder->activeSelf());
    EXPECT_FALSE(box->tipHolder->activeSelf());
    // Each tip costs two skips: one shakes the box and shows the tip with a 10 second count, the
    // next restores the instruction and the 20 second count. Two tips therefore take four skips,
    // and the fifth goes to the answer.
    for (int tip = 1; tip <= 2; ++tip) {
        SCOPED_TRACE(tip);
        EXPECT_EQ(timer->number->text, "20 SEC");
        Skip();
        EXPECT_TRUE(Fired(box->boxAnimator, "Shake"));
        EXPECT_FALSE(SkipShown());
        Frames(6);  // the tip shows after the shake
        EXPECT_TRUE(box->tipHolder->activeSelf());
        EXPECT_FALSE(box->labelHolder->activeSelf());
        EXPECT_EQ(box->tipText->text, "tip " + std::to_string(tip));
        EXPECT_EQ(timer->number->text, "10 SEC");
        Skip();
        EXPECT_TRUE(box->labelHolder->activeSelf());
        EXPECT_FALSE(box->tipHolder->activeSelf());
    }
    Skip();  // no tip left: the answer, box open
    EXPECT_EQ(GuiScreenMiniGame::screenIndex, 4);
    EXPECT_TRUE(BoxOpen());
    EXPECT_TRUE(Fired(box->questionAnim, "Answer"));
    controller->SetScreen(5);
    EXPECT_FALSE(BoxOpen());  // leaving the answer closes the box
}

TEST_F(MagicBox, TheBoxOpensOnlyDuringTheQuestion) {
    Ask(1);
    box->boxButton->onClick.Invoke();
    EXPECT_TRUE(BoxOpen());
    box->questionButton->onClick.Invoke();
    EXPECT_FALSE(BoxOpen());
    box->boxButton->onClick.Invoke();
    EXPECT_TRUE(BoxOpen());
    // The box is still open here, so leaving the question has to close it as well as end the
    // spying that the buttons allow.
    controller->SetScreen(4);
    controller->SetScreen(5);
    box->boxButton->onClick.Invoke();
    box->questionButton->onClick.Invoke();
    EXPECT_FALSE(BoxOpen());
    // The flag is static, shared by all instances, so it must not stay set once the question is
    // over.
    EXPECT_FALSE(GuiMiniGameMisteryBox::canSpy);
}

TEST_F(MagicBox, ATipDueAfterTheQuestionWasLeftNeverShows) {
    Ask(1);
    Skip();
    // No frame has run since the skip, so the tip is still pending. The ten frames after this
    // exceed the six that bring a tip up in the test above; neither the tip nor its timer may
    // start on the answer screen.
    controller->SetScreen(4);  // within the shake
    Frames(10);
    EXPECT_FALSE(box->tipHolder->activeSelf());
    EXPECT_EQ(box->tipCount, 0);
    EXPECT_FALSE(timer->Active());
}

TEST_F(MagicBox, APictureThatDidNotLoadIsHidden) {
    Ask(0, /*pictureExists=*/false);
    EXPECT_FALSE(box->questionImage->viewObject()->activeSelf());
    Skip();  // no tips: straight to the answer
    EXPECT_EQ(GuiScreenMiniGame::screenIndex, 4);
}

TEST_F(MagicBox, FiveOptionsForFourWidgetsReadOnlyFour) {
    std::string picture = Picture("teddy");
    Play<MisteryBoxData>(M::MisteryBox_Solo, 1, [&](MisteryBoxData& q, int) {
        q.questionImage = picture;
        // The fifth option has no widget to go to, so filling must stop at the number of widgets.
        q.answer = {Text_("teddy"), Text_("ball"), Text_("kite"), Text_("drum"), Text_("bell")};
        q.correctAnswer = 0;
    });
    controller->SetScreen(2);
    controller->SetScreen(3);
    for (auto& a : box->questionAnswers) {
        EXPECT_TRUE(a.Root()->activeSelf());
        // Comparing the flag with the text holds whichever widget received the right answer, so
        // the check does not depend on the order of the options.
        EXPECT_EQ(a.isTrue, a.text->text == "teddy");
    }
}

}  // namespace
