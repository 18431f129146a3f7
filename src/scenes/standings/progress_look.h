#pragma once

// The pieces the standings scenes share: the stage they are drawn on (clear of the playing
// screen's buttons, which stay above them), the team colours, the score bar and a few small
// animators.

#include <memory>
#include <string>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"

class Animator;
class AnimatorController;
class GridLayoutGroup;
class GuiScoreView;
class ViewObject;

namespace progress_look {

// The stage: the part of the screen between the playing screen's top row of buttons and its next
// button on the right. Canvas units, from the screen's centre.
constexpr Vec2 kStageSize{1640, 800};
constexpr Vec2 kStageCentre{-110, -95};
constexpr float kFigureScale = 0.62f;  // the characters' figures (200 x 300) on the stage
constexpr float kFigureHalf = 150;     // from a figure's centre down to its feet, unscaled

// A colour per team (the order of the match's teams).
Color TeamColor(int index);
// A block colour per height, a rainbow so a child can count them.
Color BlockColor(int index);

// The stage of a progress scene under `parent`, hidden until its scene is shown, with its own
// sky or lake painted by the caller.
ViewObject* Stage(ViewObject* parent, const std::string& name);

// The stage's opaque rounded backing of `color` (plain rectangles and round corners: a picture
// that large costs the software renderer milliseconds a frame).
void Backing(ViewObject* stage, const std::string& name, Color color);

// A score bar of `size` at `position`: a rounded track, a fill of `fill` and tick marks; the view's
// animator pops the bar on "Scored".
GuiScoreView* ScoreBar(ViewObject* parent, Vec2 size, Vec2 position, Color fill);

// The trigger "Scored": a short pop of the object's scale.
std::shared_ptr<const AnimatorController> ScoredController();

// Sizes a grid's cells so that all its children (shown or not) fit `area`, in rows of at most
// `maxPerRow` while they fit, so stars line up with the places behind them whatever the count.
class FitCells : public Component {
public:
    Ref<GridLayoutGroup> grid;
    Vec2 area{600, 120};
    float maxCell = 64;
    int maxPerRow = 12;

protected:
    void LateUpdate() override;
};

}  // namespace progress_look
