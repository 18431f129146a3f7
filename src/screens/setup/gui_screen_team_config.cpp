/*
 * Turns names typed on character cards into the players of a game. Typing goes through ChangeName,
 * which raises onSelect or offSelect; those events run SetSelect, which lifts or lowers the card
 * and asks the screen to recount. The recount in CheckTeams enables the next button, and pressing
 * it builds the player list and opens the playing screen. Counting and building both start from
 * PlayableCards, so the number that enabled the button is the number of players made.
 */
#include "screens/setup/gui_screen_team_config.h"

#include <algorithm>
#include <set>

#include "audio/sound_controller.h"
#include "catalogue/game_manager.h"
#include "catalogue/list_util.h"
#include "platform/console.h"
#include "platform/gfx/graphic.h"
#include "platform/gfx/image.h"
#include "platform/gfx/input_field.h"
#include "platform/gfx/rect_transform.h"
#include "platform/gfx/selectable.h"
#include "platform/view_object.h"
#include "screens/gui_data.h"
#include "screens/gui_screen_manager.h"

void GameTeamSelector::Awake() {
    Ref<GameTeamSelector> self(this);
    onSelect.AddListener(this, [self](const std::string&) {
        if (self) self->SetSelect(true, false);
    });
    offSelect.AddListener(this, [self](const std::string&) {
        if (self) self->SetSelect(false, false);
    });
    if (nameField)
        nameField->onValueChanged.AddListener(this, [self](const std::string& n) {
            if (self) self->ChangeName(n);
        });
    if (auto character = GuiData::GetPlayer(id); character && iconImage)
        if (auto* image = dynamic_cast<Image*>(iconImage.Get())) image->texture = character->penalityIcon;
}

std::string GameTeamSelector::Name() const { return nameField ? nameField->text() : std::string(); }

void GameTeamSelector::ChangeName(const std::string& n) {
    // Acts only on the step between empty and filled: typing "A" and then "An" raises onSelect
    // once, at "A", because `selected` is true from then on.
    if (!n.empty() && !selected)
        onSelect.Invoke(n);
    else if (n.empty() && selected)
        offSelect.Invoke(n);
}

void GameTeamSelector::ResetTeam() {
    // Lowered first, quietly: emptying a chosen card's name would otherwise un-choose it aloud.
    SetSelect(false, true);
    if (nameField) nameField->SetText("");
}

void GameTeamSelector::SetSelect(bool state, bool configSet) {
    selected = state;
    if (content) content->SetAnchoredPosition({content->anchoredPosition().x, state ? kRaise : 0.0f});
    ChangeAlpha(state ? 1.0f : 0.8f);
    // Comes after `selected` is set, since the recount reads that flag, and before the return
    // below, so a silent reset updates the button too.
    if (manager) manager->CheckTeams();
    if (configSet) return;
    if (auto character = GuiData::GetPlayer(id))
        SoundController::CallSound(SoundControllerBehaviour::Play,
                                   state ? character->positiveSpeak : character->negativeSpeak);
}

void GameTeamSelector::ChangeAlpha(float v) {
    for (Graphic* g : {teamImage.Get(), iconImage.Get(), teamOutline.Get(), iconOutline.Get()})
        if (g) g->color.a = v;
}

void GuiScreenTeamConfig::Awake() {
    for (auto& card : teams)
        if (card) card->manager = this;
    // A card must stand for one character of the table: two cards of one id made two players that
    // shared one score, and a card the table lacks had no face or voice.
    std::set<int> seen;
    for (auto& card : teams) {
        if (!card) continue;
        // The insert fails for an id already seen: of cards with ids 1, 2, 2 the third is hidden.
        if (!GuiData::GetPlayer(card->id) || !seen.insert(card->id).second) {
            Console::Log("team configuration: card " + std::to_string(card->id) +
                         " is not a character of its own; hidden");
            card->viewObject()->SetActive(false);
        }
    }
    CheckTeams();
}

// Repeats the test made in Awake because hidden cards stay in `teams`. The result follows the
// order of `teams`.
std::vector<GameTeamSelector*> GuiScreenTeamConfig::PlayableCards() const {
    std::vector<GameTeamSelector*> out;
    std::set<int> seen;
    for (auto& ref : teams) {
        GameTeamSelector* card = ref.Get();
        if (card && GuiData::GetPlayer(card->id) && seen.insert(card->id).second) out.push_back(card);
    }
    return out;
}

int GuiScreenTeamConfig::ChosenCount() const {
    int n = 0;
    for (GameTeamSelector* card : PlayableCards())
        if (card->selected) ++n;
    return n;
}

void GuiScreenTeamConfig::SetActive(bool state) {
    // Cleared before the screen shows, so it opens with empty cards; hiding it leaves the names
    // alone.
    if (state) ResetConfig();
    GuiScreen::SetActive(state);
}

void GuiScreenTeamConfig::ResetConfig() {
    for (auto& card : teams)
        if (card) card->ResetTeam();
    // Each ResetTeam already recounts through its manager; this call also covers an empty list and
    // cards that have no manager yet.
    CheckTeams();
}

void GuiScreenTeamConfig::CheckTeams() {
    if (!nextButton) return;
    const auto& modes = GameManager::config().miniGames;
    const bool memoryTeam = std::find(modes.begin(), modes.end(), MiniGamesMode::MemoryGame_Team) != modes.end();
    const int count = ChosenCount();
    // The counts are exact, not minimums: three chosen cards disable the button in either case,
    // and two are enough only without the team memory game.
    nextButton->interactable = memoryTeam ? count == 4 : (count == 4 || count == 2);
}

void GuiScreenTeamConfig::CreateTeams() {
    PlayerList players;
    for (GameTeamSelector* card : PlayableCards()) {
        if (!card->selected) continue;
        // New PlayerData objects on each call, so nothing carries over from an earlier player
        // list.
        auto p = std::make_shared<PlayerData>();
        p->character = card->id;
        p->name = card->Name();
        players.push_back(p);
    }
    GameManager::config().players = ListUtil::Shuffle(players);
}

void GuiScreenTeamConfig::ButtonToMiniGame() {
    if (nextButton && !nextButton->interactable) return;  // the keyboard may reach a disabled button
    // Has to come before SetScreen, so that the configuration already holds the new players when
    // the playing screen opens.
    CreateTeams();
    if (GuiScreenManager* m = GuiScreenManager::instance) m->SetScreen(ScreenIndex::MiniGame);
}

void GuiScreenTeamConfig::ButtonToGameConfig() {
    ResetConfig();
    if (GuiScreenManager* m = GuiScreenManager::instance) m->SetScreen(ScreenIndex::GameConfig);
}

void GuiScreenTeamConfig::ButtonToAppConfig() {
    if (GuiScreenManager* m = GuiScreenManager::instance) m->SetPopup(ScreenIndex::Settings);
}
