/*
 * Builds the game setup screen in one pass: sections of toggles, a minutes field with steppers,
 * theme and mini-game choices, tool tips and a confirmation popup. The GuiScreenGameConfig
 * component is added before the controls, because they call its methods or are stored in its
 * fields. The age, theme and game toggles each carry a selector component that points back at the
 * screen. Many controls are kept twice: in the screen for its logic, and in the returned parts for
 * the caller.
 */
#include "scenes/screens/game_config.h"

#include <string>

#include "audio/sound_links.h"
#include "catalogue/content_records.h"
#include "platform/build.h"
#include "platform/gfx/widgets.h"
#include "scenes/animation_kit.h"
#include "scenes/screens/menu_style.h"
#include "scenes/screens/setup_widgets.h"
#include "screens/popup_confirmation.h"
#include "screens/setup/gui_screen_game_config.h"
#include "screens/setup/tool_tip.h"

using namespace menu;

namespace {

// The label is both the text on the toggle and the end of its object's name ("Year" + "BLUE" gives
// "YearBLUE"), so changing the wording also renames the object.
struct YearLook {
    AgeMode year;
    const char* label;
    Color color;
};
// Row order is the order on screen, left to right. The loop that reads this table runs to a
// literal 4, so a row added here also needs the loop bound and the spacing changed.
const YearLook kYears[] = {{AgeMode::Blue, "BLUE", {0.36f, 0.62f, 0.96f, 1}},
                           {AgeMode::Yellow, "YELLOW", {1.0f, 0.80f, 0.22f, 1}},
                           {AgeMode::Red, "RED", {0.96f, 0.42f, 0.40f, 1}},
                           {AgeMode::Events, "EVENTS", {0.62f, 0.46f, 0.92f, 1}}};

struct GameLook {
    MiniGamesMode mode;
    const char* label;
    const char* picture;
};
// Cards are named by row number, "Game1" to "Game7", not by mode: moving a row changes which mode
// a given name stands for. The loop that reads the table runs to a literal 7.
const GameLook kGames[] = {{MiniGamesMode::Quiz_Solo, "Quiz", "image/ui/icon_tutorial"},
                           {MiniGamesMode::HiddenObject_Solo, "Missing Object", "image/mo_sky_rocket_scene"},
                           {MiniGamesMode::MisteryBox_Solo, "Magic Box", "image/present"},
                           {MiniGamesMode::MusicFlow_Solo, "Music Flow", "image/ui/icon_music"},
                           {MiniGamesMode::MemoryGame_Solo, "Memory", "image/heart"},
                           {MiniGamesMode::MemoryGame_Team, "Memory Team", "image/stars_2"},
                           {MiniGamesMode::MemoryGame_Versus, "Memory Versus", "image/stars_3"}};

// The builder lambda writes message through the reference, so the caller's pointer is set once
// this returns. Build passes on what the lambda returns, here the PopupConfirmation component and
// not the popup's object.
PopupConfirmation* BuildPopup(ViewObject* parent, Text*& message) {
    return Build(parent, "WarningPopup", [&](ViewObject* popup) {
        RectTransform::Of(popup)->StretchToParent();
        auto* shade = Widgets::Create("Shade", popup, {1920, 1080})->AddComponent<Image>();
        RectTransform::Of(shade->viewObject())->StretchToParent();
        shade->color = {0, 0, 0, 0.45f};  // takes the clicks meant for the screen behind
        ViewObject* card = Card(popup, "Card", {1180, 780}, {0, 0})->viewObject();
        message = Words(card, "", {1080, 520}, {0, 100}, 48, kInk, true);
        // Wrapping is off, so the text put in here has to bring its own line breaks to stay within
        // the 1080 units.
        message->wrap = false;
        // Two buttons of 460 units centred at -260 and 260 leave a gap of 60 between them.
        Button* yes = setup::CardButton(card, "Continue", "image/ui/icon_next", "Continue", "Continuar", {460, 130},
                                        {-260, -290}, kPlay);
        Button* no = setup::CardButton(card, "Fix", "image/ui/icon_back", "Choose games", "Escolher jogos", {460, 130},
                                       {260, -290}, kCoral);
        Animator* anim = AnimKit::AddShowHide(popup);
        // Comes last because the constructor takes both buttons and the animator, in this order:
        // the button that goes on, the one that goes back to choosing, then the animation.
        return popup->AddComponent<PopupConfirmation>(yes, no, anim);
    });
}

// The manager sits on a stretched root, while the visible panel is a child it reaches through
// holder. Lines of text are made from contentModel inside the panel, whose height follows them.
ToolTipManager* BuildTips(ViewObject* parent) {
    return Build(parent, "ToolTips", [](ViewObject* root) {
        RectTransform::Of(root)->StretchToParent();
        auto* tips = root->AddComponent<ToolTipManager>();
        // At 520 units wide, Card takes its shadow branch and makes a sibling named PanelShadow.
        // That shadow is destroyed below: it would keep its 80 units of height while the panel
        // grows, and would stay behind when the panel hides.
        ViewObject* panel = Card(root, "Panel", {520, 80}, {0, 0}, {0.15f, 0.19f, 0.33f, 0.94f}, 24)->viewObject();
        // The panel must not catch the pointer, or it could take it from the card whose tip it
        // shows.
        panel->GetComponent<Image>()->raycastTarget = false;
        // The shadow Card made beside the panel goes inside it, so both hide together.
        if (ViewObject* shadow = root->FindChild("PanelShadow")) shadow->Destroy();
        RectTransform* rect = RectTransform::Of(panel);
        rect->pivot = {0, 0};  // the panel stands above and right of the pointer: the games are low
        auto* fit = panel->AddComponent<ContentSizeFitter>();
        fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        auto* column = panel->AddComponent<VerticalLayoutGroup>();
        // With two lines the height comes to 18 + 52 + 4 + 52 + 18 = 144. Across, 520 less the two
        // paddings of 24 leaves 472 for a line.
        column->padding = {24, 24, 18, 18};
        column->spacing = 4;
        // Lines keep their own height of 52; the layout sets just their width.
        column->childControlHeight = false;
        column->childControlWidth = true;
        column->childForceExpandHeight = false;
        tips->holder = rect;
        tips->contentModel = Template<Text>("Line", panel, [](ViewObject* line) {
            RectTransform::Of(line)->sizeDelta = {470, 52};
            auto* t = line->AddComponent<Text>();
            t->fontSize = 40;
            t->color = Color::White();
            t->alignment = TextAnchor::MiddleLeft;
            return t;
        });
        tips->contentModel.MakeExample();
        return tips;
    });
}

}  // namespace

// The lambda fills parts by reference while Build runs. parts.root is assigned after the lambda
// has returned, so code inside it must use the root parameter, as parts.root is still null there.
GameConfigParts BuildGameConfigScreen(ViewObject* parent) {
    GameConfigParts parts;
    parts.root = Build(parent, "GameConfig", [&](ViewObject* root) {
        RectTransform::Of(root)->StretchToParent();
        auto* screen = root->AddComponent<GuiScreenGameConfig>();
        parts.screen = screen;
        screen->scene = root;
        screen->anim = AnimKit::AddShowHide(root);
        // Takes the kit's own hide time, so the delay stays equal to it if that length is changed
        // there.
        screen->closedDelay = AnimKit::kHideSeconds;

        Title(root, "Game setup", {0, 474}, 80);
        Words(root, "Configurar o jogo", {900, 40}, {0, 400}, 32, Color::White(), true);
        // Button clicks hold the bare screen pointer: the buttons are children of the object that
        // carries the screen component.
        parts.back = RoundButton(root, "Back", "image/ui/icon_back", "Back", 110, {-800, 440}, kBlue,
                                 [screen] { screen->ButtonToHome(); });
        parts.settings = RoundButton(root, "Settings", "image/ui/icon_settings", "Settings", 110, {800, 440}, kBlue,
                                     [screen] { screen->ButtonToAppConfig(); });

        // RoundButton puts its label below the circle, here centred at y 440 - 55 - 42 = 343 and
        // 64 high, so its top is at 375. The sections beneath reach up to 350 and would collide
        // with it, so the labels are switched off.
        for (Button* b : {parts.back, parts.settings})
            if (ViewObject* label = b->viewObject()->FindChild("Label")) label->SetActive(false);

        // Age groups.
        ViewObject* years = setup::Section(root, "Years", "AGE GROUPS", "Idades", {860, 200}, {-460, 250});
        // Centres fall at -315, -105, 105 and 315; toggles 190 wide leave gaps of 20.
        for (int i = 0; i < 4; ++i) {
            const YearLook& look = kYears[i];
            auto t = setup::BigToggle(years, std::string("Year") + look.label, "", look.label, {190, 120},
                                      {-315 + 210.0f * static_cast<float>(i), -22}, look.color, 36);
            // Replaces the face colour BigToggle set with the group's own colour at low alpha, so
            // each group can be told by its tint.
            t.face->color = {look.color.r, look.color.g, look.color.b, 0.28f};
            auto* selector = t.toggle->viewObject()->AddComponent<GameYearSelector>();
            selector->toggle = t.toggle;
            selector->year = static_cast<int>(look.year);
            selector->obj = screen;
            // Both lists grow in the same step, so an index means the same age group in the screen
            // and in parts.
            screen->guiYears.emplace_back(selector);
            parts.years.push_back(selector);
        }

        // Minutes: typed, or one at a time with the steppers.
        ViewObject* time = setup::Section(root, "Time", "MINUTES", "Minutos", {500, 200}, {255, 250});
        // The steppers never write to the field themselves. They ask the screen for a change of
        // one minute down or up, so any limit on the time belongs in StepGameTime.
        parts.fewerMinutes = setup::CardButton(time, "FewerMinutes", "", "-", "", {110, 110}, {-175, -22}, kCoral,
                                               [screen] { screen->StepGameTime(-1); });
        parts.moreMinutes = setup::CardButton(time, "MoreMinutes", "", "+", "", {110, 110}, {175, -22}, kPlay,
                                              [screen] { screen->StepGameTime(1); });
        {
            // The box holds the number on the left and a shorter text, guiTimeExtension, on the
            // right.
            auto* box = Widgets::Create("Minutes", time, {200, 110}, {-15, -22})->AddComponent<Image>();
            box->texture = RoundedRect(200, 110, 24);
            box->color = kTrack;
            auto* field = box->viewObject()->AddComponent<InputField>();
            // These settings limit what can be typed, four characters at most, but the value still
            // travels as a string and can be empty when the player clears the field.
            field->contentType = InputField::ContentType::IntegerNumber;
            field->characterLimit = 4;
            Text* text = Words(box->viewObject(), "", {130, 100}, {-30, 0}, 64, kInk, true);
            field->textComponent = text;
            // Same size and place as the typed text, so the question mark stands exactly where the
            // number will appear.
            Text* hint = Words(box->viewObject(), "?", {130, 100}, {-30, 0}, 64, kInkSoft, true);
            field->placeholder = hint;
            box->viewObject()->AddComponent<SoundInputFieldLink>();
            // The listeners hold a Ref and test it, so an event that arrives after the screen is
            // gone does nothing. Selecting starts an edit, each change passes the current text,
            // and ending the edit passes the final one.
            Ref<GuiScreenGameConfig> self(screen);
            field->onValueChanged.AddListener([self](const std::string& v) {
                if (self) self->ChangeGameTime(v);
            });
            field->onSelect.AddListener([self](const std::string&) {
                if (self) self->StartEditGameTime();
            });
            field->onEndEdit.AddListener([self](const std::string& v) {
                if (self) self->EndChangeGameTime(v);
            });
            screen->guiTime = field;
            parts.minutes = field;
            screen->guiTimeExtension = Words(box->viewObject(), "", {70, 50}, {60, -4}, 32, kInkSoft, true);
            // The wording is fixed here, so the screen gets the object and not the Text: it has
            // just to show or hide it.
            screen->guiTimeAlert =
                Words(time, "Type the minutes, then Enter", {480, 34}, {0, -86}, 26, kInkSoft)->viewObject();
            screen->guiTimeAlert->SetActive(false);
        }

        // The roulette.
        ViewObject* wheel = setup::Section(root, "RouletteChoice", "ROULETTE", "Roleta", {380, 200}, {715, 250});
        {
            // "OFF" is the starting text. The label goes to the screen as guiRouletteText, so the
            // wording can follow the state that ChangeGameRoulette receives.
            auto t = setup::BigToggle(wheel, "Roulette", "image/ui/icon_next", "OFF", {320, 110}, {0, -22}, kSunny, 48,
                                      true);
            parts.roulette = t.toggle;
            screen->guiRoulette = t.toggle;
            screen->guiRouletteText = t.label;
            Ref<GuiScreenGameConfig> self(screen);
            t.toggle->onValueChanged.AddListener([self](bool state) {
                if (self) self->ChangeGameRoulette(state);
            });
        }

        // Themes: two rows of four slots.
        ViewObject* themes = setup::Section(root, "Themes", "THEMES", "Temas", {1780, 300}, {0, -15});
        for (int i = 0; i < kThemeSlots; ++i) {
            // The columns stand at -663, -221, 221 and 663. For example i = 5 gives column 1 of
            // the second row, x = -221 and y = -94. There are two row heights only: with
            // kThemeSlots above 8, slot i = 8 would land on top of slot i = 4.
            const float x = -663 + 442.0f * static_cast<float>(i % 4);
            const float y = i < 4 ? 22.0f : -94.0f;
            auto t = setup::BigToggle(themes, "Theme" + std::to_string(i + 1), "image/star", "UNKNOWN", {420, 104},
                                      {x, y}, kBlue, 34, true);
            auto* selector = t.toggle->viewObject()->AddComponent<GameThemeSelector>();
            selector->toggle = t.toggle;
            selector->obj = screen;
            // The star and "UNKNOWN" are placeholders. Unlike the age and game selectors, this one
            // gets the label and picture, since a slot's theme is not known while building.
            selector->label = t.label;
            selector->picture = t.picture;
            screen->guiThemes.emplace_back(selector);
            parts.themes.push_back(selector);
        }
        // The "All" and "None" buttons share one spot, so one has to be hidden while the other
        // shows; the screen is given both for that. The mini-games below use the same arrangement.
        screen->guiThemeCheckAll =
            setup::CardButton(themes, "ThemesAll", "image/ui/icon_check", "All", "Todos", {250, 70}, {740, 112}, kPlay,
                              [screen] { screen->GameThemeListSelect(true); });
        screen->guiThemeUncheckAll =
            setup::CardButton(themes, "ThemesNone", "image/ui/icon_close", "None", "Nenhum", {250, 70}, {740, 112},
                              kCoral, [screen] { screen->GameThemeListSelect(false); });

        // Mini-games: one big card each, with the themes that have it as a tool tip.
        ViewObject* games = setup::Section(root, "MiniGames", "GAMES", "Jogos", {1780, 250}, {0, -305});
        for (int i = 0; i < 7; ++i) {
            const GameLook& look = kGames[i];
            // Centres run from -744 to 744 in steps of 248, so cards 230 wide leave gaps of 18 and
            // end at 859, inside the section's half width of 890.
            auto t = setup::BigToggle(games, std::string("Game") + std::to_string(i + 1), look.picture, look.label,
                                      {230, 168}, {-744 + 248.0f * static_cast<float>(i), -26}, kSunny, 27);
            // Gives the text the same object name as the labels of the menu's buttons, so it can
            // be found by name.
            t.label->viewObject()->name = "Label";
            auto* selector = t.toggle->viewObject()->AddComponent<MiniGameSelector>();
            selector->toggle = t.toggle;
            selector->mode = look.mode;
            selector->obj = screen;
            selector->highlight = t.highlight;
            t.toggle->viewObject()->AddComponent<ToolTipMiniGame>();
            screen->guiMiniGames.emplace_back(selector);
            parts.miniGames.push_back(selector);
        }
        screen->guiMiniGameCheckAll =
            setup::CardButton(games, "GamesAll", "image/ui/icon_check", "All", "Todos", {250, 70}, {740, 88}, kPlay,
                              [screen] { screen->MiniGameListSelect(true); });
        screen->guiMiniGameUncheckAll =
            setup::CardButton(games, "GamesNone", "image/ui/icon_close", "None", "Nenhum", {250, 70}, {740, 88}, kCoral,
                              [screen] { screen->MiniGameListSelect(false); });

        // Spans x from -880 to 420, which keeps a long warning clear of the next button, whose
        // left edge is at 550.
        Text* warning = Words(root, "", {1300, 50}, {-230, -470}, 34, {0.80f, 0.10f, 0.10f, 1}, true);
        warning->viewObject()->SetActive(false);
        screen->warningThemes = warning;

        parts.next = setup::CardButton(root, "Next", "image/ui/icon_next", "Next", "Próximo", {300, 84}, {700, -470},
                                       kPlay, [screen] { screen->ButtonToTeamSelect(); });
        screen->nextButton = parts.next;

        parts.tips = BuildTips(root);
        // Null until BuildPopup has run, so it must be handed to the screen after that call.
        Text* message = nullptr;
        parts.popup = BuildPopup(root, message);
        screen->popupConfirmation = parts.popup;
        screen->popupLabelText = message;
    });
    return parts;
}
