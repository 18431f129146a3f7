/*
 * Turns clicks on the setup toggles into a checked set of choices and copies it into the shared
 * GameplayConfig. The selector components forward each toggle change to Register and Unregister
 * methods, which edit the working lists and refresh what depends on them. The dependency runs one
 * way: years decide which themes fill the slots, themes decide which mini-games can be clicked,
 * and VerifyNext reads the lists and the minutes to unlock the next button. Code that sets several
 * choices at once has to follow that order, because changing a year drops the chosen themes.
 * GameplayConfig and the settings store are written in ToTeamSelect, at the end.
 */
#include "screens/setup/gui_screen_game_config.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <sstream>

#include "catalogue/game_manager.h"
#include "catalogue/play_all_mini_games.h"
#include "catalogue/string_util.h"
#include "platform/gfx/image.h"
#include "platform/gfx/input_field.h"
#include "platform/gfx/scroll_rect.h"
#include "platform/gfx/selectable.h"
#include "platform/gfx/text.h"
#include "platform/gfx/texture.h"
#include "platform/prefs.h"
#include "platform/resources.h"
#include "platform/view_object.h"
#include "screens/gui_screen_manager.h"
#include "screens/popup_confirmation.h"

GuiScreenGameConfig* GuiScreenGameConfig::Instance = nullptr;

namespace {

// Settings store keys of the last choices taken on to the teams.
constexpr const char* kLastYears = "gameConfig.years";
constexpr const char* kLastMinutes = "gameConfig.minutes";
constexpr const char* kLastRoulette = "gameConfig.roulette";
constexpr const char* kLastThemes = "gameConfig.themes";
constexpr const char* kLastMiniGames = "gameConfig.miniGames";

// Label of a slot that has no theme. Such a slot is also made non-interactable, which keeps this
// text out of bulk selection and out of the restored choices.
const char* const kUnknown = "UNKNOWN";

// Upper case of Latin letters, accented ones included, so that "Coração" reads "CORAÇÃO".
std::string Upper(const std::string& text) {
    std::u32string c = StringUtil::ToCodePoints(text);
    // Each accented capital sits 32 below its small letter: ç (0xE7) becomes Ç (0xC7). 0xF7 is the
    // division sign, not a letter, and ÿ (0xFF) is left alone because its capital lies outside
    // this block.
    for (char32_t& ch : c) {
        if (ch >= U'a' && ch <= U'z')
            ch -= 32;
        else if (ch >= 0xE0 && ch <= 0xFE && ch != 0xF7)
            ch -= 32;
    }
    return StringUtil::FromCodePoints(c);
}

template <typename T>
bool Has(const std::vector<T>& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}
// Drops every copy of `value`. It must not refer to an element of `list` itself, because the
// elements are shifted while it is still being compared.
template <typename T>
void Remove(std::vector<T>& list, const T& value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

// A packaged picture from the theme's questions, for its slot; null when there is none.
std::shared_ptr<Texture2D> ThemePicture(const ThemeData& theme) {
    auto load = [](const std::string& path) -> std::shared_ptr<Texture2D> {
        if (path.empty()) return nullptr;
        const std::string name = GameManager::GetInternalAssetPath(path, false);
        if (!Resources::Find(name, {".png", ".jpg", ".jpeg"})) return nullptr;  // not packaged: no warning
        return Texture2D::Load(name);
    };
    // The first picture that loads wins: for each question its own image, then those of its
    // answers. Mystery box answers are tried only when the quiz gave nothing.
    if (theme.quiz)
        for (const auto& q : *theme.quiz) {
            if (!q) continue;
            if (auto t = load(q->questionImage)) return t;
            for (const MultiData& a : q->answer)
                if (auto t = load(a.imageFile)) return t;
        }
    if (theme.misteryBox)
        for (const auto& q : *theme.misteryBox)
            if (q)
                for (const MultiData& a : q->answer)
                    if (auto t = load(a.imageFile)) return t;
    return nullptr;
}

std::string JoinInts(const std::vector<int>& values) {
    std::string out;
    for (int v : values) {
        if (!out.empty()) out += ',';
        out += std::to_string(v);
    }
    return out;
}

// Pieces that are not entirely a number are dropped rather than read halfway: "4,x,,7" gives 4 and
// 7, and "12a" gives nothing.
std::vector<int> SplitInts(const std::string& text) {
    std::vector<int> out;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');) {
        int v = 0;
        auto [p, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
        if (ec == std::errc() && p == part.data() + part.size()) out.push_back(v);
    }
    return out;
}

}  // namespace

void GameYearSelector::Awake() {
    // Without a game manager the toggle keeps its current visibility. A toggle hidden here is also
    // skipped when the last choices are restored, because that step checks activeSelf.
    if (const GameManager* game = GameManager::Instance()) viewObject()->SetActive(Has(gameVersions, game->version));
    if (toggle) {
        // The listener holds a Ref and tests it on each call instead of using a bare `this`, so it
        // does nothing once the selector is gone.
        Ref<GameYearSelector> self(this);
        toggle->onValueChanged.AddListener(this, [self](bool state) {
            if (self) self->ChangeValue(state);
        });
    }
}

void GameYearSelector::ChangeValue(bool state) {
    if (!obj) return;
    if (state)
        obj->RegisterYear(year);
    else
        obj->UnregisterYear(year);
}

void GameThemeSelector::Awake() {
    if (toggle) {
        Ref<GameThemeSelector> self(this);
        toggle->onValueChanged.AddListener(this, [self](bool state) {
            if (self) self->ChangeValue(state);
        });
    }
}

void GameThemeSelector::ChangeValue(bool state) {
    if (!obj) return;
    if (state)
        obj->RegisterGameTheme(theme);
    else
        obj->UnregisterGameTheme(theme);
}

void MiniGameSelector::Awake() {
    if (toggle) {
        Ref<MiniGameSelector> self(this);
        toggle->onValueChanged.AddListener(this, [self](bool state) {
            if (self) self->ChangeValue(state);
        });
    }
}

void MiniGameSelector::ChangeValue(bool state) {
    if (!obj) return;
    if (state)
        obj->RegisterMiniGame(mode);
    else
        obj->UnregisterMiniGame(mode);
}

void MiniGameSelector::SetHighlight(bool state) {
    if (highlight) highlight->SetActive(state);
}

void GuiScreenGameConfig::Awake() {
    Instance = this;
    if (popupConfirmation) {
        // Either answer hides the popup: left up, it kept the music lowered over the screen.
        Ref<GuiScreenGameConfig> self(this);
        popupConfirmation->confirm.AddListener(this, [self] {
            if (!self) return;
            if (self->popupConfirmation) self->popupConfirmation->SetView(false);
            self->ToTeamSelect();
        });
        // Cancelling stays on this screen and turns on the warning line and the highlights, so the
        // teacher sees which games would fill the gap.
        popupConfirmation->cancel.AddListener(this, [self] {
            if (!self) return;
            if (self->popupConfirmation) self->popupConfirmation->SetView(false);
            self->SetWarningSelect();
        });
    }
    // Gives the slots their first state: with no year chosen, each one reads UNKNOWN and cannot be
    // clicked.
    SetThemes();
    VerifyNext();
}

void GuiScreenGameConfig::OnDestroy() {
    // Cleared only while it still points here, so a screen created later that has already taken
    // the pointer keeps it.
    if (Instance == this) Instance = nullptr;
}

void GuiScreenGameConfig::SetActive(bool state) {
    if (state) {
        GuiScreenManager::SetFrame(true);
        GuiScreenManager::SetFrameBackground(0);
        VerifyNext();
    }
    GuiScreen::SetActive(state);
}

void GuiScreenGameConfig::ResetConfig() {
    // Quietly: the working lists are emptied here, and a click sound per toggle would be noise.
    for (auto& y : guiYears)
        if (y && y->toggle) y->toggle->SetIsOnWithoutNotify(false);
    configYear.clear();
    if (guiTime) guiTime->SetTextWithoutNotify("");
    ChangeGameTime("");
    if (guiRoulette) guiRoulette->SetIsOnWithoutNotify(false);
    ChangeGameRoulette(false);
    // Cleared before CheckMiniGameThemes below, which would otherwise work out the highlights and
    // the warning line again.
    warningGameSelect = false;
    for (auto& m : guiMiniGames) {
        if (!m) continue;
        if (m->toggle) m->toggle->SetIsOnWithoutNotify(false);
        m->SetHighlight(false);
    }
    configMiniGames.clear();
    for (auto& t : guiThemes)
        if (t && t->toggle) t->toggle->SetIsOnWithoutNotify(false);
    configThemes.clear();
    SetWarningThemes({});
    // These refreshes are called by hand because the quiet toggles ran no listener. They need the
    // emptied lists: without a year each slot becomes UNKNOWN, and without a theme each mini-game
    // toggle is disabled.
    SetThemes();
    CheckMiniGameThemes();
    ResetScrollRect();
    // Drops a pending call from an earlier reset, so repeated resets leave a single delayed scroll
    // to the top.
    CancelInvoke("ResetScrollRect");
    Invoke(
        "ResetScrollRect", [this] { ResetScrollRect(); }, 1);
}

// The order years, themes, mini-games is required: registering a year clears the themes and
// refills the slots, and registering a theme decides which mini-games are interactable. A saved
// choice that no longer has a usable toggle is skipped without notice.
void GuiScreenGameConfig::OpenWithLastChoices() {
    ResetConfig();
    // An empty years entry stands for nothing saved, since the next button needs at least one year
    // before the choices are stored.
    if (!Prefs::IsOpen() || Prefs::GetString(kLastYears).empty()) return;
    // Each choice goes through the same registration as a click, without the click's sound.
    for (int year : SplitInts(Prefs::GetString(kLastYears)))
        for (auto& y : guiYears)
            if (y && y->toggle && y->year == year && y->viewObject()->activeSelf() && !y->toggle->isOn()) {
                // Switched on before registering, so a year stored twice meets a toggle that is
                // already on and is not added again.
                y->toggle->SetIsOnWithoutNotify(true);
                RegisterYear(year);
            }
    if (int minutes = Prefs::GetInt(kLastMinutes, 0); minutes > 0) ChangeGameTime(std::to_string(minutes));
    const bool roulette = Prefs::GetInt(kLastRoulette, 0) != 0;
    if (guiRoulette) guiRoulette->SetIsOnWithoutNotify(roulette);
    ChangeGameRoulette(roulette);
    std::stringstream themes(Prefs::GetString(kLastThemes));
    for (std::string label; std::getline(themes, label);)
        for (auto& t : guiThemes)
            if (t && t->toggle && t->toggle->interactable && t->theme == label && !t->toggle->isOn()) {
                t->toggle->SetIsOnWithoutNotify(true);
                RegisterGameTheme(label);
            }
    for (int mode : SplitInts(Prefs::GetString(kLastMiniGames)))
        for (auto& m : guiMiniGames)
            if (m && m->toggle && m->toggle->interactable && static_cast<int>(m->mode) == mode && !m->toggle->isOn()) {
                m->toggle->SetIsOnWithoutNotify(true);
                RegisterMiniGame(m->mode);
            }
}

void GuiScreenGameConfig::RememberChoices() const {
    if (!Prefs::IsOpen()) return;
    Prefs::SetString(kLastYears, JoinInts(configYear));
    Prefs::SetInt(kLastMinutes, configTime);
    Prefs::SetInt(kLastRoulette, configHasRoulette ? 1 : 0);
    std::string themes;
    // One label per line rather than comma separated, so a label with a comma in it comes back
    // whole.
    for (const std::string& t : configThemes) themes += t + "\n";
    Prefs::SetString(kLastThemes, themes);
    std::vector<int> modes;
    for (MiniGamesMode m : configMiniGames) modes.push_back(static_cast<int>(m));
    Prefs::SetString(kLastMiniGames, JoinInts(modes));
}

// Appends without looking for duplicates; the callers register a year only when its toggle goes
// from off to on.
void GuiScreenGameConfig::RegisterYear(int year) {
    configYear.push_back(year);
    ChangeYear();
}

void GuiScreenGameConfig::UnregisterYear(int year) {
    Remove(configYear, year);
    ChangeYear();
}

void GuiScreenGameConfig::ChangeYear() {
    // Must come before SetThemes: switching a toggle off unregisters the label its slot still
    // holds. Once the slots are refilled, the same toggle could name a different theme and the old
    // label would stay chosen.
    GameThemeListSelect(false);
    SetThemes();
    VerifyNext();
}

void GuiScreenGameConfig::StartEditGameTime() {
    if (guiTimeAlert) guiTimeAlert->SetActive(true);
}

// Reads the whole text as one number. Empty means not set and gives 0; "12a" is ignored and the
// previous minutes stay; "007" becomes 7 and is written back as "7"; "1500" becomes 999. A typed 0
// is stored but keeps the next button locked.
void GuiScreenGameConfig::ChangeGameTime(const std::string& v) {
    if (updatingTime_) return;  // the number written back into the input
    if (v.empty()) {
        configTime = 0;
        if (guiTimeExtension) guiTimeExtension->text.clear();
        VerifyNext();
        return;
    }
    int minutes = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), minutes);
    // from_chars also reports out of range for a huge negative number; the digits test keeps that
    // one from being turned into the maximum.
    const bool digitsOnly = v.find_first_not_of("0123456789") == std::string::npos;
    if (ec == std::errc::result_out_of_range && digitsOnly) {
        minutes = kMaxMinutes;  // too many digits for a number: the most there may be
    } else if (ec != std::errc() || p != v.data() + v.size()) {
        return;  // not a whole number: ignored
    }
    // The planning sizes a game from its minutes: beyond kMaxMinutes it overflowed into a game of
    // a single match.
    if (minutes > kMaxMinutes) minutes = kMaxMinutes;
    configTime = minutes;
    if (guiTime) {
        updatingTime_ = true;
        guiTime->SetTextWithoutNotify(std::to_string(minutes));
        updatingTime_ = false;
    }
    if (guiTimeExtension) guiTimeExtension->text = "min";
    VerifyNext();
}

void GuiScreenGameConfig::EndChangeGameTime(const std::string&) {
    if (guiTimeAlert) guiTimeAlert->SetActive(false);
}

void GuiScreenGameConfig::StepGameTime(int delta) {
    // An unset or negative time counts from 0. One step up turns 0 into 1 and leaves 999 as it is;
    // one step down leaves 1 as it is, so the steppers cannot bring the time back to not set.
    const int minutes = std::clamp(std::max(configTime, 0) + delta, 1, kMaxMinutes);
    ChangeGameTime(std::to_string(minutes));
}

void GuiScreenGameConfig::ChangeGameRoulette(bool state) {
    configHasRoulette = state;
    if (guiRouletteText) guiRouletteText->text = state ? "ON" : "OFF";
}

void GuiScreenGameConfig::RegisterGameTheme(const std::string& theme) {
    configThemes.push_back(theme);
    CheckMiniGameThemes();
}

// Losing a theme can disable a mini-game that only this theme fed; CheckMiniGameThemes then
// switches that game off as well.
void GuiScreenGameConfig::UnregisterGameTheme(const std::string& theme) {
    Remove(configThemes, theme);
    CheckMiniGameThemes();
}

// Each toggle that changes reports through its own listener, and that is what edits configThemes;
// the list is not touched here directly. The closing check also covers the case where no toggle
// changed.
void GuiScreenGameConfig::GameThemeListSelect(bool state) {
    for (auto& t : guiThemes)
        if (t && t->toggle && t->toggle->interactable && t->toggle->isOn() != state) t->toggle->SetIsOn(state);
    CheckMiniGameThemes();
}

void GuiScreenGameConfig::RegisterMiniGame(MiniGamesMode mode) {
    configMiniGames.push_back(mode);
    VerifyNext();
    // The warnings are kept up to date only after the teacher has cancelled the popup; before
    // that, choosing games draws no highlights.
    if (warningGameSelect) CheckWarningSelection();
}

void GuiScreenGameConfig::UnregisterMiniGame(MiniGamesMode mode) {
    Remove(configMiniGames, mode);
    VerifyNext();
    if (warningGameSelect) CheckWarningSelection();
}

// Disabled toggles are left alone, so selecting all takes just the games the chosen themes can
// feed. Highlights are cleared on request, but the closing check draws them again while the
// warnings are on.
void GuiScreenGameConfig::MiniGameListSelect(bool state, bool resetHighlight) {
    for (auto& m : guiMiniGames) {
        if (!m) continue;
        if (m->toggle && m->toggle->interactable && m->toggle->isOn() != state) m->toggle->SetIsOn(state);
        if (resetHighlight) m->SetHighlight(false);
    }
    CheckMiniGameThemes();
}

// Refills the theme slots for the chosen years. A theme is kept when one of its quiz, hidden
// object or mystery box records has a chosen year as its type; other content does not keep a theme
// by itself. Kept themes are sorted by label and dealt to the slots in order: with 3 kept and 5
// slots, the last 2 read UNKNOWN and are disabled. Themes beyond the last slot are not shown.
void GuiScreenGameConfig::SetThemes() {
    std::vector<ThemeData> kept;
    for (ThemeData& theme : GameManager::Data().themes) {
        bool keep = false;
        auto matches = [&](const auto& list) {
            if (list)
                for (const auto& r : *list)
                    if (r && Has(configYear, static_cast<int>(r->type))) return true;
            return false;
        };
        keep = matches(theme.quiz) || matches(theme.hiddenObject) || matches(theme.misteryBox);
        // Moved, not copied, so Data() has to return its own value here and not a reference to
        // shared content.
        if (keep) kept.push_back(std::move(theme));
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [](const ThemeData& a, const ThemeData& b) { return a.label < b.label; });
    for (size_t i = 0; i < guiThemes.size(); ++i) {
        GameThemeSelector* slot = guiThemes[i].Get();
        if (!slot) continue;
        const bool known = i < kept.size();
        slot->theme = known ? kept[i].label : kUnknown;
        if (slot->toggle) slot->toggle->interactable = known;
        if (slot->label) slot->label->text = Upper(slot->theme);
        if (slot->picture) {
            slot->picture->texture = known ? ThemePicture(kept[i]) : nullptr;
            slot->picture->viewObject()->SetActive(slot->picture->texture != nullptr);
        }
    }
}

// A mode not listed falls to MemoryGame, so a new mode needs its own case here before it can be
// matched with another kind of content.
MiniGame GuiScreenGameConfig::KindOf(MiniGamesMode mode) {
    switch (mode) {
        case MiniGamesMode::Quiz_Solo: return MiniGame::Quiz;
        case MiniGamesMode::HiddenObject_Solo: return MiniGame::HiddenObject;
        case MiniGamesMode::MisteryBox_Solo: return MiniGame::MisteryBox;
        case MiniGamesMode::MusicFlow_Solo: return MiniGame::MusicFlow;
        default: return MiniGame::MemoryGame;
    }
}

// One chosen theme is enough to enable a kind, so the themes add up: a theme with quiz records and
// another with mystery box records enable both games.
void GuiScreenGameConfig::CheckMiniGameThemes() {
    std::set<MiniGame> available;
    for (const ThemeData& theme : GameManager::Data().themes) {
        if (!Has(configThemes, theme.label)) continue;
        for (MiniGame kind : {MiniGame::Quiz, MiniGame::HiddenObject, MiniGame::MisteryBox, MiniGame::MusicFlow,
                              MiniGame::MemoryGame}) {
            // Held records of the kind and a chosen age group; Music Flow and Memory, which carry
            // no age group, only with the "More games" setting.
            if (PlayAllMiniGames::ThemeFeeds(theme, kind, configYear)) available.insert(kind);
        }
    }
    for (auto& m : guiMiniGames) {
        if (!m || !m->toggle) continue;
        const bool can = available.count(KindOf(m->mode)) > 0;
        m->toggle->interactable = can;
        // SetIsOn notifies, so the listener runs UnregisterMiniGame and configMiniGames follows
        // the toggle. A quiet change would leave a game chosen that no chosen theme can feed.
        if (!can && m->toggle->isOn()) m->toggle->SetIsOn(false);
    }
    VerifyNext();
    if (warningGameSelect) CheckWarningSelection();
}

// Next needs all four: a year, minutes above 0, a theme and a mini-game. Each check-all button
// gives way to its uncheck-all partner as soon as one item is chosen, not when all are.
void GuiScreenGameConfig::VerifyNext() {
    if (nextButton)
        nextButton->interactable =
            !configYear.empty() && configTime > 0 && !configThemes.empty() && !configMiniGames.empty();
    if (guiThemeCheckAll) guiThemeCheckAll->viewObject()->SetActive(configThemes.empty());
    if (guiThemeUncheckAll) guiThemeUncheckAll->viewObject()->SetActive(!configThemes.empty());
    if (guiMiniGameCheckAll) guiMiniGameCheckAll->viewObject()->SetActive(configMiniGames.empty());
    if (guiMiniGameUncheckAll) guiMiniGameUncheckAll->viewObject()->SetActive(!configMiniGames.empty());
}

void GuiScreenGameConfig::ResetScrollRect() {
    if (contentScrollrect) contentScrollrect->SetVerticalNormalizedPosition(1);
}

// Starts with all chosen themes and strikes out those a chosen game has content for. With themes A
// and B and only Quiz chosen, where just A has quiz content, the result is B.
std::vector<std::string> GuiScreenGameConfig::CheckThemesAndMiniGames() const {
    std::vector<std::string> missing = configThemes;
    const GameData data = GameManager::Data();
    for (MiniGamesMode mode : configMiniGames)
        for (const ThemeData& theme : data.GetThemes(KindOf(mode))) Remove(missing, theme.label);
    return missing;
}

std::string GuiScreenGameConfig::WarningMessage(const std::vector<std::string>& themes) {
    std::string names;
    for (const std::string& t : themes) names += (names.empty() ? "" : ", ") + Upper(t);
    return std::string("YOUR NEED TO SELECT GAMES TO UNIT") + (themes.size() == 1 ? "" : "S") + ": " + names;
}

std::string GuiScreenGameConfig::PopupMessage(const std::vector<std::string>& themes) {
    const std::string br = "\n";
    std::string list;
    for (const std::string& t : themes) list += "- " + t + br;
    return "THE FOLLOWING UNITS HAVE" + br + "NO ASSOCIATED GAMES" + br + br + list + br + "DO YOU WISH TO" + br +
           "CONTINUE ANYWAY?";
}

// An empty list hides the line and leaves its old text in place, to be replaced the next time it
// shows.
void GuiScreenGameConfig::SetWarningThemes(const std::vector<std::string>& themes) {
    if (!warningThemes) return;
    warningThemes->viewObject()->SetActive(!themes.empty());
    if (!themes.empty()) warningThemes->text = WarningMessage(themes);
}

// Highlights a game that is not chosen yet and has content for at least one uncovered theme.
// Choosing it leads back here, so its own highlight goes out together with those no longer needed.
void GuiScreenGameConfig::CheckWarningSelection() {
    const std::vector<std::string> missing = CheckThemesAndMiniGames();
    const GameData data = GameManager::Data();
    for (auto& m : guiMiniGames) {
        if (!m) continue;
        bool show = false;
        if (!missing.empty() && !Has(configMiniGames, m->mode))
            for (const ThemeData& theme : data.GetThemes(KindOf(m->mode)))
                if (Has(missing, theme.label)) show = true;
        m->SetHighlight(show);
    }
    SetWarningThemes(missing);
}

void GuiScreenGameConfig::SetWarningPopup(const std::vector<std::string>& warning) {
    if (popupLabelText) popupLabelText->text = PopupMessage(warning);
    if (popupConfirmation) popupConfirmation->SetView(true);
}

void GuiScreenGameConfig::ButtonToTeamSelect() {
    if (nextButton && !nextButton->interactable) return;  // the keyboard may reach a disabled button
    const std::vector<std::string> missing = CheckThemesAndMiniGames();
    // Uncovered themes do not block the way: the popup asks first, and its confirm button leads to
    // the same ToTeamSelect.
    if (missing.empty())
        ToTeamSelect();
    else
        SetWarningPopup(missing);
}

void GuiScreenGameConfig::ToTeamSelect() {
    GameplayConfig& config = GameManager::config();
    config.years = configYear;
    // The popup's confirm leads here without looking at the next button again, so the minutes are
    // held to the valid range at this last step.
    config.totalTime = std::clamp(configTime, 1, kMaxMinutes);
    config.hasRoulette = configHasRoulette;
    config.themes = configThemes;
    config.miniGames = configMiniGames;
    // Stored on the way to the teams rather than at each click, so changes that are abandoned do
    // not replace the last choices.
    RememberChoices();
    if (GuiScreenManager* m = GuiScreenManager::instance) m->SetScreen(ScreenIndex::TeamConfig);
}

void GuiScreenGameConfig::SetWarningSelect() {
    // Stays on until ResetConfig, so each later change of themes or games redraws the warnings at
    // once.
    warningGameSelect = true;
    CheckWarningSelection();
}

void GuiScreenGameConfig::ButtonToHome() {
    if (GuiScreenManager* m = GuiScreenManager::instance) m->SetScreen(ScreenIndex::Home);
}

void GuiScreenGameConfig::ButtonToAppConfig() {
    if (GuiScreenManager* m = GuiScreenManager::instance) m->SetPopup(ScreenIndex::Settings);
}
