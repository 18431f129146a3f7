/*
 * Drives the game setup screen through simulated clicks, keys and typed text, then checks what it
 * stores, shows and hands on. Choices build on one another: age groups decide which themes are
 * offered, and the chosen themes decide which games can be switched on, so taking an age group
 * away withdraws what hung on it. The tests find controls through the fixture's look-ups, act on
 * them, and compare the screen's own config fields with the controls. Pressing next carries those
 * fields into GameManager's config, where the later tests read them.
 */
#include <gtest/gtest.h>

#include "catalogue/play_all_mini_games.h"
#include "platform/gfx/input_field.h"
#include "platform/gfx/keyboard_navigation.h"
#include "platform/gfx/selectable.h"
#include "platform/gfx/text.h"
#include "platform/prefs.h"
#include "screens/popup_confirmation.h"
#include "screens/setup/gui_screen_game_config.h"
#include "setup_fixture.h"

namespace {

using M = MiniGamesMode;

// The look-ups return nullptr when nothing matches and the tests use the result directly, so ask
// for a control that the current state really offers.
class GameConfigTest : public SetupSceneTest {
protected:
    // The base set-up has to run first, and the screen pointer is taken once the game config is
    // open. Each test therefore starts on an open screen.
    void SetUp() override {
        SetupSceneTest::SetUp();
        OpenGameConfig();
        screen = scene.gameConfig.screen;
    }
    GameYearSelector* Year(AgeMode age) {
        for (auto* y : scene.gameConfig.years)
            if (y->year == static_cast<int>(age)) return y;
        return nullptr;
    }
    // Matches the catalogue's spelling, not the upper-case text on the slot: "Zoo" finds the slot
    // that shows "ZOO". Slots are refilled when the age groups change, so look a theme up after
    // the years are chosen and don't keep the pointer across a change of year.
    GameThemeSelector* Theme(const std::string& label) {
        for (auto* t : scene.gameConfig.themes)
            if (t->theme == label) return t;
        return nullptr;
    }
    MiniGameSelector* Game(M mode) {
        for (auto* m : scene.gameConfig.miniGames)
            if (m->mode == mode) return m;
        return nullptr;
    }
    // The texts as shown, in slot order, including those of empty slots.
    std::vector<std::string> Slots() {
        std::vector<std::string> out;
        for (auto* t : scene.gameConfig.themes) out.push_back(t->label->text);
        return out;
    }
    bool NextEnabled() { return scene.gameConfig.next->interactable; }
    // A whole setting by clicks: blue, `minutes`, the themes, the games.
    void Choose(const std::vector<std::string>& themes, const std::vector<M>& games, const char* minutes = "5") {
        // The year comes first because the theme slots are unknown until an age group is chosen,
        // and the games stay closed until a theme is. An ASSERT that fails in here ends this
        // helper, not the test that called it.
        ASSERT_TRUE(drive->Click(Year(AgeMode::Blue)->viewObject()));
        ASSERT_TRUE(drive->Type(UiProbe::PathOf(scene.gameConfig.minutes->viewObject()), minutes));
        ASSERT_TRUE(drive->Key("Return"));
        // The click order matters: it becomes the order of the themes in the config.
        for (const auto& t : themes) ASSERT_TRUE(drive->Click(Theme(t)->viewObject())) << t;
        for (M g : games) ASSERT_TRUE(drive->Click(Game(g)->viewObject()));
    }
    GuiScreenGameConfig* screen = nullptr;
};

TEST_F(GameConfigTest, ThemesFollowTheAgeGroupsInLabelOrder) {
    // Nothing chosen: every slot is unknown and closed, and next is off.
    EXPECT_EQ(Slots(), std::vector<std::string>(kThemeSlots, "UNKNOWN"));
    for (auto* t : scene.gameConfig.themes) EXPECT_FALSE(t->toggle->interactable);
    EXPECT_FALSE(NextEnabled());

    ASSERT_TRUE(drive->Click(Year(AgeMode::Blue)->viewObject()));
    // Character codes: upper case before lower case, a beginning before the longer label.
    EXPECT_EQ(Slots(),
              (std::vector<std::string>{"SEA", "ZOO", "ZOOLOGY", "ART", "UNKNOWN", "UNKNOWN", "UNKNOWN", "UNKNOWN"}));
    // The slot shows "ART" but holds "art", which is why it sorts behind "ZOOLOGY": a lower-case
    // "a" (97) comes after an upper-case "Z" (90).
    EXPECT_EQ(scene.gameConfig.themes[3]->theme, "art");
    EXPECT_TRUE(scene.gameConfig.themes[3]->toggle->interactable);
    // Four themes fit blue, so slot 4 is the first without one and stays closed.
    EXPECT_FALSE(scene.gameConfig.themes[4]->toggle->interactable);

    // A theme and its game chosen, then the year taken away: both are switched off.
    ASSERT_TRUE(drive->Click(Theme("Zoo")->viewObject()));
    EXPECT_TRUE(Game(M::Quiz_Solo)->toggle->interactable);
    EXPECT_FALSE(Game(M::MisteryBox_Solo)->toggle->interactable);  // Zoo's box is for yellow
    ASSERT_TRUE(drive->Click(Game(M::Quiz_Solo)->viewObject()));
    EXPECT_EQ(screen->configMiniGames, std::vector<M>{M::Quiz_Solo});
    // A second click on the same toggle switches it off, which leaves no age group at all.
    ASSERT_TRUE(drive->Click(Year(AgeMode::Blue)->viewObject()));
    EXPECT_TRUE(screen->configThemes.empty());
    EXPECT_TRUE(screen->configMiniGames.empty());
    EXPECT_FALSE(Game(M::Quiz_Solo)->toggle->isOn());
    EXPECT_FALSE(Game(M::Quiz_Solo)->toggle->interactable);
}

TEST_F(GameConfigTest, MoreThemesThanSlotsOfferTheFirstInLabelOrder) {
    GameData many;
    // Ten themes, "J" down to "A", are added in reverse, so the expected A to H can't come from
    // insertion order. With eight slots, "I" and "J" are left out.
    for (char c = 'J'; c >= 'A'; --c) GameData::AddData(many, AgedRecord<QuizData>(AgeMode::Blue), std::string(1, c));
    GameManager::SetData(many);
    ASSERT_TRUE(drive->Click(Year(AgeMode::Blue)->viewObject()));
    EXPECT_EQ(Slots(), (std::vector<std::string>{"A", "B", "C", "D", "E", "F", "G", "H"}));
}

TEST_F(GameConfigTest, MusicFlowAndMemoryAreNeverOffered) {
    ASSERT_TRUE(drive->Click(Year(AgeMode::Blue)->viewObject()));
    ASSERT_TRUE(drive->Click(Year(AgeMode::Yellow)->viewObject()));
    // Even selecting everything at once must pass over the games that are not on offer.
    screen->GameThemeListSelect(true);
    screen->MiniGameListSelect(true);
    EXPECT_EQ(screen->configMiniGames, (std::vector<M>{M::Quiz_Solo, M::MisteryBox_Solo}));
    for (M mode : {M::MusicFlow_Solo, M::MemoryGame_Solo, M::MemoryGame_Team, M::MemoryGame_Versus})
        EXPECT_FALSE(Game(mode)->toggle->interactable);
    // Check all gives way to uncheck all once something is chosen.
    EXPECT_FALSE(screen->guiThemeCheckAll->viewObject()->activeSelf());
    EXPECT_TRUE(screen->guiThemeUncheckAll->viewObject()->activeSelf());
    ASSERT_TRUE(drive->Click(screen->guiMiniGameUncheckAll.Get()));
    EXPECT_TRUE(screen->configMiniGames.empty());
    EXPECT_TRUE(screen->guiMiniGameCheckAll->viewObject()->activeSelf());
}

TEST_F(GameConfigTest, MoreGamesOfferMusicFlowAndMemoryOfAChosenThemeWithoutAgeGroups) {
    Prefs::SetInt(PlayAllMiniGames::key, 1);
    // The preference is written first and then read in; the same pair at the end of the test puts
    // it back to 0.
    PlayAllMiniGames::ReadForLoad();
    ASSERT_TRUE(drive->Click(Year(AgeMode::Blue)->viewObject()));
    ASSERT_TRUE(drive->Click(Theme("Zoo")->viewObject()));
    for (M mode : {M::Quiz_Solo, M::MusicFlow_Solo, M::MemoryGame_Solo, M::MemoryGame_Team, M::MemoryGame_Versus})
        EXPECT_TRUE(Game(mode)->toggle->interactable) << static_cast<int>(mode);
    EXPECT_FALSE(Game(M::MisteryBox_Solo)->toggle->interactable);  // the age group still rules the others
    Prefs::SetInt(PlayAllMiniGames::key, 0);
    PlayAllMiniGames::ReadForLoad();
}

TEST_F(GameConfigTest, MinutesAreAWholeNumberHeldToTheRange) {
    struct Case {
        const char* typed;
        int minutes;
        const char* shown;
        const char* unit;
    };
    // The cases share one screen and run in order, so a row can rest on the one before: "12a"
    // leaves the time at the 7 set by "007", while the input itself shows 12. The eleven nines are
    // more than a 32-bit int can hold and must still end at 999.
    const Case cases[] = {
        {"0", 0, "0", "min"},         // set, but not enough to go on
        {"007", 7, "7", "min"},       // leading zeros vanish
        {"12a", 7, "12", "min"},      // not a number: ignored (the input itself takes only digits)
        {"-5", -5, "-5", "min"},      // stored, and next stays off
        {"5000", 999, "999", "min"},  // beyond the planning's range
        {"99999999999", 999, "999", "min"},
        {"", 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // What the input hands over as it is typed.
        scene.gameConfig.minutes->SetTextWithoutNotify(c.typed);
        // The text was set without notifying, so the handler runs here with the raw string,
        // letters included.
        screen->ChangeGameTime(c.typed);
        EXPECT_EQ(screen->configTime, c.minutes);
        EXPECT_EQ(scene.gameConfig.minutes->text(), c.shown);
        EXPECT_EQ(screen->guiTimeExtension->text, c.unit);
    }
    // The steppers start at one and stop at the ends.
    ASSERT_TRUE(drive->Click(scene.gameConfig.moreMinutes));
    // The last case left the time at 0, so one step up gives 1, and the step down that follows
    // stays there.
    EXPECT_EQ(screen->configTime, 1);
    ASSERT_TRUE(drive->Click(scene.gameConfig.fewerMinutes));
    EXPECT_EQ(screen->configTime, 1);
    // Unlike the quiet setter above, this has to reach the screen's time: 998 goes to 999 with the
    // first click and is held there by the second.
    scene.gameConfig.minutes->SetText("998");
    ASSERT_TRUE(drive->Click(scene.gameConfig.moreMinutes));
    ASSERT_TRUE(drive->Click(scene.gameConfig.moreMinutes));
    EXPECT_EQ(screen->configTime, 999);
    EXPECT_EQ(scene.gameConfig.minutes->text(), "999");
}

TEST_F(GameConfigTest, NextWritesCopiesInTheOrderChosenAndKeepsThePlayers) {
    auto keep = std::make_shared<PlayerData>();
    GameManager::config().players = {keep};
    // Zoology before Sea goes against label order, so the check below can tell the order chosen
    // from a sorted one.
    Choose({"Zoology", "Sea"}, {M::Quiz_Solo}, "12");
    ASSERT_TRUE(drive->Click(scene.gameConfig.roulette));
    EXPECT_TRUE(NextEnabled());
    Shot("game_config");
    ASSERT_TRUE(drive->Click(scene.gameConfig.next));
    ASSERT_TRUE(drive->RunUntil([&] { return Settled(ScreenIndex::TeamConfig); }, 5));
    // A reference to the live config, not a snapshot. The last check relies on this: a theme added
    // to the screen's list afterwards must not show up here.
    const GameplayConfig& config = GameManager::config();
    EXPECT_EQ(config.years, std::vector<int>{static_cast<int>(AgeMode::Blue)});
    EXPECT_EQ(config.totalTime, 12);
    EXPECT_TRUE(config.hasRoulette);
    EXPECT_EQ(config.themes, (std::vector<std::string>{"Zoology", "Sea"}));
    EXPECT_EQ(config.miniGames, std::vector<M>{M::Quiz_Solo});
    ASSERT_EQ(config.players.size(), 1u);
    // Compares pointers: the very same player object has to survive, not an equal one.
    EXPECT_EQ(config.players[0], keep);
    screen->configThemes.push_back("changed later");
    EXPECT_EQ(config.themes.size(), 2u);  // a copy
}

TEST_F(GameConfigTest, ThemesWithoutGamesAskFirstAndBothAnswersCloseThePopup) {
    // Art needs Missing Object (red); Zoo has Magic Box (yellow) and Quiz.
    ASSERT_TRUE(drive->Click(Year(AgeMode::Red)->viewObject()));
    ASSERT_TRUE(drive->Click(Year(AgeMode::Yellow)->viewObject()));
    scene.gameConfig.minutes->SetText("5");
    ASSERT_TRUE(drive->Click(Theme("Art")->viewObject()));
    ASSERT_TRUE(drive->Click(Theme("Zoo")->viewObject()));
    ASSERT_TRUE(drive->Click(Game(M::MisteryBox_Solo)->viewObject()));
    ASSERT_TRUE(drive->Click(scene.gameConfig.next));
    drive->Seconds(0.5);
    PopupConfirmation* popup = scene.gameConfig.popup;
    ASSERT_TRUE(popup->view);
    // The popup names the theme as the catalogue spells it, while the warning line further down
    // uses upper case.
    EXPECT_EQ(screen->popupLabelText->text,
              "THE FOLLOWING UNITS HAVE\nNO ASSOCIATED GAMES\n\n- Art\n\nDO YOU WISH TO\nCONTINUE ANYWAY?");
    Shot("game_config_popup");
    EXPECT_FALSE(drive->Click(scene.gameConfig.next));  // covered by the popup

    // Cancel: the popup goes, the warning line and the highlight point at the missing game.
    ASSERT_TRUE(drive->Click(popup->cancelButton.Get()));
    drive->Seconds(0.5);
    EXPECT_FALSE(popup->view);
    EXPECT_TRUE(screen->warningGameSelect);
    EXPECT_TRUE(screen->warningThemes->viewObject()->activeSelf());
    EXPECT_EQ(screen->warningThemes->text, "YOUR NEED TO SELECT GAMES TO UNIT: ART");
    EXPECT_TRUE(Game(M::HiddenObject_Solo)->highlight->activeSelf());
    // Zoo already has its box, so nothing else is pointed out for it.
    EXPECT_FALSE(Game(M::Quiz_Solo)->highlight->activeSelf());
    // Unchoosing the box leaves two themes without games.
    ASSERT_TRUE(drive->Click(Game(M::MisteryBox_Solo)->viewObject()));
    // The warning follows the toggles at once, without another press of next, and its wording
    // changes to the plural.
    EXPECT_EQ(screen->warningThemes->text, "YOUR NEED TO SELECT GAMES TO UNITS: ART, ZOO");
    // The games that cover them clear the warning and every highlight.
    ASSERT_TRUE(drive->Click(Game(M::MisteryBox_Solo)->viewObject()));
    ASSERT_TRUE(drive->Click(Game(M::HiddenObject_Solo)->viewObject()));
    EXPECT_FALSE(screen->warningThemes->viewObject()->activeSelf());
    for (auto* m : scene.gameConfig.miniGames) EXPECT_FALSE(m->highlight->activeSelf());

    // Confirm: the popup goes too, and the teams come next.
    ASSERT_TRUE(drive->Click(Game(M::HiddenObject_Solo)->viewObject()));
    // Hidden Object has just been switched off again, so Art lacks a game and next has to ask once
    // more.
    ASSERT_TRUE(drive->Click(scene.gameConfig.next));
    drive->Seconds(0.5);
    ASSERT_TRUE(popup->view);
    ASSERT_TRUE(drive->Click(popup->confirmButton.Get()));
    ASSERT_TRUE(drive->RunUntil([&] { return Settled(ScreenIndex::TeamConfig); }, 5));
    EXPECT_FALSE(popup->view);
    // Confirming keeps Art among the themes although no chosen game covers it.
    EXPECT_EQ(GameManager::config().themes, (std::vector<std::string>{"Art", "Zoo"}));
}

TEST_F(GameConfigTest, EscapeOnThePopupIsItsCancel) {
    ASSERT_TRUE(drive->Click(Year(AgeMode::Red)->viewObject()));
    ASSERT_TRUE(drive->Click(Year(AgeMode::Yellow)->viewObject()));
    scene.gameConfig.minutes->SetText("5");
    ASSERT_TRUE(drive->Click(Theme("Art")->viewObject()));
    ASSERT_TRUE(drive->Click(Theme("Zoo")->viewObject()));
    ASSERT_TRUE(drive->Click(Game(M::MisteryBox_Solo)->viewObject()));
    ASSERT_TRUE(drive->Click(scene.gameConfig.next));
    drive->Seconds(0.5);
    ASSERT_TRUE(scene.gameConfig.popup->view);
    ASSERT_TRUE(drive->Key("Escape"));
    drive->Seconds(0.5);
    EXPECT_FALSE(scene.gameConfig.popup->view);
    EXPECT_TRUE(screen->warningGameSelect);
    // Still on the same screen: Escape closed the popup and did not also leave the game config.
    EXPECT_TRUE(Settled(ScreenIndex::GameConfig));
}

TEST_F(GameConfigTest, HomeOffersTheLastChoicesThatStillFit) {
    Choose({"Sea", "Zoo"}, {M::Quiz_Solo}, "9");
    ASSERT_TRUE(drive->Click(scene.gameConfig.roulette));
    ASSERT_TRUE(drive->Click(scene.gameConfig.next));
    ASSERT_TRUE(drive->RunUntil([&] { return Settled(ScreenIndex::TeamConfig); }, 5));
    scene.manager->SetScreen(ScreenIndex::Home);
    ASSERT_TRUE(drive->RunUntil([&] { return Settled(ScreenIndex::Home); }, 5));

    GameData fewer = SetupCatalogue();  // "Sea" is gone since
    fewer.themes.erase(
        std::remove_if(fewer.themes.begin(), fewer.themes.end(), [](const ThemeData& t) { return t.label == "Sea"; }),
        fewer.themes.end());
    GameManager::SetData(fewer);
    // Drops the sounds of the first visit, so the count below covers just the reopening.
    drive->ClearRecords();
    OpenGameConfig();
    EXPECT_EQ(screen->configYear, std::vector<int>{static_cast<int>(AgeMode::Blue)});
    EXPECT_EQ(screen->configTime, 9);
    EXPECT_EQ(scene.gameConfig.minutes->text(), "9");
    EXPECT_TRUE(screen->configHasRoulette);
    EXPECT_EQ(screen->guiRouletteText->text, "ON");
    // Sea is dropped because the catalogue no longer has it. Quiz stays, since Zoo still offers it
    // for blue.
    EXPECT_EQ(screen->configThemes, std::vector<std::string>{"Zoo"});
    EXPECT_TRUE(Theme("Zoo")->toggle->isOn());
    EXPECT_EQ(screen->configMiniGames, std::vector<M>{M::Quiz_Solo});
    EXPECT_TRUE(NextEnabled());
    // Offered quietly: the play button's click, and no click per restored toggle.
    int clicks = 0;
    // Searching back from position 0 tests the beginning of the id: "4.1" would count, "24.1"
    // would not.
    for (const std::string& id : drive->SoundIds()) clicks += id.rfind("4.", 0) == 0;
    EXPECT_LE(clicks, 1);

    // A reset clears it all, as before.
    screen->ResetConfig();
    EXPECT_TRUE(screen->configYear.empty());
    EXPECT_EQ(screen->configTime, 0);
    EXPECT_FALSE(screen->configHasRoulette);
    EXPECT_TRUE(screen->configThemes.empty());
    EXPECT_FALSE(NextEnabled());
}

TEST_F(GameConfigTest, EveryControlIsReachedByTheKeyboard) {
    // Tab walks the controls; Enter presses. Blue is the first age group, in reading order after
    // the back and settings buttons.
    KeyboardNavigation::Focus(Year(AgeMode::Blue)->toggle.Get());
    ASSERT_TRUE(drive->Key("Return"));
    EXPECT_EQ(screen->configYear, std::vector<int>{static_cast<int>(AgeMode::Blue)});
    std::vector<std::string> visited;
    // Back and Settings lie before Blue in reading order, so going forward reaches them only if
    // Tab wraps round at the end. Forty presses leave room for that; names may repeat, as only
    // their presence is checked.
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(drive->Key("Tab"));
        if (Selectable* f = KeyboardNavigation::focused()) visited.push_back(f->viewObject()->name);
    }
    for (const char* name :
         {"Minutes", "MoreMinutes", "FewerMinutes", "Roulette", "Theme1", "ThemesAll", "Back", "Settings"})
        EXPECT_NE(std::find(visited.begin(), visited.end(), name), visited.end()) << name;
}

}  // namespace
