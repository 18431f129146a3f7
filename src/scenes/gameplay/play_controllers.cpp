#include "scenes/gameplay/play_controllers.h"

#include "platform/gfx/animator.h"
#include "platform/gfx/canvas.h"
#include "platform/view_object.h"

namespace play_anims {

namespace {

using P = AnimatedProperty;
using T = AnimatorParameterType;

std::shared_ptr<AnimationClip> Hidden() {
    auto clip = std::make_shared<AnimationClip>("Hidden");
    clip->Tween("", P::Alpha, 1, 0, kFade).Curve(kBody, P::Active, {{0, 1}, {kFade, 0, Ease::Step}});
    return clip;
}

// A question starts with the Missing Object's options put away (other panels have no such child).
std::shared_ptr<AnimationClip> Shown() {
    auto clip = std::make_shared<AnimationClip>("Shown");
    clip->Curve(kBody, P::Active, {{0, 1}})
        .Curve("Body/Options", P::Active, {{0, 0}})
        .Tween("", P::Alpha, 0, 1, kFade, Ease::OutQuad);
    return clip;
}

// Hidden (default) and Shown on "Show" and "Hide" from any state.
void AddShowHide(AnimatorController& c) {
    c.AddParameter("Show", T::Trigger).AddParameter("Hide", T::Trigger);
    c.AddState("Hidden", Hidden());
    c.AddState("Shown", Shown());
    c.AddAnyStateTransition("Shown").When("Show");
    c.AddAnyStateTransition("Hidden").When("Hide");
}

}  // namespace

std::shared_ptr<const AnimatorController> ShowHide() {
    static auto c = [] {
        auto made = std::make_shared<AnimatorController>();
        AddShowHide(*made);
        return made;
    }();
    return c;
}

std::shared_ptr<const AnimatorController> QuestionPanel() {
    static auto c = [] {
        auto made = std::make_shared<AnimatorController>();
        AddShowHide(*made);
        made->AddParameter("Answer", T::Trigger)
            .AddParameter("HiddenObject", T::Trigger)
            .AddParameter("ShowAnswer", T::Trigger);
        auto scene = std::make_shared<AnimationClip>("Scene");
        scene->Curve(kBody, P::Active, {{0, 1}}).Curve("", P::Alpha, {{0, 1}});
        auto options = std::make_shared<AnimationClip>("Options");
        options->Curve(kBody, P::Active, {{0, 1}})
            .Curve("", P::Alpha, {{0, 1}})
            .Curve("Body/Options", P::Active, {{0, 1}})
            .Tween("Body/Options", P::Alpha, 0, 1, kFade);
        auto answered = std::make_shared<AnimationClip>("Answered");
        answered->Curve(kBody, P::Active, {{0, 1}}).Curve("", P::Alpha, {{0, 1}}).Curve("Body/Options", P::Active,
                                                                                          {{0, 1}});
        made->AddState("Scene", scene);
        made->AddState("Options", options);
        made->AddState("Answered", answered);
        made->AddAnyStateTransition("Scene").When("HiddenObject");
        made->AddAnyStateTransition("Options").When("ShowAnswer");
        made->AddAnyStateTransition("Answered").When("Answer");
        return made;
    }();
    return c;
}

std::shared_ptr<const AnimatorController> Option() {
    static auto c = [] {
        auto made = std::make_shared<AnimatorController>();
        made->AddParameter("Correct", T::Bool).AddParameter("State", T::Int);
        auto asked = std::make_shared<AnimationClip>("Asked");
        asked->Curve("", P::Scale, {{0, 1}}).Curve("", P::Alpha, {{0, 1}}).Curve("Glow", P::Active, {{0, 0}});
        auto right = std::make_shared<AnimationClip>("Right");
        right->Tween("", P::Scale, 1, 1.08f, 0.35f, Ease::OutBack)
            .Curve("", P::Alpha, {{0, 1}})
            .Curve("Glow", P::Active, {{0, 1}});
        auto wrong = std::make_shared<AnimationClip>("Wrong");
        wrong->Curve("", P::Scale, {{0, 1}}).Tween("", P::Alpha, 1, 0.4f, 0.35f).Curve("Glow", P::Active, {{0, 0}});
        made->AddState("Asked", asked);
        made->AddState("Right", right);
        made->AddState("Wrong", wrong);
        made->AddAnyStateTransition("Asked").When("State", AnimatorCondition::Mode::Equals, 0);
        made->AddAnyStateTransition("Right")
            .When("State", AnimatorCondition::Mode::Equals, 1)
            .When("Correct", AnimatorCondition::Mode::If, 0);
        made->AddAnyStateTransition("Wrong")
            .When("State", AnimatorCondition::Mode::Equals, 1)
            .When("Correct", AnimatorCondition::Mode::IfNot, 0);
        return made;
    }();
    return c;
}

std::shared_ptr<const AnimatorController> Box() {
    static auto c = [] {
        auto made = std::make_shared<AnimatorController>();
        made->AddParameter("Shake", T::Trigger).AddParameter("Active", T::Bool);
        auto closed = std::make_shared<AnimationClip>("Closed");
        closed->Tween("Lid", P::PositionY, 150, 110, 0.3f, Ease::OutBounce)
            .Curve("Lid", P::Rotation, {{0, 0}})
            .Curve("Inside", P::Active, {{0, 0}})
            .Curve("", P::Rotation, {{0, 0}});
        auto open = std::make_shared<AnimationClip>("Open");
        open->Tween("Lid", P::PositionY, 110, 260, 0.35f, Ease::OutBack)
            .Tween("Lid", P::Rotation, 0, 12, 0.35f)
            .Curve("Inside", P::Active, {{0, 1}})
            .Tween("Inside", P::Scale, 0.3f, 1, 0.35f, Ease::OutBack);
        auto shake = std::make_shared<AnimationClip>("Shake");
        shake->Curve("", P::Rotation, {{0, 0}, {0.08f, 8}, {0.16f, -8}, {0.24f, 6}, {0.32f, -6}, {0.4f, 3}, {0.48f, 0}})
            .Curve("Inside", P::Active, {{0, 0}});
        made->AddState("Closed", closed);
        made->AddState("Open", open).AddTransition("Closed").WhenNot("Active");
        made->AddState("Shake", shake).AddTransition("Closed").ExitTime(1);
        made->AddAnyStateTransition("Open").When("Active");
        made->AddAnyStateTransition("Shake").When("Shake");
        return made;
    }();
    return c;
}

std::shared_ptr<const AnimatorController> Playing() {
    static auto c = [] {
        auto made = std::make_shared<AnimatorController>();
        made->AddParameter("Reset", T::Trigger).AddParameter("Question", T::Trigger).AddParameter("Answer", T::Trigger);
        made->AddState("Idle");
        made->AddState("Question");
        made->AddState("Answer");
        made->AddAnyStateTransition("Idle").When("Reset");
        made->AddAnyStateTransition("Question").When("Question");
        made->AddAnyStateTransition("Answer").When("Answer");
        return made;
    }();
    return c;
}

std::shared_ptr<const AnimatorController> Timer() {
    static auto c = [] {
        auto made = std::make_shared<AnimatorController>();
        AddShowHide(*made);
        made->AddParameter("Timer", T::Float);
        return made;
    }();
    return c;
}

std::shared_ptr<const AnimatorController> ScreenFade() {
    static auto c = [] {
        auto made = std::make_shared<AnimatorController>();
        made->AddParameter("Show", T::Trigger).AddParameter("Hide", T::Trigger);
        auto hidden = std::make_shared<AnimationClip>("Hidden");
        hidden->Tween("", P::Alpha, 1, 0, kFade);
        auto shown = std::make_shared<AnimationClip>("Shown");
        shown->Tween("", P::Alpha, 0, 1, kFade, Ease::OutQuad);
        made->AddState("Hidden", hidden);
        made->AddState("Shown", shown);
        made->AddAnyStateTransition("Shown").When("Show");
        made->AddAnyStateTransition("Hidden").When("Hide");
        return made;
    }();
    return c;
}

}  // namespace play_anims

void RaycastWhenVisible::LateUpdate() {
    if (auto* group = viewObject()->GetComponent<CanvasGroup>()) {
        bool visible = group->alpha > 0.01f;
        group->blocksRaycasts = visible;
        group->interactable = visible;
    }
}
