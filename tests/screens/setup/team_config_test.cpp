/*
 * Drives the team screen of the game scene, where typing a name into a card chooses that character
 * and the start button turns the named cards into players. The fixture fills in a configuration
 * and opens the screen; the tests then name cards and read back the card's look, the recorded
 * voices, the state of the start button and the player list in GameManager::config(). That
 * configuration is shared state, so a test that changes the mini-games does it before it resets
 * the screen. The last test does without the scene and builds a table and four cards by hand, to
 * reach combinations of ids chosen for it.
 */
#include <gtest/gtest.h>

#include <set>

#include "gameplay/gui_screen_mini_game.h"
#include "platform/gfx/graphic.h"
#include "platform/gfx/image.h"
#include "platform/gfx/input_field.h"
#include "platform/gfx/keyboard_navigation.h"
#include "platform/gfx/rect_transform.h"
#include "platform/gfx/selectable.h"
#include "screens/gui_data.h"
#include "screens/setup/gui_screen_team_config.h"
#include "setup_fixture.h"

namespace {

using M = MiniGamesMode;
using B = SoundControllerBehaviour;

class TeamConfigTest : public SetupSceneTest {
protected:
    // The base SetUp replaces the configuration with a default one, so the fields are filled in
    // after it and before the screen opens.
    void SetUp() override {
        SetupSceneTest::SetUp();
        auto& config = GameManager::config();
        config.years = {static_cast<int>(AgeMode::Blue)};
        config.totalTime = 3;
        config.themes = {"Zoo"};
        config.miniGames = {M::Quiz_Solo};
        scene.manager->SetScreen(ScreenIndex::TeamConfig);
        ASSERT_TRUE(drive->RunUntil([&] { return Settled(ScreenIndex::TeamConfig); }, 5));
        drive->Seconds(0.4);
        screen = scene.teamConfig.screen;
    }
    ::testing::AssertionResult Name(int card, const std::string& text) {
        // Return is sent only when the typing worked; a failure goes back unchanged, so the
        // caller's ASSERT_TRUE prints its reason.
        auto r = drive->Type(UiProbe::PathOf(scene.teamConfig.names[static_cast<size_t>(card)]->viewObject()), text);
        if (r) drive->Key("Return");
        return r;
    }
    GameTeamSelector* Card(int i) { return scene.teamConfig.cards[static_cast<size_t>(i)]; }
    // The character voices played (clicks and typing sounds aside).
    std::vector<std::string> Voices() {
        std::vector<std::string> out;
        // An id counts as a voice when it holds an underscore, as "lion_happy" does. The order of
        // the records is kept, so comparing with a vector also checks that nothing else was
        // voiced.
        for (const std::string& id : drive->SoundIds(B::Play))
            if (id.find('_') != std::string::npos) out.push_back(id);
        return out;
    }
    GuiScreenTeamConfig* screen = nullptr;
};

TEST_F(TeamConfigTest, EveryCardShowsItsCharactersPicture) {
    // The table's card pictures are there when the cards wake, not filled in later.
    for (int i = 0; i < static_cast<int>(scene.teamConfig.cards.size()); ++i) {
        // The cast gives null when the icon is another kind of graphic, and the assertion stops
        // the test before the pointer is used.
        auto* picture = dynamic_cast<Image*>(Card(i)->iconImage.Get());
        ASSERT_NE(picture, nullptr) << i;
        // Checked apart from the comparison below, which would also pass if both textures were
        // empty.
        EXPECT_TRUE(picture->texture) << i;
        EXPECT_EQ(picture->texture, GuiData::GetPlayer(Card(i)->id)->penalityIcon) << i;
    }
}

TEST_F(TeamConfigTest, NamingACardChoosesItWithItsVoice) {
    drive->ClearRecords();
    ASSERT_TRUE(Name(0, "A"));
    EXPECT_TRUE(Card(0)->selected);
    EXPECT_FLOAT_EQ(Card(0)->content->anchoredPosition().y, GameTeamSelector::kRaise);
    EXPECT_FLOAT_EQ(Card(0)->teamImage->color.a, 1);
    EXPECT_EQ(Voices(), std::vector<std::string>{"lion_happy"});
    // A second letter plays nothing more.
    drive->ClearRecords();
    ASSERT_TRUE(drive->Click(scene.teamConfig.names[0]->viewObject()));
    // The name goes from "A" to "Ana", filled before and after, so the card's choice does not
    // change.
    scene.teamConfig.names[0]->SetText("Ana");
    EXPECT_TRUE(Voices().empty());
    // Clearing the name lowers the card, with the sad voice.
    scene.teamConfig.names[0]->SetText("");
    EXPECT_FALSE(Card(0)->selected);
    EXPECT_FLOAT_EQ(Card(0)->content->anchoredPosition().y, 0);
    EXPECT_FLOAT_EQ(Card(0)->teamImage->color.a, 0.8f);
    // The records were last cleared before "Ana", so this one entry covers both the longer name
    // and the clearing.
    EXPECT_EQ(Voices(), std::vector<std::string>{"lion_sad"});
}

TEST_F(TeamConfigTest, NextNeedsTwoOrFourPlayersAndFourForTheMemoryTeam) {
    struct Case {
        int players;
        bool memoryTeam;
        bool enabled;
    };
    // Three and five players rule out a plain minimum of two, and two players are enough only
    // without the memory team.
    const Case cases[] = {{1, false, false}, {2, false, true}, {3, false, false}, {4, false, true},
                          {5, false, false}, {2, true, false}, {4, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.players) + (c.memoryTeam ? " with the memory team" : ""));
        GameManager::config().miniGames =
            c.memoryTeam ? std::vector<M>{M::Quiz_Solo, M::MemoryGame_Team} : std::vector<M>{M::Quiz_Solo};
        // The reset has to empty the cards of the case before: going from five players to two
        // writes cards 0 and 1 only, and a "P" left on cards 2 to 4 would keep the count at five.
        screen->ResetConfig();
        for (int i = 0; i < c.players; ++i) scene.teamConfig.names[static_cast<size_t>(i)]->SetText("P");
        EXPECT_EQ(scene.teamConfig.start->interactable, c.enabled);
    }
}

TEST_F(TeamConfigTest, ComingBackStartsEmptyAndQuiet) {
    // Four named cards enable the start button, so finding it disabled at the end proves that the
    // reset reached it.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(Name(i, std::string("P").append(std::to_string(i))));
    // Cleared before the click, so a sad voice from cards being lowered by the reset would be
    // caught too.
    drive->ClearRecords();
    ASSERT_TRUE(drive->Click(scene.teamConfig.back));  // to the configuration, which resets the cards
    ASSERT_TRUE(drive->RunUntil([&] { return Settled(ScreenIndex::GameConfig); }, 5));
    scene.manager->SetScreen(ScreenIndex::TeamConfig);
    ASSERT_TRUE(drive->RunUntil([&] { return Settled(ScreenIndex::TeamConfig); }, 5));
    for (auto* card : scene.teamConfig.cards) {
        EXPECT_FALSE(card->selected);
        EXPECT_EQ(card->Name(), "");
        EXPECT_FLOAT_EQ(card->content->anchoredPosition().y, 0);
    }
    EXPECT_TRUE(Voices().empty());
    EXPECT_FALSE(scene.teamConfig.start->interactable);
}

TEST_F(TeamConfigTest, PlayersAreTheNamedCardsInAFreshRandomOrderEachTime) {
    const char* names[] = {"Ana", "Bia", "Caio", "Davi"};
    // These numbers serve both as card positions and as the expected character ids. The gaps
    // between them would expose a player numbered by its place among the named cards.
    const int cards[] = {1, 3, 4, 6};
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(Name(cards[i], names[i]));
    std::set<std::vector<int>> orders;
    for (int run = 0; run < 12; ++run) {
        // Each call has to rebuild the list: if it appended, the second run would already find
        // eight players.
        screen->CreateTeams();
        const PlayerList& players = GameManager::config().players;
        ASSERT_EQ(players.size(), 4u);
        std::vector<int> order;
        for (const Player& p : players) {
            order.push_back(p->character);
            // A character that was not named gives 4, the length of the array, and the assertion
            // below stops before names[4] is read.
            const int at = static_cast<int>(std::find(std::begin(cards), std::end(cards), p->character) - cards);
            ASSERT_LT(at, 4);
            EXPECT_EQ(p->name, names[at]);
            EXPECT_EQ(p->score, 0);
        }
        orders.insert(order);
    }
    EXPECT_GT(orders.size(), 1u);  // 12 draws of one order out of 24 would be a broken shuffle
    Shot("team_config");

    ASSERT_TRUE(drive->Click(scene.teamConfig.start));
    ASSERT_TRUE(drive->RunUntil([&] { return Settled(ScreenIndex::MiniGame); }, 5));
    // Pressing start after the twelve calls above must still leave four players, not add to them.
    EXPECT_EQ(GameManager::config().players.size(), 4u);
    EXPECT_GE(GuiScreenMiniGame::screenIndex, 0);
}

TEST_F(TeamConfigTest, NamesAreTypedFromTheKeyboard) {
    KeyboardNavigation::Focus(scene.teamConfig.names[2]);
    ASSERT_TRUE(drive->Key("Return"));  // starts editing
    // The accented letter takes more than one byte in UTF-8, so the name must come through whole
    // and not byte by byte.
    drive->events().TypeText("Zé");
    ASSERT_TRUE(drive->Key("Tab"));  // ends it and moves on
    EXPECT_EQ(Card(2)->Name(), "Zé");
    EXPECT_TRUE(Card(2)->selected);
}

// A card whose character is missing from the table, or a second card of one character, makes no
// player: two cards of one id had shared one score.
TEST(TeamCards, OnlyCardsOfTheirOwnCharacterMakePlayers) {
    auto engine = MakeTestEngine(0.1);
    ViewObject* tableObject = ViewObject::Create("Table");
    auto* table = tableObject->AddComponent<GuiData>();
    // The table knows characters 0 and 1 only, which leaves the card with id 7 below without an
    // entry.
    for (int id : {0, 1}) {
        GuiPlayerData p;
        p.id = id;
        table->players.push_back(p);
    }
    ViewObject* root = ViewObject::Create("Teams");
    // The root stays inactive until the ids, the name fields and the list of teams are set, so
    // that the components do not start up half filled.
    root->SetActive(false);
    auto* screen = root->AddComponent<GuiScreenTeamConfig>();
    std::vector<InputField*> fields;
    // Card 2 repeats the character of card 1, and card 3 has one that the table lacks; these two
    // must drop out.
    for (int id : {0, 1, 1, 7}) {
        ViewObject* o = ViewObject::Create("Card", root);
        auto* field = ViewObject::Create("Name", o)->AddComponent<InputField>();
        auto* card = o->AddComponent<GameTeamSelector>();
        card->id = id;
        card->nameField = field;
        screen->teams.emplace_back(card);
        fields.push_back(field);
    }
    root->SetActive(true);
    for (InputField* f : fields) f->SetText("P");
    // Four fields hold a name, but the repeated and the unknown card do not count.
    EXPECT_EQ(screen->ChosenCount(), 2);
    screen->CreateTeams();
    std::set<int> ids;
    for (const Player& p : GameManager::config().players) ids.insert(p->character);
    EXPECT_EQ(ids, (std::set<int>{0, 1}));
    // The set above would hide a repeated character, so the size is compared as well.
    EXPECT_EQ(GameManager::config().players.size(), 2u);
    EXPECT_FALSE(screen->teams[2]->viewObject()->activeSelf());
    EXPECT_FALSE(screen->teams[3]->viewObject()->activeSelf());
    engine->DestroyEverything();
}

}  // namespace
