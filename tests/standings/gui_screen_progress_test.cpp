/*
 * Covers how the standings screen picks a scene for a mini-game, fills its panels with teams and
 * empties them again. The first tests check the choice alone, from the match's mode and group
 * count. The others use a small screen with one scene of fixed panels, one that copies a template,
 * and a podium, and switch it on and off while reading visible panels, recorded sounds and a
 * shared counter of delayed calls. That counter shows whether a hidden or emptied panel still has
 * work running.
 */
#include "standings/gui_screen_progress.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/random.h"
#include "platform/view_object.h"
#include "standings_fixture.h"
#include "test_support.h"

namespace {

using B = PlayerBattleMode;

// The groups are left empty, since the battle mode depends on their number and not on who is in
// them.
MiniGameMatch MatchOf(int mode, int groups) {
    MiniGameMatch m;
    m.mode = mode;
    m.teams.resize(static_cast<size_t>(groups));
    return m;
}

TEST(GuiScreenProgress, BattleModeFollowsTheFormAndTheGroupCount) {
    // Mode 1 gives 2x2 for two groups and for four alike. In modes 0 and 2 the count decides: up
    // to two groups give 1x1, three or four give 1x3.
    struct Case {
        int mode, groups;
        B battle;
    } cases[] = {{0, 2, B::_1x1}, {2, 2, B::_1x1}, {0, 3, B::_1x3}, {0, 4, B::_1x3},
                 {2, 4, B::_1x3}, {1, 2, B::_2x2}, {1, 4, B::_2x2}, {0, 1, B::_1x1}};
    for (auto& c : cases)
        EXPECT_EQ(GuiScreenProgress::GetBatteMode(MatchOf(c.mode, c.groups)), c.battle)
            << "mode " << c.mode << ", " << c.groups << " groups";
}

TEST(GuiScreenProgress, ProgressIndexIsARandomSceneServingTheBattleMode) {
    auto engine = MakeTestEngine();
    // A fixed seed makes the 300 draws below the same on each run, so the thresholds cannot fail
    // by chance.
    Random::InitState(7);
    auto* progress = ViewObject::Create("progress")->AddComponent<GuiScreenProgress>();
    progress->progressScreen.resize(4);
    progress->progressScreen[0].battleModes = {B::_1x1, B::_1x3};
    progress->progressScreen[1].battleModes = {B::_2x2};
    progress->progressScreen[2].battleModes = {B::_1x3};
    progress->progressScreen[3].battleModes = {B::_2x2, B::_1x3};

    std::map<int, int> picks;
    for (int i = 0; i < 300; ++i) picks[progress->GetProgressIndex(MatchOf(0, 4))]++;
    // Four groups in mode 0 ask for 1x3, which scenes 0, 2 and 3 serve. An even draw gives each
    // about 100 of 300, so 60 leaves room. The size is checked first because picks[index] would
    // insert a missing key.
    EXPECT_EQ(picks.size(), 3u);
    for (int index : {0, 2, 3}) EXPECT_GT(picks[index], 60) << index;

    for (int i = 0; i < 20; ++i) EXPECT_EQ(progress->GetProgressIndex(MatchOf(0, 2)), 0);

    // Scene 0 is the one left and serves 1x1 and 1x3, while mode 1 asks for 2x2.
    progress->progressScreen.resize(1);
    EXPECT_EQ(progress->GetProgressIndex(MatchOf(1, 2)), -1);  // no scene serves 2x2
}

// A panel that counts its fills and its delayed call.
class CountingPanel : public ProgressTeamData {
public:
    int fills = 0;
    // Points at the fixture's counter, which outlives the panel. It has to be set before the panel
    // is filled, because the delayed call writes through it.
    int* delayed = nullptr;
    PlayerList last;
    void SetPlayers(const PlayerList& t) override {
        ++fills;
        last = t;
        ProgressTeamData::SetPlayers(t);
        // Stands for an effect that a real panel starts when filled. It must not fire once the
        // panel has been hidden or destroyed within the 0.1 seconds.
        Invoke([this] { ++*delayed; }, 0.1f);
    }
};

class ProgressScreenLogic : public StandingsFixture {
protected:
    void SetUp() override {
        StandingsFixture::SetUp();
        screenObject = Ui(root, "Progress").Size(1920, 1080);
        progress = screenObject->AddComponent<GuiScreenProgress>();
        progress->scene = screenObject;
        // Scene 0: three fixed panels; scene 1: a template; both loop a sound.
        GuiProgressScreenData fixed;
        fixed.content = Ui(screenObject, "Fixed").object();
        for (int i = 0; i < 3; ++i) {
            auto* panel = Ui(fixed.content.Get(), "Panel").object()->AddComponent<CountingPanel>();
            panel->delayed = &delayed;
            // Panels start hidden, so one that is visible later was shown by SetTeams.
            panel->viewObject()->SetActive(false);
            fixed.teams.emplace_back(panel);
        }
        fixed.battleModes = {B::_1x3};
        fixed.backgroundSounds = {"pull"};
        GuiProgressScreenData copies;
        copies.content = Ui(screenObject, "Copies").object();
        copies.teamData = Template<ProgressTeamData>("Team", copies.content.Get(), [this](ViewObject* r) {
            auto* panel = r->AddComponent<CountingPanel>();
            panel->delayed = &delayed;
            return panel;
        });
        copies.battleModes = {B::_1x1};
        copies.backgroundSounds = {"step"};
        for (auto* s : {&fixed, &copies}) s->content->SetActive(false);
        // The list takes copies of both structs, so the tests go through progress->progressScreen;
        // the locals end with SetUp, while the objects they refer to stay in the tree.
        progress->progressScreen = {fixed, copies};
        podiumObject = Ui(screenObject, "Podium");
        auto* podium = podiumObject->AddComponent<CountingPanel>();
        podium->delayed = &delayed;
        podiumObject->SetActive(false);
        progress->endProgressScreen = podium;
        drive->Frames(1);
    }
    // Gives n teams of one player each, with the team's index as character, so a panel's player
    // tells which team it received.
    std::vector<PlayerList> Teams(int n) {
        std::vector<PlayerList> teams;
        for (int i = 0; i < n; ++i) teams.push_back({Make(i, 0, 1)});
        return teams;
    }
    // The cast holds for scene 0 alone, whose three panels were made as CountingPanel above; i
    // runs from 0 to 2.
    CountingPanel* Fixed(int i) { return static_cast<CountingPanel*>(progress->progressScreen[0].teams[i].Get()); }
    size_t Shown(GuiProgressScreenData& s) {
        size_t n = 0;
        for (auto& t : s.teams) n += t && t->viewObject()->activeSelf();
        return n;
    }

    ViewObject* screenObject = nullptr;
    ViewObject* podiumObject = nullptr;
    GuiScreenProgress* progress = nullptr;
    int delayed = 0;
};

TEST_F(ProgressScreenLogic, FixedPanelsShowTheFirstTeamsAndCopiesOnePerTeam) {
    auto& fixed = progress->progressScreen[0];
    GuiScreenProgress::SetTeams(fixed, Teams(4));  // one team more than panels
    EXPECT_EQ(Shown(fixed), 3u);
    // Panels are filled in order, so the third one holds team 2 and the fourth team has no place.
    EXPECT_EQ(Fixed(2)->last[0]->character, 2);
    GuiScreenProgress::SetTeams(fixed, Teams(2));  // the third panel stays hidden
    EXPECT_EQ(Shown(fixed), 2u);
    // Still 1 from the first call: a panel without a team is hidden, not filled with an empty one.
    EXPECT_EQ(Fixed(2)->fills, 1);

    auto& copies = progress->progressScreen[1];
    GuiScreenProgress::SetTeams(copies, Teams(3));
    ASSERT_EQ(copies.teams.size(), 3u);
    EXPECT_EQ(Shown(copies), 3u);
    // Held outside the list, because an empty list alone would not prove that the copy itself was
    // destroyed.
    Ref<ProgressTeamData> first = copies.teams[0];
    drive->ClearRecords();
    GuiScreenProgress::CleansTeams(copies);
    drive->Frames(1);
    EXPECT_TRUE(copies.teams.empty());
    EXPECT_FALSE(first);  // destroyed
    EXPECT_EQ(drive->SoundIds(SoundControllerBehaviour::Stop), (std::vector<std::string>{"step"}));
}

TEST_F(ProgressScreenLogic, EmptyingAScenestopsItsPanelsDelayedCalls) {
    // The roulette empties the scenes right after they were filled: nothing of them may run on.
    GuiScreenProgress::SetTeams(progress->progressScreen[0], Teams(3));
    GuiScreenProgress::SetTeams(progress->progressScreen[1], Teams(2));
    GuiScreenProgress::CleansTeams(progress->progressScreen[0]);
    GuiScreenProgress::CleansTeams(progress->progressScreen[1]);
    // Well past the 0.1 second delay, so any of the five filled panels whose call survived would
    // have counted by now.
    drive->Seconds(0.5);
    EXPECT_EQ(delayed, 0);
}

TEST_F(ProgressScreenLogic, InAGameTheMiniGamesSceneShowsWithItsLoopAndClosingSilencesIt) {
    // The third argument is the index of the scene to show, here the one with fixed panels; -1
    // further down means that none fits.
    Plan(3, Teams(4), 0);
    progress->SetActive(true);
    EXPECT_TRUE(progress->progressScreen[0].content->activeSelf());
    EXPECT_FALSE(progress->progressScreen[1].content->activeSelf());
    EXPECT_EQ(Shown(progress->progressScreen[0]), 3u);
    EXPECT_EQ(drive->SoundIds(SoundControllerBehaviour::PlayLoop), (std::vector<std::string>{"pull"}));
    // Cleared after the loop has started, so that the count of "pull" below sees the stop and not
    // the start.
    drive->ClearRecords();
    progress->SetActive(false);
    drive->Seconds(0.5);
    EXPECT_FALSE(progress->progressScreen[0].content->activeSelf());
    EXPECT_EQ(Count("pull"), 1u);  // stopped
    EXPECT_EQ(delayed, 0);         // the fills' delayed calls died with the close

    // No scene serves the mini-game: nothing is shown, nothing indexes the empty pick.
    Plan(3, Teams(2), -1);
    progress->SetActive(true);
    for (auto& s : progress->progressScreen) EXPECT_FALSE(s.content->activeSelf());
}

TEST_F(ProgressScreenLogic, AfterTheGameEveryScenIsHiddenAndSilentAndThePodiumHoldsEveryPlayer) {
    auto teams = Teams(4);
    Plan(3, teams, 0);
    progress->SetActive(true);
    drive->Seconds(0.5);
    // The game ends while the tower is shown; the podium comes up in the same screen.
    GameplayManager::inGame = false;
    drive->ClearRecords();
    // Switched on again without being closed in between, so the screen has to clear the scene of
    // the running game itself before it shows the podium.
    progress->SetActive(true);
    EXPECT_FALSE(progress->progressScreen[0].content->activeSelf());
    EXPECT_EQ(Shown(progress->progressScreen[0]), 0u);
    EXPECT_GE(Count("pull"), 1u);  // stopped
    EXPECT_TRUE(drive->SoundIds(SoundControllerBehaviour::PlayLoop).empty());
    ASSERT_TRUE(podiumObject->activeSelf());
    auto* podium = static_cast<CountingPanel*>(progress->endProgressScreen.Get());
    // The podium takes the flat list of players from the configuration, not one team per panel:
    // four teams of one make four players here.
    EXPECT_EQ(podium->last, GameManager::config().players);
    EXPECT_EQ(podium->last.size(), 4u);
}

}  // namespace
