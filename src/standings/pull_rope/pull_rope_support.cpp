/*
 * Turns the two panels' reports into rope animation: every second report compares the team scores,
 * then gives the rope a blend value and each team's characters a pulling force.
 */
#include "standings/pull_rope/pull_rope_support.h"

#include "platform/gfx/animator.h"
#include "standings/pull_rope/progress_team_pull_rope.h"

void PullRopeSupport::SetScore() {
    if (++scoreCount > 1) {
        scoreCount = 0;
        SetRopeValue();
    }
}

void PullRopeSupport::SetRopeValue() {
    if (rope) rope->SetTrigger("StartAnimation");
    const int a = teamA ? teamA->score : 0;
    const int b = teamB ? teamB->score : 0;
    behaviourState = a > b ? 1 : (b > a ? 2 : 0);
    // A state at or beyond the length of ropePositions stops here: with two entries, state 2 fires
    // the trigger but leaves the forces and the blend value as they were.
    if (behaviourState < 0 || behaviourState >= static_cast<int>(ropePositions.size())) return;
    float forceA = 1, forceB = 1, animation = 0.5f;
    if (behaviourState == 2) {
        forceA = 0;
        animation = 1;
    } else if (behaviourState == 1) {
        forceB = 0;
        animation = 0;
    }
    SetTeamAnimState(teamA.Get(), forceA);
    SetTeamAnimState(teamB.Get(), forceB);
    if (rope) rope->SetFloat("Animation", animation);
}

void PullRopeSupport::SetTeamAnimState(ProgressTeamPullRope* t, float v) {
    if (!t) return;
    for (auto& slot : t->players)
        if (slot.character) slot.character->SetFloat("PullRope_Force", v);
}
