#pragma once

// The rope two teams pull: it moves towards the team with more points in the mini-game, or stays
// in the middle on a draw, once both team panels have reported.

#include <vector>

#include "platform/component.h"
#include "platform/object.h"

class Animator;
class ProgressTeamPullRope;

class PullRopeSupport : public Component {
public:
    // Scene settings.
    std::vector<float> ropePositions;  // a rope state is applied only when below its length
    Ref<Animator> rope;                // "StartAnimation", float "Animation" (0 A's side .. 1 B's side)
    Ref<ProgressTeamPullRope> teamA, teamB;

    int scoreCount = 0;       // panels reported since the rope last moved
    int behaviourState = -1;  // -1 none, 0 draw, 1 team A ahead, 2 team B ahead

    // One panel reports; the second report moves the rope.
    void SetScore();
    void SetRopeValue();
    static void SetTeamAnimState(ProgressTeamPullRope* t, float v);
};
