/*
 * Activates the progress screen on plans made up by each test and lets fixed amounts of time pass.
 * The first four tests keep pictures of the scenes and check that no unknown parameter was
 * recorded. The others check positions on a very long plan, the choice of a scene for each battle
 * mode, and the sounds. All of them use the same fixture, under three names that give them
 * separate suites in the test results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "platform/gfx/image.h"
#include "platform/gfx/rect_transform.h"
#include "progress_fixture.h"
#include "scenes/sound_table.h"
#include "scenes/standings/progress_look.h"
#include "standings/block_tower/block_tower_support.h"
#include "standings/block_tower/progress_team_block_tower.h"
#include "standings/cross_lake/progress_team_cross_lake.h"
#include "standings/gui_score_view.h"
#include "standings/podium/progress_team_podium.h"
#include "standings/pull_rope/progress_team_pull_rope.h"
#include "standings/pull_rope/pull_rope_support.h"

namespace {

using ProgressScreenTest = ProgressFixture;

// The second team stays at 2 points and gets no box; the other three each gained one. The pauses
// are chosen so that the pictures catch the claw, the fall and the rest.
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

// Uses the same scores as the tower, so three characters walk and the second stays where it is.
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

// Both members of a team carry the same score. The first team goes from 3 to 4 while the second
// stays at 2, so the rope should lean to the first.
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

// The totals 7, 4, 4 and 9 put character 3 first and character 0 second, and leave characters 1
// and 2 tied.
TEST_F(ProgressScreenTest, PodiumShowsEveryPlayerOnThePlaceOfTheirRank) {
    Plan(3, {{{0, 0, 0, 7}}, {{1, 0, 0, 4}}, {{2, 0, 0, 4}}, {{3, 0, 0, 9}}}, 0);
    // Plan has just set this flag to true; it must be false before the activation for the podium
    // to be shown in place of a scene.
    GameplayManager::inGame = false;
    parts.screen->SetActive(true);
    drive->Seconds(0.1);
    Shot("podium_start");
    drive->Seconds(2);
    Shot("podium_rest");
    EXPECT_TRUE(drive->UnknownParameters().empty());
}

}  // namespace

namespace {

using ProgressScreenLong = ProgressFixture;

// Inside the stage, which the playing screen's buttons leave free.
::testing::AssertionResult OnStage(ViewObject* o) {
    // Tests the object's position and not its outline. The stage is centred on (-110, -95), so
    // half its size is allowed on either side of that point. The result carries the name and place
    // of an object that lies outside.
    const Vec3 p = WorldPosition(*o);
    const Vec2 half = progress_look::kStageSize * 0.5f;
    if (std::abs(p.x - (-110)) <= half.x && std::abs(p.y - (-95)) <= half.y) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << o->name << " at " << p.x << ", " << p.y;
}

TEST_F(ProgressScreenLong, TwentyQuestionsOfTwoTeamsStillFitEveryScene) {
    // The fixed-order planning may give a mini-game more than the usual twelve questions.
    for (int scene : {ProgressScene::BlockTower, ProgressScene::CrossLake, ProgressScene::PullRope}) {
        SCOPED_TRACE(scene);
        // With 19 of 20 points the first team stands near the far end of each scene, where a
        // layout that is too long would leave the stage first.
        Plan(20, {{{0, 18, 19}, {4, 18, 19}}, {{1, 12, 12}, {5, 12, 12}}}, scene, 1);
        parts.screen->SetActive(true);
        drive->Seconds(1.5);
        Shot("long_" + std::to_string(scene) + "_mid");
        drive->Seconds(5);
        Shot("long_" + std::to_string(scene) + "_rest");
        auto& teams = Scene(scene).teams;
        ASSERT_EQ(teams.size(), 2u);
        if (scene == ProgressScene::BlockTower) {
            auto* tower = static_cast<ProgressTeamBlockTower*>(teams[0].Get());
            // Index 17 is the 18th block, the last one earned before this match, so it must
            // already be standing when the new box arrives.
            EXPECT_TRUE(tower->blocks[17]->activeSelf());
            EXPECT_TRUE(OnStage(tower->blocks[17].Get()));
            EXPECT_TRUE(OnStage(tower->support->objectsPool.at(1).Get()));  // the box, on block 19's place
        } else if (scene == ProgressScene::CrossLake) {
            auto* lake = static_cast<ProgressTeamCrossLake*>(teams[0].Get());
            // Twenty questions need 21 marks, one for the start and one for each point. A team
            // with 19 points therefore stands on point 19 of 21, and the last mark is the one that
            // could fall off the stage.
            ASSERT_EQ(lake->markPool.size(), 21u);
            EXPECT_TRUE(OnStage(lake->markPool.back().Get()));
            EXPECT_NEAR(WorldPosition(*lake->players[0].playerHolder).y, lake->GetRopePoint(19, 21).y, 1);
        } else {
            EXPECT_EQ(parts.ropeTeamA->markPool.size(), 20u);
            EXPECT_TRUE(OnStage(parts.ropeTeamA->socketPool.back().Get()));
        }
        // Switching the screen off lets the next round's activation start again with its own plan.
        parts.screen->SetActive(false);
    }
    EXPECT_TRUE(drive->UnknownParameters().empty());
}

// Builds each mode's match by hand: four single teams for _1x3, two single teams for _1x1 and two
// teams in mode 1 for _2x2. A negative index would mean that no scene suits the match.
TEST_F(ProgressScreenLong, EveryBattleModeHasAScene) {
    for (auto mode : {PlayerBattleMode::_1x3, PlayerBattleMode::_1x1, PlayerBattleMode::_2x2}) {
        MiniGameMatch m;
        m.mode = mode == PlayerBattleMode::_2x2 ? 1 : 0;
        m.teams.resize(mode == PlayerBattleMode::_1x3 ? 4 : 2);
        EXPECT_GE(parts.screen->GetProgressIndex(m), 0) << static_cast<int>(mode);
    }
}

}  // namespace

namespace {

using ProgressScreenSounds = ProgressFixture;

// Plays all three scenes with one team scoring and one not, and collects the sounds across them,
// as the driver's records are not cleared in between.
TEST_F(ProgressScreenSounds, EverySoundTheStandingsPlayIsInTheGamesSoundTable) {
    std::set<std::string> table;
    for (const GameSound& s : GameSounds()) table.insert(s.id);
    Plan(4, {{{0, 1, 2}, {1, 1, 2}}, {{2, 0, 0}, {3, 0, 0}}}, ProgressScene::BlockTower, 1);
    parts.screen->SetActive(true);
    drive->Seconds(6);
    for (int scene : {ProgressScene::CrossLake, ProgressScene::PullRope}) {
        Plan(4, {{{0, 1, 2}, {1, 1, 2}}, {{2, 0, 0}, {3, 0, 0}}}, scene, 1);
        parts.screen->SetActive(true);
        drive->Seconds(6);
    }
    parts.screen->SetActive(false);
    std::set<std::string> heard;
    for (auto& id : drive->SoundIds()) heard.insert(id);
    // The two loops need each other: this one catches ids that the table lacks, and the next one
    // makes sure that the expected sounds were played, since an empty set would pass here.
    for (auto& id : heard) EXPECT_TRUE(table.count(id)) << id;
    for (const char* id : {"16.2", "16.3", "17", "18", "21", "star", "step", "pull"})
        EXPECT_TRUE(heard.count(id)) << id;
}

}  // namespace
