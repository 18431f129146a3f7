#include <gtest/gtest.h>

#include "platform/gfx/image.h"
#include "progress_fixture.h"
#include "standings/block_tower/progress_team_block_tower.h"
#include "standings/cross_lake/progress_team_cross_lake.h"
#include "standings/gui_score_view.h"
#include "standings/podium/progress_team_podium.h"
#include "standings/pull_rope/progress_team_pull_rope.h"
#include "standings/pull_rope/pull_rope_support.h"

namespace {

using ProgressScreenTest = ProgressFixture;

TEST_F(ProgressScreenTest, BlockTowerDropsABoxForEachTeamThatScored) {
    Plan(5, {{{0, 1, 2}}, {{1, 2, 2}}, {{2, 0, 1}}, {{3, 3, 4}}}, ProgressScene::BlockTower);
    parts.screen->SetActive(true);
    drive->Seconds(0.5);
    Shot("block_tower_start");
    drive->Seconds(1.5);
    Shot("block_tower_claw");
    drive->Seconds(0.8);
    Shot("block_tower_fall");
    drive->Seconds(4);
    Shot("block_tower_rest");
    EXPECT_TRUE(drive->UnknownParameters().empty());
}

TEST_F(ProgressScreenTest, CrossLakeWalksEveryoneWhoScored) {
    Plan(6, {{{0, 1, 2}}, {{1, 2, 2}}, {{2, 0, 1}}, {{3, 3, 4}}}, ProgressScene::CrossLake);
    parts.screen->SetActive(true);
    drive->Seconds(1);
    Shot("cross_lake_start");
    drive->Seconds(1.6);
    Shot("cross_lake_walk");
    drive->Seconds(4);
    Shot("cross_lake_rest");
    EXPECT_TRUE(drive->UnknownParameters().empty());
}

TEST_F(ProgressScreenTest, PullRopeLeansToTheLeadingTeam) {
    Plan(8, {{{0, 3, 4}, {4, 3, 4}}, {{1, 2, 2}, {5, 2, 2}}}, ProgressScene::PullRope, 1);
    parts.screen->SetActive(true);
    drive->Seconds(0.6);
    Shot("pull_rope_start");
    drive->Seconds(0.8);
    Shot("pull_rope_pull");
    drive->Seconds(3);
    Shot("pull_rope_rest");
    EXPECT_TRUE(drive->UnknownParameters().empty());
}

TEST_F(ProgressScreenTest, PodiumShowsEveryPlayerOnThePlaceOfTheirRank) {
    Plan(3, {{{0, 0, 0, 7}}, {{1, 0, 0, 4}}, {{2, 0, 0, 4}}, {{3, 0, 0, 9}}}, 0);
    GameplayManager::inGame = false;
    parts.screen->SetActive(true);
    drive->Seconds(0.1);
    Shot("podium_start");
    drive->Seconds(2);
    Shot("podium_rest");
    EXPECT_TRUE(drive->UnknownParameters().empty());
}

}  // namespace
