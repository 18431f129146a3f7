#pragma once

// The game configuration screen: the teacher picks age groups, the game's minutes, the roulette,
// themes and mini-games. It keeps its own working copy, offers only themes with content for the
// chosen groups and only mini-games the chosen themes can feed, warns about chosen themes no
// chosen game covers, and on next writes the game's settings and opens the team configuration.
// The last choices taken on to the teams are kept in the settings store and offered next time.

#include <string>
#include <vector>

#include "catalogue/content_records.h"
#include "gameplay/gameplay_records.h"
#include "platform/component.h"
#include "platform/object.h"
#include "screens/gui_screen.h"

class Button;
class GuiScreenGameConfig;
class Image;
class InputField;
class PopupConfirmation;
class ScrollRect;
class Text;
class Toggle;
class ViewObject;

// One age-group toggle; shown only in the editions that offer its group.
class GameYearSelector : public Component {
public:
    Ref<Toggle> toggle;
    int year = 0;  // an AgeMode value
    Ref<GuiScreenGameConfig> obj;
    std::vector<GameVersion> gameVersions{GameVersion::HOME, GameVersion::SCHOOL};

    void ChangeValue(bool state);

protected:
    void Awake() override;
};

// One theme slot; the screen gives it its label.
class GameThemeSelector : public Component {
public:
    Ref<Toggle> toggle;
    std::string theme;
    Ref<GuiScreenGameConfig> obj;
    Ref<Text> label;     // shows the theme in upper case
    Ref<Image> picture;  // optional: a picture from the theme's content
    void ChangeValue(bool state);

protected:
    void Awake() override;
};

// One mini-game form.
class MiniGameSelector : public Component {
public:
    Ref<Toggle> toggle;
    MiniGamesMode mode = MiniGamesMode::Quiz_Solo;
    Ref<ViewObject> highlight;  // optional: marks a game that would cover a theme left without one
    Ref<GuiScreenGameConfig> obj;

    void ChangeValue(bool state);
    void SetHighlight(bool state);

protected:
    void Awake() override;
};

class GuiScreenGameConfig : public GuiScreen {
public:
    static GuiScreenGameConfig* Instance;

    // Scene settings.
    Ref<ScrollRect> contentScrollrect;  // optional
    Ref<Button> nextButton;
    std::vector<Ref<GameYearSelector>> guiYears;
    Ref<InputField> guiTime;
    Ref<Text> guiTimeExtension;
    Ref<ViewObject> guiTimeAlert;
    Ref<Toggle> guiRoulette;
    Ref<Text> guiRouletteText;
    std::vector<Ref<GameThemeSelector>> guiThemes;
    Ref<Button> guiThemeCheckAll, guiThemeUncheckAll;
    std::vector<Ref<MiniGameSelector>> guiMiniGames;
    Ref<Button> guiMiniGameCheckAll, guiMiniGameUncheckAll;
    Ref<Text> warningThemes;
    Ref<PopupConfirmation> popupConfirmation;
    Ref<Text> popupLabelText;

    // Working settings.
    std::vector<int> configYear;
    int configTime = 0;  // minutes; 0: not set
    bool configHasRoulette = false;
    std::vector<std::string> configThemes;
    std::vector<MiniGamesMode> configMiniGames;
    bool warningGameSelect = false;

    static constexpr int kMaxMinutes = 999;  // a larger number overflowed the planning

    void SetActive(bool state) override;
    void ResetConfig();
    // What home opens: a reset, then the choices last taken on to the teams, where they still fit.
    void OpenWithLastChoices();

    void RegisterYear(int year);
    void UnregisterYear(int year);
    void ChangeYear();

    void StartEditGameTime();
    void ChangeGameTime(const std::string& v);
    void EndChangeGameTime(const std::string& v);
    // The steppers beside the minutes: one more or one less, held to 1..kMaxMinutes.
    void StepGameTime(int delta);

    void ChangeGameRoulette(bool state);

    void RegisterGameTheme(const std::string& theme);
    void UnregisterGameTheme(const std::string& theme);
    void GameThemeListSelect(bool state);

    void RegisterMiniGame(MiniGamesMode mode);
    void UnregisterMiniGame(MiniGamesMode mode);
    void MiniGameListSelect(bool state) { MiniGameListSelect(state, false); }
    void MiniGameListSelect(bool state, bool resetHighlight);

    void SetThemes();
    void CheckMiniGameThemes();
    void VerifyNext();
    void ResetScrollRect();

    // The chosen themes that no chosen mini-game has content for.
    std::vector<std::string> CheckThemesAndMiniGames() const;
    void SetWarningThemes(const std::vector<std::string>& themes);
    void CheckWarningSelection();
    void SetWarningPopup(const std::vector<std::string>& warning);

    void ButtonToTeamSelect();
    void ToTeamSelect();
    void SetWarningSelect();
    void ButtonToHome();
    void ButtonToAppConfig();

    // The message of the popup and of the warning line for `themes`.
    static std::string PopupMessage(const std::vector<std::string>& themes);
    static std::string WarningMessage(const std::vector<std::string>& themes);
    static MiniGame KindOf(MiniGamesMode mode);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void RememberChoices() const;
    bool updatingTime_ = false;
};
