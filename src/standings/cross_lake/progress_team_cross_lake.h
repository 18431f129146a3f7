#pragma once

// A team crossing a lake along a rope of marks, one mark per possible score in the current
// mini-game. After a match the characters stand at their old score, wait two seconds, then walk
// at a steady speed to their new score while the bar fills.

#include <vector>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/template.h"
#include "standings/progress_team_data.h"

class ViewObject;

class ProgressTeamCrossLake : public ProgressTeamData {
public:
    // Scene settings.
    Ref<ViewObject> ropeObject;      // its world x and z are every rope point's
    Template<ViewObject> markModel;  // a mark, copied under its parent
    float ropeMaxPoint = 0;          // world y of score 0
    float ropeMinPoint = 0;          // world y of the highest score
    float characterSpeed = 1;        // world units per second
    float slotSpacing = 0;           // world x between the slots' lanes, so teammates stand side by side
    float stepInterval = 0.3f;       // seconds between footsteps ("step") while someone walks

    RoutineHandle rotine;
    std::vector<Ref<ViewObject>> markPool;

    void SetPlayers(const PlayerList& t) override;
    void CreatePoints(int maxCount);
    void CleanPoints();
    void SetScorePosition(const PlayerList& teams);
    // Score 0 at ropeMaxPoint, maxScore - 1 at ropeMinPoint.
    Vec3 GetRopePoint(float score, float maxScore) const;
    void SetAnimation();
    void StopPanel() override;

protected:
    void OnDisable() override;

private:
    Vec3 SlotPoint(size_t slot, float score) const;
    Routine Walk();
    size_t walkers_ = 0;  // slots holding a player of the team
};
