#pragma once

// A team's tower of blocks, one block per point in the current mini-game. After a match the
// tower stands at the old score; if it changed, the claw drops a box onto the place of the new
// top block, the bar fills and the team's characters celebrate.

#include <vector>

#include "platform/object.h"
#include "standings/progress_team_data.h"

class BlockTowerSupport;
class ViewObject;

class ProgressTeamBlockTower : public ProgressTeamData {
public:
    // Scene settings.
    Ref<BlockTowerSupport> support;
    std::vector<Ref<ViewObject>> blocks;  // bottom up; block k stands for the (k + 1)-th point
    // Optional: the tower's root, scaled so a mini-game of `fitBlocks` questions fills the panel's
    // height and a longer one still fits it.
    Ref<ViewObject> tower;
    int fitBlocks = 12;
    float maxScale = 1;  // how much a short mini-game's tower may grow

    int enableBlocks = 0;

    void SetPlayers(const PlayerList& t) override;
    void SetScore(const PlayerList& teams);
    void SetBlocks(int count);
    void SetAnimation();
    void SetCelebration();

private:
    Routine Drop();
    void FitTower(int questions);
};
