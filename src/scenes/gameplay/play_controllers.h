#pragma once

// The state machines of the playing screen and its mini-game screens. Panels keep their content
// under a child named "Body": hiding fades the panel's group out and then switches the body off,
// so a hidden panel takes no clicks and costs nothing to draw.

#include <memory>

#include "platform/component.h"

class AnimatorController;

namespace play_anims {

constexpr const char* kBody = "Body";
constexpr float kFade = 0.25f;  // seconds of a panel fade

// "Show" / "Hide".
std::shared_ptr<const AnimatorController> ShowHide();
// The question panel: "Show", "Hide", "Answer", and the Missing Object's "HiddenObject" (the scene
// again, without the object) and "ShowAnswer" (the options appear: the child "Body/Options").
std::shared_ptr<const AnimatorController> QuestionPanel();
// An option: bool "Correct", int "State": 0 asked; 1 revealed, the correct one grows and glows
// (its child "Glow" shows), the others fade back.
std::shared_ptr<const AnimatorController> Option();
// The magic box: trigger "Shake"; bool "Active" opens the lid ("Lid" lifts, "Inside" shows).
std::shared_ptr<const AnimatorController> Box();
// The playing screen: "Reset", "Question", "Answer" (no motion of its own; consumed).
std::shared_ptr<const AnimatorController> Playing();
// The timer: "Show", "Hide" and the float "Timer".
std::shared_ptr<const AnimatorController> Timer();
// A whole screen: "Show" and "Hide" fade its group only, so everything under it keeps running
// (the timer, a darkening) while a popup covers it.
std::shared_ptr<const AnimatorController> ScreenFade();

}  // namespace play_anims

// Lets the pointer through a faded-out group: a screen hidden by its fade takes no clicks.
class RaycastWhenVisible : public Component {
protected:
    void LateUpdate() override;
};
