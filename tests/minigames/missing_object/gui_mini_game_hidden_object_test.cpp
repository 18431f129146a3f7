/*
 * These tests drive a question through its stages: the scene with the object, a darkening during
 * which the object goes, the scene without it, the options and the answer. The fixture builds the
 * widgets, Ask() plays records up to screen 3, and from there Skip() and Frames() move the stages
 * on. The checks read animator triggers, the shared timer and the static screenIndex, so the order
 * of calls within a test matters.
 */
#include "minigames/missing_object/gui_mini_game_hidden_object.h"

#include <gtest/gtest.h>

#include "minigame_fixture.h"

namespace {

using M = MiniGamesMode;

class MissingObject : public MiniGameTest {
protected:
    MissingObject() {
        game = AddMiniGame<GuiMiniGameHiddenObject>("MissingObject");
        game->blackoutAnim = KeepingAnimator(ViewObject::Create("Blackout", game->viewObject()));
        game->questionBackground = Widgets::Create("Scene", game->viewObject(), {800, 600})->AddComponent<Image>();
        game->questionObject = Widgets::Create("Object", game->viewObject(), {200, 200})->AddComponent<Image>();
        for (int i = 0; i < 4; ++i) game->answers.push_back(Option(game->viewObject(), "Option", true));
        Begin();
    }
    // Both records hold the same content, so it does not matter which one is played first. With
    // objectExists false the object path names a picture the test never creates, while the scene
    // picture is still made.
    void Ask(bool objectExists = true) {
        std::string scene = Picture("kitchen"),
                    object = objectExists ? Picture("cup") : "Assets/Resources/image/gone.png";
        Play<HiddenObjectData>(M::HiddenObject_Solo, 2, [&](HiddenObjectData& q, int) {
            q.questionBackground = scene;
            q.questionObject = object;
            q.answer = {Text_("cup"), Text_("spoon"), Text_("plate"), Text_("pan")};
            q.correctAnswer = 0;
        });
        controller->SetScreen(2);
        controller->SetScreen(3);
    }
    // One locked button is enough for false, so a true result covers all four options.
    bool VoicesPressable() {
        for (auto& a : game->answers)
            if (!a.soundButton->viewObject()->GetComponent<Button>()->interactable) return false;
        return true;
    }
    GuiMiniGameHiddenObject* game = nullptr;
};

TEST_F(MissingObject, TheStagesMoveOnWithTheSkipButton) {
    Ask();
    EXPECT_TRUE(game->questionObject->viewObject()->activeSelf());
    EXPECT_TRUE(game->questionBackground->viewObject()->activeSelf());
    EXPECT_FALSE(VoicesPressable());
    EXPECT_EQ(timer->number->text, "10 SEC");
    // A frame is a tenth of a second: 150 frames are 15 s, well past the 10 s shown.
    Frames(150);  // the object timer runs out: nothing happens
    EXPECT_TRUE(game->questionObject->viewObject()->activeSelf());

    Skip();  // to the darkening: no skip button and no timer during it
    EXPECT_TRUE(Fired(game->blackoutAnim, "Show"));
    EXPECT_FALSE(SkipShown());
    EXPECT_FALSE(timer->Active());
    // 2.1 s cover the darkening up to the point where the object is off and the light returns; the
    // 1.1 s further down cover the rest.
    Frames(21);
    EXPECT_FALSE(game->questionObject->viewObject()->activeSelf());
    EXPECT_TRUE(Fired(game->blackoutAnim, "Hide"));
    EXPECT_FALSE(SkipShown());
    Frames(11);
    EXPECT_TRUE(Fired(game->questionAnim, "HiddenObject"));
    EXPECT_TRUE(SkipShown());
    EXPECT_TRUE(timer->Active());

    Skip();  // the options
    EXPECT_TRUE(Fired(game->questionAnim, "ShowAnswer"));
    EXPECT_TRUE(VoicesPressable());
    EXPECT_EQ(timer->number->text, "20 SEC");
    Skip();  // the answer
    EXPECT_EQ(GuiScreenMiniGame::screenIndex, 4);
    EXPECT_FALSE(timer->Active());
    // Flag and text are tested together because the options may land on any widget: a mark on a
    // wrong text leaves the count at 0.
    int correct = 0;
    for (auto& a : game->answers) {
        EXPECT_EQ(a.anim->GetInteger("State"), 1);
        EXPECT_FALSE(a.soundButton->viewObject()->activeSelf());  // no voice once the answer shows
        correct += a.isTrue && a.text->text == "cup";
    }
    EXPECT_EQ(correct, 1);
}

TEST_F(MissingObject, LeavingDuringTheDarkeningEndsTheStagesAndScoresOnce) {
    Ask();
    Skip();
    controller->SetScreen(4);  // the teacher moved on in the middle of the darkening
    controller->scoreGroupList.at(0)->Click();
    controller->SetScreen(5);
    EXPECT_EQ(players[0]->score, 1);
    // The test above needs 21 + 11 = 32 frames for the whole darkening. After 40, a stage left
    // running would have fired its trigger and brought the skip button back, and a second scoring
    // would show as 2.
    Frames(40);  // past the darkening
    EXPECT_FALSE(Fired(game->questionAnim, "HiddenObject"));
    EXPECT_FALSE(SkipShown());
    EXPECT_EQ(GuiScreenMiniGame::screenIndex, 5);
    EXPECT_EQ(players[0]->score, 1);
}

TEST_F(MissingObject, AnObjectPictureThatDidNotLoadIsNeverShown) {
    Ask(/*objectExists=*/false);
    EXPECT_FALSE(game->objectLoaded);
    EXPECT_FALSE(game->questionObject->viewObject()->activeSelf());
    EXPECT_TRUE(game->questionBackground->viewObject()->activeSelf());
}

TEST_F(MissingObject, SpareWidgetsHideAndNeverCountAsCorrect) {
    std::string scene = Picture("kitchen");
    Play<HiddenObjectData>(M::HiddenObject_Solo, 1, [&](HiddenObjectData& q, int) {
        q.questionBackground = scene;
        q.answer = {Text_("cup"), Text_("spoon"), Text_("plate")};
        q.correctAnswer = 2;
    });
    // Set before screen 3 fills the options: three options for four widgets leave this one spare,
    // and a mark that stayed on it would make two correct.
    game->answers[3].isTrue = true;  // left from an earlier question
    controller->SetScreen(2);
    controller->SetScreen(3);
    int shown = 0, correct = 0;
    for (auto& a : game->answers) {
        shown += a.Root()->activeSelf();
        correct += a.isTrue;
        if (a.isTrue) {
            EXPECT_EQ(a.text->text, "plate");
        }
    }
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(correct, 1);
}

}  // namespace
