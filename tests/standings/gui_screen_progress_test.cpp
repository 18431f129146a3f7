/*
 * Checks how a match is mapped to a battle mode and how a progress scene is drawn at random among
 * those that serve that mode. GetProgressIndex returns an index into progressScreen, or -1 when no
 * scene fits.
 */
#include "standings/gui_screen_progress.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/random.h"
#include "platform/view_object.h"
#include "test_support.h"

namespace {

using B = PlayerBattleMode;

MiniGameMatch MatchOf(int mode, int groups) {
    MiniGameMatch m;
    m.mode = mode;
    m.teams.resize(static_cast<size_t>(groups));
    return m;
}

TEST(GuiScreenProgress, BattleModeFollowsTheFormAndTheGroupCount) {
    struct Case {
        int mode, groups;
        // Mode 1 gives 2x2 for both group counts tried. Modes 0 and 2 go by the groups: one or two
        // give 1x1, three or four give 1x3.
        B battle;
    } cases[] = {{0, 2, B::_1x1}, {2, 2, B::_1x1}, {0, 3, B::_1x3}, {0, 4, B::_1x3},
                 {2, 4, B::_1x3}, {1, 2, B::_2x2}, {1, 4, B::_2x2}, {0, 1, B::_1x1}};
    for (auto& c : cases)
        EXPECT_EQ(GuiScreenProgress::GetBatteMode(MatchOf(c.mode, c.groups)), c.battle)
            << "mode " << c.mode << ", " << c.groups << " groups";
}

TEST(GuiScreenProgress, ProgressIndexIsARandomSceneServingTheBattleMode) {
    auto engine = MakeTestEngine();
    Random::InitState(7);
    auto* progress = ViewObject::Create("progress")->AddComponent<GuiScreenProgress>();
    progress->progressScreen.resize(4);
    progress->progressScreen[0].battleModes = {B::_1x1, B::_1x3};
    progress->progressScreen[1].battleModes = {B::_2x2};
    progress->progressScreen[2].battleModes = {B::_1x3};
    progress->progressScreen[3].battleModes = {B::_2x2, B::_1x3};

    std::map<int, int> picks;
    // Mode 0 with four groups is 1x3, served by scenes 0, 2 and 3. An even draw gives each about
    // 100 of 300, so the floor of 60 leaves room for chance.
    for (int i = 0; i < 300; ++i) picks[progress->GetProgressIndex(MatchOf(0, 4))]++;
    // Checked before the loop below, because reading a missing key with [] would add it. Three
    // keys also rule out scene 1.
    EXPECT_EQ(picks.size(), 3u);
    for (int index : {0, 2, 3}) EXPECT_GT(picks[index], 60) << index;

    for (int i = 0; i < 20; ++i) EXPECT_EQ(progress->GetProgressIndex(MatchOf(0, 2)), 0);

    // Only scene 0 is left, and it serves 1x1 and 1x3.
    progress->progressScreen.resize(1);
    EXPECT_EQ(progress->GetProgressIndex(MatchOf(1, 2)), -1);  // no scene serves 2x2
}

}  // namespace
