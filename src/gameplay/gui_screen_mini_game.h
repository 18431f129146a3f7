#pragma once

// The playing screen and the controller of a game in progress. It opens the game (planning),
// owns the numbered sub-screens of play and the buttons around them, the question timer, the
// score panel on which the teacher marks who answered right and the penalty panel on which points
// are taken away; it hands the current mini-game to its mini-game screen and tells it every
// sub-screen change, shows the standings between questions, moves the plan on after each of them
// and plays the music of play.
//
// Sub-screens: -1 none, 0 tutorial, 1 flag, 2 waiting, 3 question, 4 answer, 5 progress,
// 6 closed (game over).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/gameplay_records.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/template.h"
#include "screens/gui_screen.h"
#include "screens/gui_team_group.h"

class Animator;
class Button;
class GuiMiniGame;
class GuiScreenProgress;
class Image;
class LayoutGroup;
class Texture2D;
class TimerBehaviour;
class ViewObject;

// The flag of one language (scene data).
struct languageGuiContent {
    std::string language;  // "en" or "pt"
    std::shared_ptr<Texture2D> icon;
};

class GuiScreenMiniGame : public GuiScreen {
public:
    // The live playing screen; null when there is none.
    static GuiScreenMiniGame* instance;
    // The current sub-screen: -2 until the screen is created, then -1.
    static int screenIndex;
    // The running timer routine; empty when none.
    static RoutineHandle timerRotine;
    // The progress screen, found in the screen manager's list when the screen starts.
    static Ref<GuiScreenProgress> progressScreen;
    // The next mini-game start still has to show its tutorial: set by the flow when a mini-game
    // starts, cleared on entering the tutorial.
    static bool hasTutorial;

    // Scene settings.
    Ref<TimerBehaviour> timer;
    Ref<Button> endGameButton, configButton, nextButton, skipButton;
    Ref<Image> languageImage;
    Ref<Button> languageButton;
    std::vector<languageGuiContent> languageContent;
    Ref<Animator> scoreContent;  // "Show", "Hide"
    Ref<LayoutGroup> scoreAligment;
    Template<GuiTeamGroup> scoreGroupModel;  // one score group, copied under scoreAligment
    std::vector<Ref<GuiTeamGroup>> scoreGroupList;
    Ref<Animator> punishAnim;  // "Show", "Hide"
    Ref<LayoutGroup> punishAligment;
    Template<GuiTeamGroup> punishGroupModel;
    std::vector<Ref<GuiTeamGroup>> punishGroupList;
    Ref<Animator> animator;         // "Reset", "Question", "Answer"
    Ref<Animator> getFlagAnimator;  // "Show", "Hide"
    std::vector<Ref<GuiMiniGame>> miniGamesList;

    // The mini-game screen in use; null when none.
    GuiMiniGame* currentMiniGame() const { return currentMiniGame_.Get(); }
    bool punishShown() const { return punishShown_; }

    // Opening plans the game and shows the tutorial (or the flag); closing leaves the sub-screens.
    void SetActive(bool state) override;
    // Under a popup: hides or shows the question or waiting panel as well.
    void SetView(bool state) override;
    // Hands over the mini-game that starts; null only closes the one in use.
    void SetMiniGame(std::shared_ptr<MiniGameMatch> match);
    // Leaves the current sub-screen and enters `index`; the same index changes nothing.
    void SetScreen(int index);

    // For the mini-game screens.
    void SetScoreManager(const std::vector<TeamData>& teams);
    // Runs the visible timer for `t` seconds; the handle ends when the time is up.
    RoutineHandle SetTime(float t);
    // Shows or hides the timer; hiding also stops it.
    void SetTimeActive(bool state);
    // Stops the running timer routine, leaving the timer as it shows.
    void StopTimer();
    // The skip button with `action` as its only action; hidden when `action` is empty.
    void SetSkipButton(std::function<void()> action);

    // Shows the flag of `language` and tells the mini-game screen in use.
    static void SetLanguage(const std::string& language);

    // Controls.
    void ButtonNext();
    void ButtonConfig();
    void ButtonGameOver();
    void ButtonSwipLanguage();
    void SetActivePunishManager(bool state);
    // Toggles score group `index` (0-based) while the answer shows; for the teacher's keys.
    void ToggleScoreGroup(int index);

    // Hides and stops the timer, closes the mini-game screen and goes home.
    void GameOver();

    void SetPunishManager(const PlayerList& players);
    void ResetPunishManager();
    // The roulette is due: it is allowed and a player has gained twice in a row. The roulette's
    // own grant uses the same test.
    static bool RouletteDue();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OpenMiniGame();
    void ClosedMiniGameScreen();
    void Leave(int last, int& index, bool& stop);
    void Enter(int index);
    void UpdateMusic(int last, int current);
    void SetActiveScoreManager(bool state);
    void ScoreManagerAddScore();
    void ShowButtons(bool endGame, bool config, bool language, bool next);
    Routine TimerRoutine(float t);

    Ref<GuiMiniGame> currentMiniGame_;
    bool punishShown_ = false;
};
