#pragma once

// The state machines of the playing screen that the shared animation kit does not have. Their
// panels keep their content under a child named "Body": hiding fades the panel's group out and
// then switches the body off, so a hidden panel takes no clicks and costs nothing to draw.

#include <memory>

class AnimatorController;

namespace play_anims {

constexpr const char* kBody = "Body";
constexpr float kFade = 0.25f;  // seconds of a panel fade

// The question panel: "Show", "Hide", "Answer", and the Missing Object's "HiddenObject" (the scene
// again, without the object) and "ShowAnswer" (the options appear: the child "Body/Options").
std::shared_ptr<const AnimatorController> QuestionPanel();
// The playing screen: "Reset", "Question", "Answer" (no motion of its own; consumed).
std::shared_ptr<const AnimatorController> Playing();
// The timer: "Show", "Hide" and the float "Timer".
std::shared_ptr<const AnimatorController> Timer();

}  // namespace play_anims
