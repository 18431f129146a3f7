/*
 * Seats players on a podium that has several layouts and checks which layout is shown, which place
 * each character gets and what a second call leaves behind. The fixture builds one layout of three
 * places and one of two, both inactive, and tests pass players with chosen totals to SetPlayers.
 * The outcome is read back from the component's own `model` and `players` lists and from the
 * active flag of the scenes. Frames are stepped by hand, because destroyed figures go only at the
 * end of a frame.
 */
#include <gtest/gtest.h>

#include "platform/gfx/text.h"
#include "standings/podium/progress_team_podium.h"
#include "standings_fixture.h"
#include "support/anim_helpers.h"

namespace {

class PodiumTest : public StandingsFixture {
protected:
    void SetUp() override {
        // The base call comes first: it creates `root` and `drive`, which the lines below use.
        StandingsFixture::SetUp();
        ViewObject* o = Ui(root, "Podium").Size(1600, 800);
        podium = o->AddComponent<ProgressTeamPodium>();
        podium->model = {Layout("Three", 3), Layout("Two", 2)};
        drive->Frames(1);
    }
    // Hangs the layout under the podium's own object, so `podium` must be set before the call. The
    // scene is left inactive, so that a layout found active later was switched on by SetPlayers.
    PodiumModel Layout(const std::string& name, int places) {
        PodiumModel m;
        m.scene = Ui(podium->viewObject(), name).object();
        for (int i = 0; i < places; ++i) {
            ViewObject* place = Ui(m.scene.Get(), "Place" + std::to_string(i + 1));
            place->AddComponent<AlignViewObject>()->dimension = {600, 0};
            m.teamHolder.emplace_back(place);
        }
        m.scene->SetActive(false);
        return m;
    }
    // The position in `totals` becomes the character id: {5, 3} gives character 0 with 5 points
    // and character 1 with 3.
    static PlayerList Scores(std::vector<int> totals) {
        PlayerList out;
        int id = 0;
        for (int s : totals) out.push_back(Make(id++, 0, 0, s));
        return out;
    }
    // Character ids on each place of layout `layout`, places in order.
    std::vector<std::vector<int>> Places(int layout) {
        std::vector<std::vector<int>> out;
        for (auto& place : podium->model[layout].teamHolder) {
            std::vector<int> ids;
            // The slots form one flat list, so each place picks out those that name it as holder.
            // A place without players still adds an empty list, which keeps the indices equal to
            // the place numbers.
            for (auto& slot : podium->players)
                if (slot.playerHolder == place) ids.push_back(slot.playerId);
            out.push_back(ids);
        }
        return out;
    }
    int ShownLayout() {
        // Stays -1 when no scene is active.
        int shown = -1;
        for (size_t i = 0; i < podium->model.size(); ++i)
            if (podium->model[i].scene && podium->model[i].scene->activeSelf()) shown = static_cast<int>(i);
        return shown;
    }

    ProgressTeamPodium* podium = nullptr;
};

TEST_F(PodiumTest, RanksShareAPlaceAndTheFirstLayoutWithEnoughPlacesIsUsed) {
    using Places3 = std::vector<std::vector<int>>;
    struct Case {
        std::vector<int> totals;
        int layout;
        Places3 places;
    } cases[] = {
        {{5, 3, 3, 1}, 0, {{0}, {1, 2}, {3}}},  // ties stand together, in game order
        {{4, 4, 4, 4}, 0, {{0, 1, 2, 3}, {}, {}}},
        {{9, 7, 5, 3}, 1, {{0}, {1, 2, 3}}},  // no four places: the last layout, the rest on its last place
        {{1, 6}, 0, {{1}, {0}, {}}},
        {{}, 0, {{}, {}, {}}},
    };
    // The later layout has fewer places: with four ranks, neither fits and the last one is used.
    for (auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.totals));
        podium->SetPlayers(Scores(c.totals));
        EXPECT_EQ(ShownLayout(), c.layout);
        EXPECT_EQ(Places(c.layout), c.places);
        drive->Seconds(0.2);
    }
    EXPECT_TRUE(drive->WasSet("Figure", "ChangeScreen"));
    EXPECT_TRUE(drive->UnknownParameters().empty());
}

TEST_F(PodiumTest, RankGroupsAreDenseAndKeepGameOrder) {
    // Three distinct totals make three groups: 9 for characters 0 and 2, 4 for characters 1 and 3,
    // and 2 for character 4.
    auto groups = ProgressTeamPodium::RankGroups(Scores({9, 4, 9, 4, 2}));
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0][0]->character, 0);
    EXPECT_EQ(groups[0][1]->character, 2);
    EXPECT_EQ(groups[1][0]->character, 1);
    EXPECT_EQ(groups[1][1]->character, 3);
    EXPECT_EQ(groups[2][0]->character, 4);
}

TEST_F(PodiumTest, UnusableLayoutsAreSkippedAndWithNoneNothingIsPlaced) {
    PodiumModel noScene;
    // Borrows real places, so that the lack of a scene is the only thing that rules this layout
    // out.
    noScene.teamHolder = podium->model[0].teamHolder;
    PodiumModel noPlaces;
    noPlaces.scene = Ui(podium->viewObject(), "Empty").object();
    // Inserting two layouts in front moves "Three" from index 0 to 2.
    podium->model.insert(podium->model.begin(), {noScene, noPlaces});
    podium->SetPlayers(Scores({3, 2}));
    EXPECT_EQ(ShownLayout(), 2);  // "Three", the first usable one
    EXPECT_EQ(podium->players.size(), 2u);

    podium->model = {noScene, noPlaces};
    podium->SetPlayers(Scores({3, 2}));
    // Two players were listed after the call before, so an empty list means the old slots were
    // dropped too.
    EXPECT_TRUE(podium->players.empty());
    drive->Frames(1);
}

TEST_F(PodiumTest, ASecondGamesPodiumHoldsOnlyItsOwnCharacters) {
    podium->SetPlayers(Scores({5, 3, 3, 1}));
    drive->Frames(1);
    // Character 7 has 8 points against 2 for character 6, so it takes the first place although it
    // comes second in the list.
    PlayerList second = {Make(6, 0, 0, 2), Make(7, 0, 0, 8)};
    podium->SetPlayers(second);
    drive->Frames(1);  // the first game's figures are destroyed at the end of the frame
    std::vector<std::string> figures;
    for (auto& place : podium->model[0].teamHolder)
        for (int i = 0; i < place->childCount(); ++i) figures.push_back(place->GetChild(i)->name);
    EXPECT_EQ(figures, (std::vector<std::string>{"Character_penguin", "Character_koala"}));
    ASSERT_EQ(podium->players.size(), 2u);
    EXPECT_EQ(podium->players[0].targetScore, 8);
}

}  // namespace
