/*
 * Builds the state machines that drive the playing screen's panels. Each public function makes its
 * controller on the first call and returns the same const object to later callers, so panels share
 * it. Triggers enter the states through any-state transitions, and the clips find their targets by
 * path, with kBody as the content child.
 */
#include "scenes/gameplay/play_controllers.h"

#include "platform/gfx/animator.h"

namespace play_anims {

namespace {

using P = AnimatedProperty;
using T = AnimatorParameterType;

std::shared_ptr<AnimationClip> Hidden() {
    auto clip = std::make_shared<AnimationClip>("Hidden");
    // The body stays on through the 0.25 s fade and goes off as the alpha reaches 0; any sooner
    // and the content would vanish instead of fading.
    clip->Tween("", P::Alpha, 1, 0, kFade).Curve(kBody, P::Active, {{0, 1}, {kFade, 0, Ease::Step}});
    return clip;
}

// Showing again (after a popup) leaves the Missing Object's options as they were: its screen puts
// them away when a question starts.
std::shared_ptr<AnimationClip> Shown() {
    auto clip = std::make_shared<AnimationClip>("Shown");
    clip->Curve(kBody, P::Active, {{0, 1}}).Tween("", P::Alpha, 0, 1, kFade, Ease::OutQuad);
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

std::shared_ptr<const AnimatorController> QuestionPanel() {
    static auto c = [] {
        auto made = std::make_shared<AnimatorController>();
        AddShowHide(*made);
        made->AddParameter("Answer", T::Trigger)
            .AddParameter("HiddenObject", T::Trigger)
            .AddParameter("ShowAnswer", T::Trigger);
        auto scene = std::make_shared<AnimationClip>("Scene");
        // Single keys hold their value from time 0, so the panel is at full alpha at once, without
        // the fade-in that Shown would run.
        scene->Curve(kBody, P::Active, {{0, 1}}).Curve("", P::Alpha, {{0, 1}});
        auto options = std::make_shared<AnimationClip>("Options");
        // Only the options fade in, from 0 to 1 in 0.25 s; the panel around them is held at full
        // alpha.
        options->Curve(kBody, P::Active, {{0, 1}})
            .Curve("", P::Alpha, {{0, 1}})
            .Curve("Body/Options", P::Active, {{0, 1}})
            .Tween("Body/Options", P::Alpha, 0, 1, kFade);
        auto answered = std::make_shared<AnimationClip>("Answered");
        // Switches the options on without a tween, so an answer does not make them fade in again.
        answered->Curve(kBody, P::Active, {{0, 1}})
            .Curve("", P::Alpha, {{0, 1}})
            .Curve("Body/Options", P::Active, {{0, 1}});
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

std::shared_ptr<const AnimatorController> Playing() {
    static auto c = [] {
        auto made = std::make_shared<AnimatorController>();
        made->AddParameter("Reset", T::Trigger).AddParameter("Question", T::Trigger).AddParameter("Answer", T::Trigger);
        // The states carry no clip: they give each trigger a transition that uses it up.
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

}  // namespace play_anims
