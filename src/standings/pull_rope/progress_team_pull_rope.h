#pragma once

// One of the two teams at the ends of a rope: a star per question of the mini-game, lit for each
// point; its characters pull, hard when their team leads, giving way when it trails.

#include <vector>

#include "platform/object.h"
#include "platform/template.h"
#include "standings/progress_team_data.h"

class PullRopeSupport;
class ViewObject;

class ProgressTeamPullRope : public ProgressTeamData {
public:
    // Scene settings.
    Ref<PullRopeSupport> support;      // the same rope for both panels
    Template<ViewObject> markModel;    // a lit star, copied under its parent
    Template<ViewObject> socketModel;  // optional: an unlit place per question, behind the stars

    int score = 0;
    std::vector<Ref<ViewObject>> markPool;
    std::vector<Ref<ViewObject>> socketPool;
    bool canScored = false;  // the score changed in the last match

    void SetPlayers(const PlayerList& t) override;
    // `max` stars (and places), the first `current` shown.
    void SetScore(int current, int max);
    void CleanScore();
    void SetAnimation();
    void AddStarScore();
    // Also forgets a half-counted report, so the next fill moves the rope on its second report.
    void StopPanel() override;
};
