/*
 * Checks the AnimKit controllers, first as tables of states and parameters and then running in
 * small scenes. The scene tests set parameters as a screen would, let a fixed number of frames
 * pass and compare the state name with what a player would see: alpha, scale, rotation, and
 * whether a click gets through. SceneDriver records each parameter set, so a scene test can end by
 * checking that no controller was sent a name it lacks.
 */
#include "scenes/animation_kit.h"

#include <gtest/gtest.h>

#include "platform/build.h"
#include "platform/console.h"
#include "platform/gfx/ui_builder.h"
#include "platform/gfx/widgets.h"
#include "scene_driver.h"

namespace {

using Type = AnimatorParameterType;

// The parameters the screens' code sets on each kind of animator, as their behaviour describes.
TEST(AnimationKit, EveryParameterTheCodeSetsExistsAndEveryTransitionIsWired) {
    // Lists what each controller must accept. Name and type both have to match, so a Bool declared
    // where the code sets a Trigger counts as lacking.
    struct Case {
        const char* what;
        std::shared_ptr<const AnimatorController> controller;
        std::vector<std::pair<std::string, Type>> set;
    } cases[] = {
        {"show/hide", AnimKit::ShowHideController(), {{"Show", Type::Trigger}, {"Hide", Type::Trigger}}},
        {"option", AnimKit::OptionController(), {{"Correct", Type::Bool}, {"State", Type::Int}}},
        {"card", AnimKit::CardFlipController(), {{"Flip", Type::Bool}, {"Correct", Type::Bool}, {"State", Type::Int}}},
        {"box", AnimKit::BoxController(), {{"Shake", Type::Trigger}, {"Active", Type::Bool}}},
        {"character",
         AnimKit::CharacterController(),
         {{"Screen", Type::Int},
          {"ChangeScreen", Type::Trigger},
          {"CrossLake_Walk", Type::Float},
          {"PullRope_Force", Type::Float},
          {"BlockTower_Celebration", Type::Trigger}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AnimKit::WiringProblems(*c.controller), std::vector<std::string>{}) << c.what;
        for (auto& [name, type] : c.set) {
            bool found = false;
            for (auto& p : c.controller->parameters) found = found || (p.name == name && p.type == type);
            EXPECT_TRUE(found) << c.what << " lacks " << name;
        }
    }
    // The check itself finds faults.
    AnimatorController broken;
    // One transition with two faults, a target state that was never added and a condition on an
    // undeclared parameter, gives two lines. Without this, a check that never reports anything
    // would pass the loop above.
    broken.AddState("A").AddTransition("B").When("Go");
    EXPECT_EQ(AnimKit::WiringProblems(broken),
              (std::vector<std::string>{"A -> missing state B", "A -> B: missing parameter Go"}));
}

TEST(AnimationKit, AHiddenPopupLetsClicksThroughAndARepeatedShowReplaysNothing) {
    // At 0.05 s a frame, a stretch of 0.3 s is six frames; the waits below are counted on this
    // step.
    SceneDriver drive(0.05);
    int clicks = 0;
    Ui(nullptr, "Play").Size(300, 120).Color({0, 1, 0, 1}).Button([&] { ++clicks; });
    Animator* anim = nullptr;
    ViewObject* popup = Build(nullptr, "Popup", [&](ViewObject* p) {
        // Stretched over the whole canvas and built after the button, the popup covers "Play"
        // whenever it takes clicks.
        Ui::On(p).Anchor(AnchorPreset::Stretch).Color({0, 0, 0, 0.5f});
        anim = AnimKit::AddShowHide(p);
    });
    auto* group = popup->GetComponent<CanvasGroup>();
    EXPECT_TRUE(drive.Click("Play")) << "hidden before its first frame, it takes no clicks";
    drive.Frames(1);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_TRUE(drive.Click("Play")) << "nor after";

    anim->SetTrigger("Show");
    // One frame more than the fade itself, so the animation has surely reached its end.
    drive.Seconds(AnimKit::kShowSeconds + 0.05);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_FLOAT_EQ(popup->localScale.x, 1);
    EXPECT_FALSE(drive.Click("Play"));

    anim->SetTrigger("Show");  // again: nothing moves, and it is not kept for later
    drive.Frames(1);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    // A trigger left set would fire later, for example showing the popup again just after it was
    // hidden.
    EXPECT_FALSE(anim->IsTriggerSet("Show"));

    anim->SetTrigger("Hide");
    drive.Frames(1);
    EXPECT_GT(group->alpha, 0) << "still fading out";
    EXPECT_TRUE(drive.Click("Play")) << "but no longer in the way";
    drive.Seconds(AnimKit::kHideSeconds);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    // The clicks before the first frame, after it and during the fade-out count; the one made
    // while the popup was open was refused by the driver.
    EXPECT_EQ(clicks, 3);
    EXPECT_TRUE(drive.UnknownParameters().empty());
}

TEST(AnimationKit, OptionsCardsAndTheBoxShowTheirStates) {
    SceneDriver drive(0.05);
    ViewObject* right = Widgets::Create("Right", nullptr, {100, 100});
    ViewObject* wrong = Widgets::Create("Wrong", nullptr, {100, 100});
    Animator* a = AnimKit::AddOption(right);
    Animator* b = AnimKit::AddOption(wrong);
    // Both options leave "Asked" with the same State, and Correct alone decides which way. The
    // wrong one is never told, so it relies on Correct being false from the start.
    for (Animator* o : {a, b}) o->SetInteger("State", 1);
    a->SetBool("Correct", true);
    drive.Seconds(0.6);
    EXPECT_EQ(a->currentStateName(), "Right");
    EXPECT_GT(right->localScale.x, 1);
    EXPECT_EQ(b->currentStateName(), "Wrong");
    EXPECT_NEAR(wrong->GetComponent<CanvasGroup>()->alpha, 0.45f, 1e-4);
    // Correct is still true here: State 0 alone brings the option back, within one frame.
    a->SetInteger("State", 0);
    drive.Frames(1);
    EXPECT_EQ(a->currentStateName(), "Asked");

    ViewObject* card = Widgets::Create("Card", nullptr, {100, 140});
    ViewObject* front = Widgets::Create("Front", card, {100, 140});
    ViewObject* back = Widgets::Create("Back", card, {100, 140});
    Animator* flip = AnimKit::AddCardFlip(card);
    drive.Frames(1);
    EXPECT_FALSE(front->activeSelf()) << "a card starts on its back";
    // Flip true means face down, so setting it to false is what turns the card face up.
    flip->SetBool("Flip", false);
    drive.Frames(3);  // mid-turn
    // The turn is shown by narrowing the card, so its width is below full size on the way and back
    // at 1 when the front is up.
    EXPECT_LT(card->localScale.x, 1);
    drive.Seconds(0.3);
    EXPECT_TRUE(front->activeSelf());
    EXPECT_FALSE(back->activeSelf());
    EXPECT_FLOAT_EQ(card->localScale.x, 1);

    ViewObject* box = Widgets::Create("Box", nullptr, {200, 200});
    Image* lid = Ui(box, "Lid").image();
    Image* picture = Ui(box, "Picture").image();
    Animator* boxAnim = AnimKit::AddBox(box);
    boxAnim->SetTrigger("Shake");
    drive.Frames(3);
    EXPECT_NE(box->localRotation, 0) << "shaking";
    drive.Seconds(0.6);
    EXPECT_EQ(boxAnim->currentStateName(), "Closed");
    EXPECT_FLOAT_EQ(box->localRotation, 0);
    // Opening fades the lid out and the picture in.
    boxAnim->SetBool("Active", true);
    drive.Seconds(0.5);
    EXPECT_FLOAT_EQ(lid->color.a, 0);
    EXPECT_FLOAT_EQ(picture->color.a, 1);
    // The open box has to use up the trigger, or it would stay pending and shake the box once it
    // is closed again.
    boxAnim->SetTrigger("Shake");
    drive.Frames(2);
    EXPECT_FALSE(boxAnim->IsTriggerSet("Shake")) << "an open box consumes a shake without shaking";
    EXPECT_FLOAT_EQ(box->localRotation, 0);
    EXPECT_TRUE(drive.UnknownParameters().empty());
}

TEST(AnimationKit, CharactersChangeScreenAndBlendTheirPosesByOneFloat) {
    SceneDriver drive(0.05);
    Console::SetEchoToStderr(false);  // the figure pictures are not in the test resources
    ViewObject* figure = AnimKit::BuildFigure(nullptr, "Lion", nullptr, {1, 0.7f, 0.2f, 1});
    Console::SetEchoToStderr(true);
    ASSERT_NE(UiProbe::Find("Lion/Figure/ArmL"), nullptr);
    Animator* anim = AnimKit::AddCharacter(figure);
    drive.Seconds(0.35);
    EXPECT_EQ(anim->currentStateName(), "Idle");
    EXPECT_GT(figure->FindChild("Figure")->localPosition.y, -150) << "the idle bob lifts it off its rest";

    // Looks the value up on each call, so every check sees the rotation of the current frame.
    auto lean = [&] { return figure->FindChild("Figure")->localRotation; };
    // Screen only names the destination and ChangeScreen makes the move, so the values are in
    // place before the trigger is set.
    anim->SetInteger("Screen", 1);
    anim->SetFloat("PullRope_Force", 1);
    anim->SetTrigger("ChangeScreen");
    drive.Seconds(0.5);
    EXPECT_EQ(anim->currentStateName(), "Pull");
    EXPECT_GT(lean(), 10) << "pulling leans back, away from the rope on its right";
    // No trigger is needed: the force blends between two poses in the same state, so the next
    // frame already leans the other way.
    anim->SetFloat("PullRope_Force", 0);
    drive.Frames(1);
    EXPECT_LT(lean(), -10) << "giving way leans forward";

    anim->SetInteger("Screen", 0);
    anim->SetTrigger("ChangeScreen");
    // On screen 0 the walk value decides between "Idle", seen above, and "Walk".
    anim->SetFloat("CrossLake_Walk", 1);
    drive.Seconds(0.4);  // the first stride
    EXPECT_EQ(anim->currentStateName(), "Walk");
    EXPECT_NE(figure->FindChild("Figure")->FindChild("LegL")->localRotation, 0);

    anim->SetInteger("Screen", 2);
    anim->SetTrigger("ChangeScreen");
    // Gives the figure 0.25 s to reach its standing state before the celebration is asked for.
    drive.Frames(5);
    anim->SetTrigger("BlockTower_Celebration");
    drive.Seconds(0.3);
    EXPECT_EQ(anim->currentStateName(), "Celebrate");
    EXPECT_GT(figure->FindChild("Figure")->localPosition.y, -120) << "jumping";
    // The celebration ends by itself and returns to "Stand"; nothing is set in between.
    drive.Seconds(1.0);
    EXPECT_EQ(anim->currentStateName(), "Stand");
    EXPECT_TRUE(drive.UnknownParameters().empty());
}

}  // namespace
