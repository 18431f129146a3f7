#pragma once

// The animation controllers that repeat across screens, built in code in one place, each named by
// what it animates. Each Add... call puts the components on the object and returns its Animator;
// each ...Controller() returns the shared controller (one per set of timings).
//
//   // A screen or popup shown and hidden with "Show" and "Hide"; closedDelay = AnimKit::kHideSeconds.
//   screen->anim = AnimKit::AddShowHide(root);
//   // An answer option: bool "Correct", int "State" (0 asked, 1 answer revealed).
//   option->anim = AnimKit::AddOption(optionRoot);
//   // A memory card with children "Front" and "Back": bool "Flip" (true: its back), "Correct", "State".
//   card->anim = AnimKit::AddCardFlip(cardRoot);
//   // The magic box with children "Lid" and "Picture": trigger "Shake", bool "Active" (open).
//   screen->boxAnimator = AnimKit::AddBox(boxRoot);
//   // A character figure (BuildFigure): int "Screen" with trigger "ChangeScreen" (0 cross lake
//   // walk, 1 rope pull, 2 tower and podium), floats "CrossLake_Walk" and "PullRope_Force",
//   // triggers "BlockTower_Celebration", "Happy" and "Sad".
//   Animator* a = AnimKit::AddCharacter(AnimKit::BuildFigure(slot, "Lion", face, tint));
//
// What each does:
// - Show/hide: the object's fade group goes from 0 to 1 with a small pop in scale, and back to 0.
//   Hidden (the default state, also after re-activation) it lets the pointer through and its
//   controls are off, so a hidden popup never takes clicks meant for the screen under it.
// - Option: revealed and correct it grows and pulses; revealed and wrong it fades to half.
// - Card flip: the card narrows to nothing, swaps "Front" and "Back", and widens again.
// - Box: shaking wiggles it; open, "Lid" fades out and "Picture" fades in; closed, the reverse.
// - Character: idles with a bob; walks (legs and arms swing, blended by "CrossLake_Walk" from
//   standing to striding); pulls (leaning back with the force of "PullRope_Force", giving way at 0);
//   stands on the tower or podium and celebrates with a jump on "BlockTower_Celebration"; "Happy"
//   jumps once, "Sad" droops, each then back to where it was.
// Tests of a screen check that every parameter its code sets exists: record with the scene driver
// and expect UnknownParameters() to be empty; Parameters(controller) lists a controller's names.

#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/gfx/animated_properties.h"
#include "platform/gfx/animator.h"
#include "platform/math.h"

class Texture2D;
class ViewObject;

namespace AnimKit {

constexpr float kShowSeconds = 0.25f;
constexpr float kHideSeconds = 0.2f;

std::shared_ptr<const AnimatorController> ShowHideController(float showSeconds = kShowSeconds,
                                                             float hideSeconds = kHideSeconds);
std::shared_ptr<const AnimatorController> OptionController();
std::shared_ptr<const AnimatorController> CardFlipController();
std::shared_ptr<const AnimatorController> BoxController();
std::shared_ptr<const AnimatorController> CharacterController();

// Adds a fade group (when missing), the gate below and an Animator running the controller.
Animator* AddShowHide(ViewObject* object, float showSeconds = kShowSeconds, float hideSeconds = kHideSeconds);
// Adds a fade group (when missing) and an Animator.
Animator* AddOption(ViewObject* object);
Animator* AddCardFlip(ViewObject* object);   // expects children "Front" and "Back"
Animator* AddBox(ViewObject* object);        // expects children "Lid" and "Picture" (with fade groups or graphics)
Animator* AddCharacter(ViewObject* figure);  // a BuildFigure root

// A character figure: under `name` (200 x 300 canvas units, pivot at its centre), a "Figure" child
// (what the clips move, standing on its feet at the bottom edge) holding "LegL", "LegR", "Body",
// "ArmL", "ArmR" and "Head" (the face). The body parts are the shared white figure pictures tinted
// in `tint`; absent pictures leave tinted rectangles. The figure faces right: pulling, it reaches
// right and leans back to the left (a negative x scale on the root turns it round).
ViewObject* BuildFigure(ViewObject* parent, const std::string& name, std::shared_ptr<Texture2D> face, Color tint);

// The names of a controller's parameters, in declaration order.
std::vector<std::string> Parameters(const AnimatorController& controller);
// What is wrong with a controller's wiring: transitions to states it lacks, conditions on
// parameters it lacks; empty when sound.
std::vector<std::string> WiringProblems(const AnimatorController& controller);

// Whether a faded-out group takes the pointer: clips drive "shown" (0 or 1); below 0.5 the fade
// group on the object stops blocking the pointer and its controls are off.
class FadeGate : public Component, public AnimatedProperties {
public:
    FadeGate();
    float shown() const { return shown_; }
    void SetShown(float value);

private:
    float shown_ = 1;
};

}  // namespace AnimKit
