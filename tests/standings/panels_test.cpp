// The three standings panels on the scenes the game builds: the tower, the lake and the rope.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/gfx/image.h"
#include "platform/gfx/rect_transform.h"
#include "scenes/standings/standings_scenes.h"
#include "standings/block_tower/block_tower_support.h"
#include "standings/block_tower/progress_team_block_tower.h"
#include "standings/cross_lake/progress_team_cross_lake.h"
#include "standings/gui_score_view.h"
#include "standings/pull_rope/progress_team_pull_rope.h"
#include "standings/pull_rope/pull_rope_support.h"
#include "standings_fixture.h"

namespace {

class PanelsTest : public StandingsFixture {
protected:
    GuiProgressScreenData Show(GuiProgressScreenData data, const std::vector<PlayerList>& teams) {
        data.content->SetActive(true);
        GuiScreenProgress::SetTeams(data, teams);
        return data;
    }
    static float Fill(ProgressTeamData* p) { return p->scoreView->bar->fillAmount.value; }
    static float Mapped(ProgressTeamData* p, float share) { return p->scoreView->GetOffsetProgress(share); }
    static int ShownBlocks(ProgressTeamBlockTower* t) {
        int n = 0;
        for (auto& b : t->blocks) n += b->activeSelf();
        return n;
    }
};

TEST_F(PanelsTest, TowerDropsOneBoxOnTheNewTopBlockWhileTheBarFills) {
    struct Case {
        int before, after;
        size_t claws;
        int landing;  // block whose place the box lands on; -1: none
    } cases[] = {{2, 3, 1, 2}, {0, 2, 1, 1}, {2, 2, 0, -1}};
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " -> " + std::to_string(c.after));
        drive->ClearRecords();
        // Sixteen questions: the tower is scaled down to fit, so the claw works under a scaled parent.
        Plan(16, {{Make(0, c.before, c.after)}});
        auto data = Show(progress_look::BuildBlockTower(root), GameplayManager::GetQueueMiniGame()->teams);
        auto* tower = static_cast<ProgressTeamBlockTower*>(data.teams[0].Get());
        EXPECT_EQ(ShownBlocks(tower), c.before);
        EXPECT_NEAR(Fill(tower), c.before ? Mapped(tower, c.before / 16.0f) : 0, 1e-4);  // scale: the questions
        drive->Seconds(1.65);
        EXPECT_EQ(tower->support->objectsPool.size(), 2 * c.claws);
        EXPECT_EQ(Count("16.2"), c.claws);
        drive->Seconds(4);
        EXPECT_EQ(Count("16.3"), c.claws);
        EXPECT_EQ(Count("17"), c.claws);
        EXPECT_EQ(Count("18"), 3 * c.claws);  // the box bounces twice after landing
        EXPECT_EQ(drive->WasSet("Figure", "BlockTower_Celebration"), c.claws > 0);
        EXPECT_NEAR(Fill(tower), Mapped(tower, c.after / 16.0f), 1e-4);
        if (c.landing >= 0) {
            ViewObject* box = tower->support->objectsPool[1].Get();
            const Vec3 at = WorldPosition(*box), target = WorldPosition(*tower->blocks[c.landing]);
            // On the tower even though the tower is scaled (a world x written as local would miss).
            EXPECT_NEAR(at.x, target.x, 0.5f);
            EXPECT_NEAR(at.y, target.y, 0.5f);
            EXPECT_FLOAT_EQ(tower->tower->localScale.x, 12.0f / 16);
        }
        data.content->Destroy();
        drive->Frames(1);
    }
}

TEST_F(PanelsTest, HidingTheTowerMidwayClearsClawAndBoxAndRunsNoEndAction) {
    Plan(4, {{Make(0, 1, 2)}});
    auto data = Show(progress_look::BuildBlockTower(root), GameplayManager::GetQueueMiniGame()->teams);
    auto* tower = static_cast<ProgressTeamBlockTower*>(data.teams[0].Get());
    drive->Seconds(1.7);
    ASSERT_EQ(tower->support->objectsPool.size(), 2u);
    Ref<ViewObject> claw = tower->support->objectsPool[0];
    data.content->SetActive(false);
    drive->Frames(1);
    EXPECT_FALSE(claw);
    EXPECT_TRUE(tower->support->objectsPool.empty());
    EXPECT_EQ(Count("17"), 0u);  // the box never started to fall

    // On an inactive support nothing is made.
    tower->support->CreateBox(tower->blocks[0].Get(), {}, {}, {});
    EXPECT_TRUE(tower->support->objectsPool.empty());
}

TEST_F(PanelsTest, TowerBoundsAndABoxAlreadyOnItsTarget) {
    // Three players on a two-slot panel, and a score with no block below it (0 after 1).
    Plan(4, {{Make(0, 1, 0), Make(1, 1, 0), Make(2, 1, 0)}});
    auto data = Show(progress_look::BuildBlockTower(root), GameplayManager::GetQueueMiniGame()->teams);
    auto* tower = static_cast<ProgressTeamBlockTower*>(data.teams[0].Get());
    EXPECT_EQ(tower->players.size(), 2u);
    drive->Seconds(3);
    EXPECT_TRUE(tower->support->objectsPool.empty());
    EXPECT_EQ(ShownBlocks(tower), 0);
    EXPECT_FLOAT_EQ(Fill(tower), 0);

    // A box at or below its target lands at once instead of falling for ever.
    int ends = 0, touches = 0;
    ViewObject* box = Ui(tower->tower.Get(), "LowBox");
    tower->support->StartRoutine(tower->support->BoxBehaviour(
        box, 10, 50, 35, {}, [&] { ++touches; }, [&] { ++ends; }));
    drive->Frames(2);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(touches, 1);
    EXPECT_NEAR(WorldPosition(*box).y, 50, 1e-3);
}

TEST_F(PanelsTest, ACharacterTheTableLacksLeavesItsSlotEmpty) {
    Plan(4, {{Make(99, 0, 1), Make(1, 0, 1)}});
    auto data = Show(progress_look::BuildBlockTower(root), GameplayManager::GetQueueMiniGame()->teams);
    auto* tower = static_cast<ProgressTeamBlockTower*>(data.teams[0].Get());
    EXPECT_FALSE(tower->players[0].content->activeSelf());
    EXPECT_FALSE(tower->players[0].character);
    EXPECT_TRUE(tower->players[1].content->activeSelf());
    EXPECT_EQ(tower->players[1].playerId, 1);
    drive->Seconds(4);  // the claw still comes for the team
    EXPECT_EQ(Count("17"), 1u);
}

TEST_F(PanelsTest, LakeMarksAndTheWalkToTheNewScore) {
    Plan(4, {{Make(0, 1, 2)}, {Make(1, 3, 3)}});
    auto data = Show(progress_look::BuildCrossLake(root), GameplayManager::GetQueueMiniGame()->teams);
    auto* walker = static_cast<ProgressTeamCrossLake*>(data.teams[0].Get());
    auto* stayer = static_cast<ProgressTeamCrossLake*>(data.teams[1].Get());
    ASSERT_EQ(walker->markPool.size(), 5u);  // one per score, 0..4
    const float top = walker->ropeMaxPoint, bottom = walker->ropeMinPoint;
    for (int k = 0; k < 5; ++k) {
        EXPECT_NEAR(WorldPosition(*walker->markPool[k]).y, top - k / 4.0f * (top - bottom), 1e-3);
        EXPECT_EQ(walker->markPool[k]->activeSelf(), k >= 2) << k;  // behind the new score: hidden at once
    }
    auto holderY = [](ProgressTeamCrossLake* p) { return WorldPosition(*p->players[0].playerHolder).y; };
    EXPECT_NEAR(holderY(walker), walker->GetRopePoint(1, 5).y, 1e-3);
    EXPECT_FALSE(walker->players[1].content->activeSelf());  // a two-slot panel serving one player
    const float before = Fill(walker);
    drive->Seconds(1.9);
    EXPECT_NEAR(holderY(walker), walker->GetRopePoint(1, 5).y, 1e-3);  // still waiting
    drive->Seconds(0.3);
    EXPECT_GT(holderY(walker), walker->GetRopePoint(1, 5).y);
    EXPECT_FLOAT_EQ(walker->players[0].character->GetFloat("CrossLake_Walk"), 1);
    EXPECT_FLOAT_EQ(stayer->players[0].character->GetFloat("CrossLake_Walk"), 0);
    const float distance = std::abs(top - bottom) / 4;
    drive->Seconds(distance / walker->characterSpeed + 0.5);
    EXPECT_NEAR(holderY(walker), walker->GetRopePoint(2, 5).y, 1e-2);
    EXPECT_NEAR(Fill(walker), Mapped(walker, 2 / 4.0f), 1e-4);
    EXPECT_GT(Fill(walker), before);
    EXPECT_NEAR(Fill(stayer), Mapped(stayer, 3 / 4.0f), 1e-4);  // the stayer's bar does not move
    EXPECT_FALSE(walker->rotine.IsRunning());
    EXPECT_GT(Count("step"), 0u);
}

TEST_F(PanelsTest, RopeMovesToTheLeaderOnceBothTeamsReported) {
    struct Case {
        int a, b;
        float animation, forceA, forceB;
    } cases[] = {{3, 1, 0, 1, 0}, {2, 2, 0.5f, 1, 1}, {0, 2, 1, 0, 1}};
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " : " + std::to_string(c.b));
        drive->ClearRecords();
        // Team B's score did not change in the match: no bar effect for it.
        Plan(5, {{Make(0, c.a - 1 < 0 ? 0 : c.a - 1, c.a)}, {Make(1, c.b, c.b)}}, 0, 0);
        auto parts = progress_look::BuildPullRope(root);
        auto data = Show(parts.data, GameplayManager::GetQueueMiniGame()->teams);
        drive->Seconds(0.2);
        EXPECT_EQ(parts.rope->scoreCount, 0);
        EXPECT_FLOAT_EQ(parts.rope->rope->GetFloat("Animation"), c.animation);
        EXPECT_FLOAT_EQ(parts.teamA->players[0].character->GetFloat("PullRope_Force"), c.forceA);
        EXPECT_FLOAT_EQ(parts.teamB->players[0].character->GetFloat("PullRope_Force"), c.forceB);
        ASSERT_EQ(parts.teamA->markPool.size(), 5u);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(parts.teamA->markPool[i]->activeSelf(), i < c.a);
        EXPECT_FLOAT_EQ(parts.teamA->scoreView->lastMax, 4);  // the rope's scale: questions - 1
        drive->Seconds(1);
        EXPECT_EQ(Count("21"), c.a > 0 ? 1u : 0u);  // only the team that scored
        data.content->Destroy();
        drive->Frames(1);
    }
}

TEST_F(PanelsTest, OneQuestionRopeDrawsNoMarksAndAFullOrEmptyBar) {
    Plan(1, {{Make(0, 0, 1)}, {Make(1, 0, 0)}});
    auto parts = progress_look::BuildPullRope(root);
    Show(parts.data, GameplayManager::GetQueueMiniGame()->teams);
    drive->Seconds(2);
    EXPECT_TRUE(parts.teamA->scoreView->marks.empty());
    EXPECT_FLOAT_EQ(Fill(parts.teamA), 1);
    EXPECT_FLOAT_EQ(Fill(parts.teamB), 0);
}

}  // namespace
