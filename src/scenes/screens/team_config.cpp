/*
 * Builds the screen where players are chosen and named: a row with one card for each character
 * animal, a line counting the players, and buttons to go back, open the settings or start. Each
 * card's pictures and name field are wired into a selector, which is handed both to the screen
 * component and to the returned parts. The buttons only forward to methods of the screen
 * component. The count line is refreshed on each update from the screen's own count, so the cards
 * need not report changes to it.
 */
#include "scenes/screens/team_config.h"

#include <algorithm>
#include <string>

#include "audio/sound_links.h"
#include "catalogue/game_manager.h"
#include "platform/build.h"
#include "platform/gfx/widgets.h"
#include "scenes/animation_kit.h"
#include "scenes/screens/characters.h"
#include "scenes/screens/menu_style.h"
#include "scenes/screens/setup_widgets.h"
#include "screens/setup/gui_screen_team_config.h"

using namespace menu;

namespace {

// Cards stand 224 apart, so at 206 wide they leave gaps of 18, or 12 between their outlines. A
// wider card needs a larger step below.
constexpr Vec2 kCardSize{206, 360};

// Keeps the count line in step with the cards.
class PlayerCount : public Component {
public:
    Ref<GuiScreenTeamConfig> screen;
    Ref<Text> text;

protected:
    // The hint asks for 4 players as soon as the team memory game is among the chosen mini-games,
    // even beside others; otherwise 2 or 4 will do. Three players with that game read "3 players
    // ·  4 needed". This only words the line and does not block the start button.
    void Update() override {
        if (!screen || !text) return;
        const auto& modes = GameManager::config().miniGames;
        const bool four = std::find(modes.begin(), modes.end(), MiniGamesMode::MemoryGame_Team) != modes.end();
        const int n = screen->ChosenCount();
        text->text =
            std::to_string(n) + (n == 1 ? " player" : " players") + (four ? "  ·  4 needed" : "  ·  2 or 4 needed");
    }
};

}  // namespace

TeamConfigParts BuildTeamConfigScreen(ViewObject* parent) {
    TeamConfigParts parts;
    parts.root = Build(parent, "TeamConfig", [&](ViewObject* root) {
        RectTransform::Of(root)->StretchToParent();
        auto* screen = root->AddComponent<GuiScreenTeamConfig>();
        parts.screen = screen;
        screen->scene = root;
        screen->anim = AnimKit::AddShowHide(root);
        screen->closedDelay = AnimKit::kHideSeconds;

        Title(root, "Who plays?", {0, 440}, 100);
        Words(root, "Type a name on a card  ·  Escreva um nome num cartão", {1400, 52}, {0, 360}, 42, Color::White(),
              true);
        // The handlers copy the `screen` pointer, since they run after this builder has returned.
        parts.back = RoundButton(root, "Back", "image/ui/icon_back", "Back", 110, {-800, 440}, kBlue,
                                 [screen] { screen->ButtonToGameConfig(); });
        parts.settings = RoundButton(root, "Settings", "image/ui/icon_settings", "Settings", 110, {800, 440}, kBlue,
                                     [screen] { screen->ButtonToAppConfig(); });

        // These two corner buttons show their picture alone, so the label under each is hidden if
        // there is one.
        for (Button* b : {parts.back, parts.settings})
            if (ViewObject* label = b->viewObject()->FindChild("Label")) label->SetActive(false);
        const auto& animals = CharacterAnimals();
        const float step = 224;
        // Centres the row on the screen: six animals would start at -560 and end at 560. The size
        // becomes a float before 1 is taken off, as an unsigned zero would wrap round.
        const float left = -step * (static_cast<float>(animals.size()) - 1) / 2;
        for (size_t i = 0; i < animals.size(); ++i) {
            const std::string animal = animals[i];
            ViewObject* slot = Widgets::Create(animal, root, kCardSize, {left + step * static_cast<float>(i), -70});
            ViewObject* content = Widgets::Create("Content", slot, kCardSize);
            auto* outline =
                Widgets::Create("Outline", content, {kCardSize.x + 12, kCardSize.y + 12})->AddComponent<Image>();
            // Six units wider than the card on each side and created before it, so only a rim
            // shows.
            outline->texture = RoundedRect(static_cast<int>(kCardSize.x) + 12, static_cast<int>(kCardSize.y) + 12, 34);
            outline->color = kSunny;
            outline->raycastTarget = false;
            auto* back = Widgets::Create("Background", content, kCardSize)->AddComponent<Image>();
            back->texture = RoundedRect(static_cast<int>(kCardSize.x), static_cast<int>(kCardSize.y), 30);
            back->color = menu::kCard;
            back->raycastTarget = false;
            auto* picture = Widgets::Create("Picture", content, {190, 238}, {0, 50})->AddComponent<Image>();
            picture->preserveAspect = true;
            picture->raycastTarget = false;

            // Unlike the card's other images, this one keeps its raycast target, as the name field
            // on it has to receive clicks.
            auto* nameBox = Widgets::Create(animal + "Name", content, {190, 76}, {0, -126})->AddComponent<Image>();
            nameBox->texture = RoundedRect(190, 76, 20);
            nameBox->color = kTrack;
            auto* field = nameBox->viewObject()->AddComponent<InputField>();
            field->characterLimit = 12;
            field->textComponent = Words(nameBox->viewObject(), "", {176, 70}, {0, 0}, 40, kInk, true);
            field->placeholder = Words(nameBox->viewObject(), "name", {176, 70}, {0, 0}, 34, kInkSoft);
            nameBox->viewObject()->AddComponent<SoundInputFieldLink>();

            auto* card = slot->AddComponent<GameTeamSelector>();
            // The id is the animal's index in CharacterAnimals, and also the card's position in
            // `teams`, `cards` and `names`; keep the four in the same order.
            card->id = static_cast<int>(i);
            card->teamImage = back;
            card->teamOutline = outline;
            card->iconImage = picture;
            // The name box serves as the icon outline, so what the selector does to that outline
            // shows on the box.
            card->iconOutline = nameBox;
            card->content = RectTransform::Of(content);
            card->nameField = field;
            card->ChangeAlpha(0.8f);
            screen->teams.emplace_back(card);
            parts.cards.push_back(card);
            parts.names.push_back(field);
        }

        parts.count = Words(root, "0 players", {900, 60}, {-200, -400}, 46, Color::White(), true);
        auto* outline = parts.count->viewObject()->AddComponent<Outline>();
        outline->effectColor = kOutline;
        outline->effectDistance = {3, -4};
        auto* count = root->AddComponent<PlayerCount>();
        count->screen = screen;
        count->text = parts.count;

        // The screen component also gets this button as its `nextButton`, besides the click
        // handler given here.
        parts.start = setup::CardButton(root, "Start", "image/ui/icon_play", "Play!", "Jogar", {340, 110}, {640, -440},
                                        kPlay, [screen] { screen->ButtonToMiniGame(); });
        screen->nextButton = parts.start;
    });
    return parts;
}
