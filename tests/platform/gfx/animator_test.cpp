#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/gfx/animated_properties.h"
#include "platform/gfx/widgets.h"
#include "test_support.h"

namespace {

// Frames of 0.1 s; a panel with an Animator over a fade group.
class AnimatorTest : public ::testing::Test {
protected:
    // Members are initialised in this order: the engine comes first, then the panel, then the
    // components added to it.
    std::unique_ptr<Engine> engine = MakeTestEngine(0.1);
    ViewObject* panel = Widgets::Create("Panel", nullptr, {100, 100});
    CanvasGroup* group = panel->AddComponent<CanvasGroup>();
    Animator* anim = panel->AddComponent<Animator>();

    static std::shared_ptr<AnimationClip> Fade(float from, float to, float seconds) {
        auto clip = std::make_shared<AnimationClip>();
        // A straight line from one alpha to the other; equal ends give a constant pose, which
        // makes blends easy to compute.
        clip->Tween("", AnimatedProperty::Alpha, from, to, seconds);
        return clip;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame();
    }
};

TEST_F(AnimatorTest, TriggersStayUntilATransitionConsumesThem) {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Show", AnimatorParameterType::Trigger).AddParameter("Open", AnimatorParameterType::Bool);
    c->AddState("Hidden", Fade(0, 0, 0.1f));
    // Hidden -> Shown needs the trigger and the bool together.
    c->states[0].AddTransition("Shown").When("Show").When("Open");
    c->AddState("Shown", Fade(0, 1, 0.5f));
    anim->SetController(c);
    anim->SetTrigger("Show");
    // The clip is long over after 0.3 s, but with no exit time on the transition its end does not
    // matter.
    Frames(3);
    EXPECT_EQ(anim->currentStateName(), "Hidden");
    EXPECT_TRUE(anim->IsTriggerSet("Show"));  // not consumed while the bool is false
    anim->SetBool("Open", true);
    Frames(1);
    EXPECT_EQ(anim->currentStateName(), "Shown");
    EXPECT_FALSE(anim->IsTriggerSet("Show"));
    // A full second against a 0.5 s fade: a clip that does not loop holds its last pose.
    Frames(10);
    EXPECT_FLOAT_EQ(group->alpha, 1);

    // Play() jumps without a transition. "Open" is still true here, so the withdrawn trigger alone
    // keeps the animator in "Hidden".
    anim->Play("Hidden");
    anim->SetTrigger("Show");
    anim->ResetTrigger("Show");
    Frames(2);
    EXPECT_EQ(anim->currentStateName(), "Hidden");
}

TEST_F(AnimatorTest, AnyStateTransitionsAndExitTime) {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Hide", AnimatorParameterType::Trigger).AddParameter("Level", AnimatorParameterType::Int);
    // Exit time is a fraction of the clip, so 1 means played to the end, whatever the clip's
    // length.
    c->AddState("Intro", Fade(0, 1, 1.0f)).AddTransition("Idle").ExitTime(1);
    c->AddState("Idle", Fade(1, 1, 0.1f));
    c->AddState("Gone", Fade(1, 0, 0.2f));
    c->AddState("Boss");
    c->AddAnyStateTransition("Gone").When("Hide");
    c->AddAnyStateTransition("Boss").When("Level", AnimatorCondition::Mode::Greater, 2);
    anim->SetController(c);
    Frames(5);
    EXPECT_EQ(anim->currentStateName(), "Intro");  // half way through
    // The tolerance is a little over one frame, which moves this fade by 0.1.
    EXPECT_NEAR(group->alpha, 0.5f, 0.11f);
    // Eleven frames in total, one more than the clip's ten.
    Frames(6);
    EXPECT_EQ(anim->currentStateName(), "Idle");  // left once the clip played through
    anim->SetTrigger("Hide");
    Frames(1);
    EXPECT_EQ(anim->currentStateName(), "Gone");
    anim->SetTrigger("Hide");  // any-state transitions do not re-enter the state they lead to
    Frames(4);
    EXPECT_EQ(anim->currentStateName(), "Gone");
    EXPECT_FLOAT_EQ(group->alpha, 0);
    // Greater is strict, with 2 as the threshold, so 3 is the first whole number that passes.
    anim->SetInteger("Level", 3);
    Frames(1);
    EXPECT_EQ(anim->currentStateName(), "Boss");
}

TEST_F(AnimatorTest, FloatParameterDrivesThePose) {
    auto clip = std::make_shared<AnimationClip>();
    // Keys are pairs of time in seconds and value.
    clip->Curve("", AnimatedProperty::PositionX, {{0, 0}, {2, 200}});
    ViewObject* needle = ViewObject::Create("Needle", ViewObject::Create("Dial", panel));
    clip->Curve("Dial/Needle", AnimatedProperty::Rotation, {{0, 0}, {2, -360}});
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Timer", AnimatorParameterType::Float);
    // With a time parameter the state reads its position from the float instead of the clock. The
    // value is a fraction of the clip: 0.25 of 2 s is 0.5 s, a quarter of the way to 200 and to
    // -360.
    c->AddState("Pose", clip).timeParameter = "Timer";
    anim->SetController(c);
    anim->SetFloat("Timer", 0.25f);
    Frames(7);  // time passing does not move a driven pose
    EXPECT_FLOAT_EQ(panel->localPosition.x, 50);
    EXPECT_FLOAT_EQ(needle->localRotation, -90);  // a part found by its path below the animator
    // The end of the range is the clip's last key; it does not wrap round to the first.
    anim->SetFloat("Timer", 1);
    Frames(1);
    EXPECT_FLOAT_EQ(panel->localPosition.x, 200);
}

TEST_F(AnimatorTest, EventsFireOnceEachTimePlaybackPassesThem) {
    int hits = 0;
    std::vector<std::string> names;
    auto once = std::make_shared<AnimationClip>();
    // The event lies between two frame times, 0.2 and 0.3 s, so it has to fire when playback
    // passes it, not when a frame lands on it.
    once->Tween("", AnimatedProperty::Scale, 1, 2, 0.5f).Event(0.25f, "Mid", [&] { ++hits; });
    auto loop = std::make_shared<AnimationClip>();
    loop->loop = true;
    loop->Tween("", AnimatedProperty::Rotation, 0, 360, 0.4f).Event(0.0f, "Lap");
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Spin", AnimatorParameterType::Trigger);
    c->AddState("Grow", once);
    c->AddState("Spin", loop);
    c->AddAnyStateTransition("Spin").When("Spin");
    anim->SetController(c);
    // Listeners here get the events of whichever clip plays. "Mid" therefore reaches both its own
    // callback and this list.
    anim->onEvent.AddListener([&](std::string n) { names.push_back(n); });
    Frames(10);
    EXPECT_EQ(hits, 1);
    EXPECT_FLOAT_EQ(panel->localScale.x, 2);
    anim->SetTrigger("Spin");
    Frames(10);  // a second in a loop of 0.4 s: entered at 0, then laps at 0.4 and 0.8
    EXPECT_EQ(names, (std::vector<std::string>{"Mid", "Lap", "Lap", "Lap"}));
}

TEST_F(AnimatorTest, TransitionDurationBlendsAndUnknownParametersAreHarmless) {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Go", AnimatorParameterType::Trigger);
    c->AddState("A", Fade(0, 0, 0.1f)).AddTransition("B").When("Go").Duration(0.4f);
    c->AddState("B", Fade(1, 1, 0.1f));
    anim->SetController(c);
    anim->SetTrigger("Go");
    Frames(1);  // enters B; blending from A's pose
    Frames(1);
    // Two frames cover at most half of the 0.4 s blend, so alpha has to lie strictly between A's 0
    // and B's 1.
    EXPECT_TRUE(anim->IsInTransition());
    EXPECT_GT(group->alpha, 0.1f);
    EXPECT_LT(group->alpha, 0.9f);
    Frames(4);
    EXPECT_FALSE(anim->IsInTransition());
    EXPECT_FLOAT_EQ(group->alpha, 1);
    Console::SetEchoToStderr(false);
    anim->SetTrigger("Nope");
    // The name exists but belongs to a trigger, so this is a type mismatch, unlike the unknown
    // name above.
    anim->SetFloat("Go", 1);
    Console::SetEchoToStderr(true);
    // Rebinding returns to the default state, the one added first.
    anim->Rebind();
    EXPECT_EQ(anim->currentStateName(), "A");
}

TEST_F(AnimatorTest, EventsAtTheStartFireOnceAsAStateIsEntered) {
    std::vector<std::string> names;
    auto idle = std::make_shared<AnimationClip>();
    // One event at the very start and one at the very end of the clip: both edges have to count,
    // and once each.
    idle->Tween("", AnimatedProperty::Alpha, 1, 1, 0.5f).Event(0, "IdleStart").Event(0.5f, "IdleEnd");
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Go", AnimatorParameterType::Trigger);
    c->AddState("Idle", idle);
    c->AddState("Other", Fade(1, 0, 0.2f));
    c->AddAnyStateTransition("Idle").When("Go");
    anim->SetController(c);
    anim->onEvent.AddListener([&](std::string n) { names.push_back(n); });
    EXPECT_TRUE(names.empty());  // not while the scene is being built: on the first frame
    // 0.8 s runs past the 0.5 s clip; as it does not loop, neither event comes again.
    Frames(8);
    EXPECT_EQ(names, (std::vector<std::string>{"IdleStart", "IdleEnd"}));
    anim->Play("Other");
    anim->SetTrigger("Go");  // back into the default state by a transition
    // A single frame reaches the start event but not the one at 0.5 s, so the list gains
    // "IdleStart" alone, here and after the rebind.
    Frames(1);
    anim->Rebind();  // and by a rebind
    Frames(1);
    EXPECT_EQ(names, (std::vector<std::string>{"IdleStart", "IdleEnd", "IdleStart", "IdleStart"}));

    // An entry event that sets a trigger is seen by the same frame's transitions.
    auto c2 = std::make_shared<AnimatorController>();
    c2->AddParameter("Go", AnimatorParameterType::Trigger);
    auto start = std::make_shared<AnimationClip>();
    start->Event(0, "Kick", [this] { anim->SetTrigger("Go"); });
    c2->AddState("Start", start).AddTransition("Next").When("Go");
    c2->AddState("Next");
    anim->SetController(c2);
    // One frame must enter "Start", fire its event and take the transition that the event allowed.
    Frames(1);
    EXPECT_EQ(anim->currentStateName(), "Next");
}

TEST_F(AnimatorTest, AConditionCutsIntoARunningBlendFromThePoseOnScreen) {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Show", AnimatorParameterType::Trigger).AddParameter("Hide", AnimatorParameterType::Trigger);
    c->AddState("Hidden", Fade(0, 0, 0.1f));
    c->AddState("Shown", Fade(1, 1, 0.1f)).AddTransition("Settled").ExitTime(0);  // exit time alone waits
    c->AddState("Settled", Fade(1, 1, 0.1f));
    // A blend of one second is ten frames, so a frame moves it by a tenth.
    c->AddAnyStateTransition("Shown").When("Show").Duration(1);
    c->AddAnyStateTransition("Hidden").When("Hide").Duration(1);
    anim->SetController(c);
    Frames(1);
    anim->SetTrigger("Show");
    Frames(5);  // half way into the blend
    EXPECT_EQ(anim->currentStateName(), "Shown");
    EXPECT_TRUE(anim->IsInTransition());
    float before = group->alpha;
    EXPECT_NEAR(before, 0.5f, 0.11f);
    anim->SetTrigger("Hide");
    Frames(1);
    EXPECT_EQ(anim->currentStateName(), "Hidden");
    EXPECT_FALSE(anim->IsTriggerSet("Hide"));
    // Blending from the screen pose takes about 0.5 to 0.45. Starting from the full pose of
    // "Shown" would give 0.9, a visible jump.
    EXPECT_NEAR(group->alpha, before * 0.9f, 0.02f);  // a tenth of the way down from where it stood
    float last = group->alpha;
    // With the frame above these nine make ten, the whole blend.
    for (int i = 0; i < 9; ++i) {
        Frames(1);
        EXPECT_LE(group->alpha, last);  // straight down, no jump back up
        last = group->alpha;
    }
    EXPECT_FALSE(anim->IsInTransition());
    EXPECT_FLOAT_EQ(group->alpha, 0);

    anim->SetTrigger("Show");
    // The blend is three tenths done, and the transition's exit time of 0 has long passed.
    Frames(3);
    EXPECT_EQ(anim->currentStateName(), "Shown");  // its exit-time way out waits for the blend
    // Eleven frames since the trigger, one past the blend's ten, so the waiting transition can now
    // go.
    Frames(8);
    EXPECT_EQ(anim->currentStateName(), "Settled");
}

// A component number driven through its setter, as GuiAlpha's alpha is.
class Brightness : public Component, public AnimatedProperties {
public:
    Brightness() {
        Expose(
            "brightness", [this] { return value; }, [this](float v) { Set(v); });
    }
    void Set(float v) {
        value = v;
        ++sets;
    }
    float value = 0;
    int sets = 0;
};

TEST_F(AnimatorTest, ReactivatedItStartsOverUnlessItKeepsItsState) {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Show", AnimatorParameterType::Trigger).AddParameter("Hide", AnimatorParameterType::Trigger);
    c->AddState("Hidden", Fade(0, 0, 0.1f));
    c->AddState("Shown", Fade(0, 1, 0.2f));
    c->AddAnyStateTransition("Shown").When("Show");
    c->AddAnyStateTransition("Hidden").When("Hide");
    anim->SetController(c);
    anim->SetTrigger("Show");
    Frames(5);
    ASSERT_FLOAT_EQ(group->alpha, 1);

    // Switched off while shown: back on, it is hidden at once, before any frame runs.
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_EQ(anim->currentStateName(), "Hidden");
    EXPECT_FLOAT_EQ(group->alpha, 0);

    anim->keepStateOnDisable = true;
    anim->SetTrigger("Show");
    Frames(5);
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_EQ(anim->currentStateName(), "Shown");
    EXPECT_FLOAT_EQ(group->alpha, 1);

    // A trigger set while it was being built (inactive, never enabled) survives the first activation.
    ViewObject* late = Widgets::Create("Late", nullptr, {10, 10});
    late->SetActive(false);
    late->AddComponent<CanvasGroup>();
    Animator* a = late->AddComponent<Animator>();
    a->SetController(c);
    a->SetTrigger("Show");
    late->SetActive(true);
    Frames(1);
    EXPECT_EQ(a->currentStateName(), "Shown");
}

TEST_F(AnimatorTest, ClipsDriveExposedNumbersAndOneFloatBlendsPoses) {
    auto* b = ViewObject::Create("Filter", panel)->AddComponent<Brightness>();
    auto up = std::make_shared<AnimationClip>();
    up->PropertyTween("Filter", "brightness", 0, 1, 1.0f);
    up->PropertyTween("Filter", "no such number", 0, 1, 1.0f);  // nothing to drive: ignored
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Up", up);
    anim->SetController(c);
    Frames(5);
    EXPECT_NEAR(b->value, 0.5f, 1e-4);
    EXPECT_EQ(b->sets, 5) << "through the setter, once a frame";

    // Walk poses: slow and fast clips of the same length, mixed by "Speed".
    auto pose = [](float y) {
        auto clip = std::make_shared<AnimationClip>();
        clip->Tween("", AnimatedProperty::PositionY, 0, y, 1.0f);
        clip->loop = true;
        return clip;
    };
    auto walk = std::make_shared<AnimatorController>();
    walk->AddParameter("Speed", AnimatorParameterType::Float);
    walk->AddState("Walk").Blend("Speed", {{1, pose(100)}, {0, pose(10)}});  // any order
    anim->SetController(walk);
    struct Case {
        float speed, y;  // at half the clip
    } cases[] = {{-1, 5}, {0, 5}, {0.5f, 27.5f}, {1, 50}, {3, 50}};
    for (const Case& k : cases) {
        anim->Play("Walk", 0.5f);
        anim->SetFloat("Speed", k.speed);
        anim->Tick(0);
        EXPECT_NEAR(panel->localPosition.y, k.y, 1e-3) << k.speed;
    }
}

}  // namespace
