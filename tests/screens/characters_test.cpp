/*
 * Tests the lookup of a character by id in a GuiData table, and the team group that draws its
 * players with icons from that table. MakeTable fills the table with ids 3 and 5, and Playing
 * makes a player that refers to a character by number. GetPlayer is static and finds the table by
 * itself, so the table must exist before a group can show icons.
 */
#include <gtest/gtest.h>

#include "platform/gfx/widgets.h"
#include "screens/gui_data.h"
#include "screens/gui_team_group.h"
#include "test_support.h"

namespace {

class CharactersTest : public ::testing::Test {
protected:
    void TearDown() override { engine->DestroyEverything(); }
    GuiData* MakeTable() {
        auto* table = ViewObject::Create("Characters")->AddComponent<GuiData>();
        for (int id : {3, 5}) {
            GuiPlayerData p;
            p.id = id;
            p.faceIcon = Texture2D::Solid(4, 4, {1, 0, 0, 1});
            p.penalityIcon = Texture2D::Solid(4, 4, {0, 0, 1, 1});
            table->players.push_back(p);
        }
        return table;
    }
    static Player Playing(int character) {
        auto p = std::make_shared<PlayerData>();
        p->character = character;
        return p;
    }
    std::unique_ptr<Engine> engine = MakeTestEngine();
};

TEST_F(CharactersTest, GetPlayerNeedsATableAndTheId) {
    EXPECT_FALSE(GuiData::GetPlayer(3));
    GuiData* table = MakeTable();
    EXPECT_EQ(GuiData::GetPlayer(5)->id, 5);
    EXPECT_FALSE(GuiData::GetPlayer(4));
    table->viewObject()->Destroy();
    // Destroy takes effect at the end of the frame, so the lookup finds nothing only after this.
    engine->Frame();
    EXPECT_FALSE(GuiData::GetPlayer(5));
}

TEST_F(CharactersTest, TeamGroupShowsFacesOrCardsAndToggles) {
    GuiData* table = MakeTable();
    ViewObject* root = Widgets::Create("Group", nullptr, {400, 100});
    // Kept inactive while the fields are filled in, so the group starts with its layout, button
    // and template already set.
    root->SetActive(false);
    ViewObject* row = Widgets::Create("Row", root, {400, 100});
    auto* layout = row->AddComponent<HorizontalLayoutGroup>();
    auto* group = root->AddComponent<GuiTeamGroup>();
    group->alignment = layout;
    group->selectButton = root->AddComponent<Button>();
    group->playerModel = Template<ViewObject>("Player", row, [](ViewObject* o) {
        RectTransform::Of(o)->sizeDelta = {80, 80};
        Widgets::Create("Picture", o, {80, 80})->AddComponent<Image>();
        return o;
    });
    ViewObject* example = group->playerModel.MakeExample();
    example->SetActive(true);
    root->SetActive(true);
    EXPECT_FALSE(example->activeSelf());  // the template is hidden when the group is created

    // False picks the penality icon; true, further down, picks the face icon. Character 9 is not
    // in the table but still gets an entry, so the size is 3.
    group->SetPlayers({Playing(3), Playing(9), Playing(5)}, false);
    ASSERT_EQ(group->players.size(), 3u);
    EXPECT_EQ(group->players[0].icon->texture, table->players[0].penalityIcon);
    EXPECT_EQ(group->players[1].icon->texture, nullptr);  // an unknown character shows nothing
    EXPECT_EQ(group->players[2].id, 5);
    EXPECT_LT(group->players[0].o->localPosition.x, group->players[2].o->localPosition.x);  // laid out at once
    group->ResetGroup();
    EXPECT_TRUE(group->players.empty());
    group->SetPlayers({Playing(3)}, true);
    EXPECT_EQ(group->players[0].icon->texture, table->players[0].faceIcon);

    std::vector<bool> raised;
    group->onSelect.AddListener([&](bool on) { raised.push_back(on); });
    // The button and Click both toggle: off to on raises true, on to off raises false. SetSelect
    // with true as second argument changes isOn without raising, so the count stays 2.
    group->selectButton->onClick.Invoke();
    group->Click();
    EXPECT_FALSE(group->isOn);
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
    group->SetSelect(true, true);
    EXPECT_TRUE(group->isOn);
    EXPECT_EQ(raised.size(), 2u);
}

}  // namespace
