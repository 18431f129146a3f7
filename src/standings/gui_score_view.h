#pragma once

// A team's score bar: fills towards the team's score within the current mini-game, with a tick
// mark for each possible score between the ends.

#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/template.h"

class Animator;
class Image;
class ViewObject;

class GuiScoreView : public Component {
public:
    // Scene settings.
    float offset = 0;                // share of the bar filled as soon as the progress is above 0 (0..<1)
    Ref<Image> bar;                  // filled horizontally, 0..1
    Template<ViewObject> markModel;  // a tick mark, copied under its own parent
    Ref<Animator> anim;              // optional: "Scored" when a fill starts

    std::vector<Ref<ViewObject>> marks;
    float lastMax = 0;        // the scale set by the last SetScore
    RoutineHandle behaviour;  // the running fill

    // Sets the scale to max - 1 and draws the bar at current and the marks at once. A scale of 0
    // or less (a one-question rope pull) draws no marks and fills the bar 0 or 1.
    void SetScore(float current, float max);
    // Animates the bar from its fill to `score` over one second, with "Scored" and sound "21";
    // stops a running fill first; starts nothing while the view is not active.
    void SetScoreBehaviour(float score);
    float GetOffsetProgress(float progress) const;
    void SetBar(float progress);
    void SetMarks(float count);
    void CleanMarks();
    // The bar's fill for `score` on the current scale.
    float Progress(float score) const;

protected:
    void OnDisable() override;

private:
    Routine Fill(float score);
};
