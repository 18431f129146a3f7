/*
 * Runs the playing screen as a numbered state machine: 0 tutorial, 1 flag, 2 waiting, 3 question,
 * 4 answer and scoring, 5 standings between questions, 6 final standings, and -1 for closed.
 * SetScreen makes each change in a fixed order: Leave the old state, Enter the new one, pass it to
 * the current mini-game's screen, switch the music and report the event. Leaving 4 applies the
 * marked scores and leaving 5 moves the plan on, so scoring still reads the question just
 * answered. The score panel, penalty panel and countdown are driven by separate calls, and the
 * state index and countdown handle are static, shared by whoever uses the screen.
 */
#include "gameplay/gui_screen_mini_game.h"

#include <algorithm>

#include "audio/language_manager.h"
#include "audio/sound_controller.h"
#include "catalogue/game_manager.h"
#include "gameplay/gameplay_manager.h"
#include "gameplay/play_events.h"
#include "gameplay/timer_behaviour.h"
#include "minigames/gui_mini_game.h"
#include "platform/engine.h"
#include "platform/gfx/animator.h"
#include "platform/gfx/image.h"
#include "platform/gfx/layout_group.h"
#include "platform/gfx/rect_transform.h"
#include "platform/gfx/selectable.h"
#include "platform/random.h"
#include "screens/gui_screen_manager.h"
#include "screens/gui_team_group.h"
#include "standings/gui_screen_progress.h"

GuiScreenMiniGame* GuiScreenMiniGame::instance = nullptr;
// -2 means no screen object is alive, -1 that one exists but shows no state.
int GuiScreenMiniGame::screenIndex = -2;
RoutineHandle GuiScreenMiniGame::timerRotine;
Ref<GuiScreenProgress> GuiScreenMiniGame::progressScreen;
// While true, the next start goes through state 0; entering 0 clears it, so later questions begin
// at 1.
bool GuiScreenMiniGame::hasTutorial = true;

namespace {

using B = SoundControllerBehaviour;

void Sound(B verb, const char* id) { SoundController::CallSound(verb, id); }

// Scene references may be unset, so this helper and Show quietly skip them.
void Trigger(const Ref<Animator>& anim, const char* name) {
    if (anim) anim->SetTrigger(name);
}

void Show(const Ref<Button>& button, bool state) {
    if (button) button->viewObject()->SetActive(state);
}

// The screen manager's frame and background panels.
void Frame(bool state) { GuiScreenManager::SetFrame(state); }
void Background(int panel) { GuiScreenManager::SetFrameBackground(panel); }

void Progress(bool state) {
    if (GuiScreenMiniGame::progressScreen) GuiScreenMiniGame::progressScreen->SetActive(state);
}

}  // namespace

void GuiScreenMiniGame::Awake() {
    instance = this;
    screenIndex = -1;
}

void GuiScreenMiniGame::Start() {
    // Looked up here and kept in a static, so Progress works without asking the screen manager
    // each time.
    if (GuiScreenManager::instance) progressScreen = GuiScreenManager::instance->GetScreenType<GuiScreenProgress>();
    // The language switch lies below this layer and tells the screens through its event.
    LanguageManager::languageChanged.AddListener(this, [](const std::string& language) { SetLanguage(language); });
}

void GuiScreenMiniGame::OnDestroy() {
    // The statics belong to the latest instance; an older screen destroyed after its successor
    // woke must not clear them.
    if (instance != this) return;
    instance = nullptr;
    progressScreen = nullptr;
    timerRotine = RoutineHandle();
    screenIndex = -2;
}

// Closing goes through SetScreen(-1), so Leave still runs: during a game, closing from 4 applies
// the marked scores and closing from 5 moves the plan on.
void GuiScreenMiniGame::SetActive(bool state) {
    if (state)
        OpenMiniGame();
    else
        SetScreen(-1);
    SetView(state);
}

// The order counts: the plan is built first, then its first mini-game is started, and only then is
// a state entered.
void GuiScreenMiniGame::OpenMiniGame() {
    if (GameplayManager::instance) GameplayManager::instance->MakeMiniGames();
    GameplayManager::SetMiniGame();
    // An empty plan has already ended the game: stay on the final standings.
    if (GameplayManager::inGame) SetScreen(hasTutorial ? 0 : 1);
}

// The old screen is closed even when `match` is null, so it does not hold on to a finished match.
// If no screen has the match's type, none becomes current. The penalty panel is rebuilt from the
// settings' players along with it.
void GuiScreenMiniGame::SetMiniGame(std::shared_ptr<MiniGameMatch> match) {
    ClosedMiniGameScreen();
    if (!match) return;
    for (auto& screen : miniGamesList) {
        if (!screen || screen->type != match->type) continue;
        currentMiniGame_ = screen;
        screen->matchData = match;
        SetPunishManager(GameManager::config().players);
    }
}

void GuiScreenMiniGame::ClosedMiniGameScreen() {
    GuiMiniGame* screen = currentMiniGame_.Get();
    // Cleared before the screen is told to close, so code reached from that call finds no current
    // mini-game. The match is released last, leaving it readable while the screen closes.
    currentMiniGame_ = nullptr;
    if (!screen) return;
    screen->SetScreen(-1);
    screen->matchData.reset();
}

// Sets all four buttons whatever they were before. The skip button is not among them;
// SetSkipButton alone governs it.
void GuiScreenMiniGame::ShowButtons(bool endGame, bool config, bool language, bool next) {
    Show(endGameButton, endGame);
    Show(configButton, config);
    Show(languageButton, language);
    Show(nextButton, next);
}

void GuiScreenMiniGame::SetScreen(int index) {
    if (index == screenIndex) return;  // already there: nothing to leave or enter again
    int last = screenIndex;
    bool stop = false;
    // Leave may change `index`, since the plan moves inside it, so everything below uses the state
    // really reached and not the one asked for.
    Leave(last, index, stop);
    // Going on would enter a state of a game that is over and overwrite screenIndex.
    if (stop) return;  // the plan ended inside: the final standings are already shown
    Enter(index);
    // Read again rather than kept from before: Leave may have started another mini-game, and
    // Enter(6) has closed the current one.
    if (GuiMiniGame* screen = currentMiniGame_.Get(); screen && GameplayManager::inGame) {
        screen->SetScreen(index);
        if (index >= 6 || index < 0) currentMiniGame_ = nullptr;
    }
    UpdateMusic(last, index);
    // Until here screenIndex holds the old state, so anything called from Leave, Enter or the
    // mini-game's screen still sees that one.
    screenIndex = index;
    PlayEvents::SubScreen(index, last);
    // Reported only now because leaving 5 has already moved the cursors, so this is the question
    // about to be played.
    if (index == 3)
        if (MatchQuestion* question = GameplayManager::GetQueueQuestion())
            PlayEvents::Question(*question, GameplayManager::GetQueueMiniGame()
                                                ? GameplayManager::GetQueueMiniGame()->type
                                                : MiniGame::Quiz);
}

void GuiScreenMiniGame::Leave(int last, int& index, bool& stop) {
    GuiMiniGame* screen = currentMiniGame_.Get();
    switch (last) {
        case 0:
            if (screen) Trigger(screen->tutorialAnim, "Hide");
            Show(languageButton, false);
            Show(nextButton, false);
            break;
        case 1:
            Trigger(getFlagAnimator, "Hide");
            Show(nextButton, false);
            break;
        case 2: ShowButtons(false, false, false, false); break;
        case 4:
            ShowButtons(false, false, false, false);
            // Hiding the panel is what books the scores, so every way out of 4 applies the marks.
            SetActiveScoreManager(false);
            break;
        case 5:
            // States 0, 1 and 6 set their own background on entry, so it is left alone for them.
            if (index != 0 && index != 1 && index != 6) {
                Background(0);
                Frame(false);
            }
            ShowButtons(false, false, false, false);
            Progress(false);
            if (GameplayManager::inGame) {
                // The plan moves only when the standings are left. This may start the next match
                // or mini-game, or end the game, which shows as inGame turning false.
                GameplayManager::UpdateQuestionQueue();
                if (!GameplayManager::inGame) {
                    stop = true;
                    return;
                }
                // Tested again because ButtonNext chose its target before the plan moved: it may
                // have asked for 1 while the old mini-game no longer needed a tutorial.
                if (index == 1 && hasTutorial) index = 0;  // a new mini-game starts with its tutorial
            }
            break;
        case 6:
            Background(0);
            ShowButtons(false, false, false, false);
            Progress(false);
            break;
        default: break;
    }
}

void GuiScreenMiniGame::Enter(int index) {
    GuiMiniGame* screen = currentMiniGame_.Get();
    switch (index) {
        case 0:
            hasTutorial = false;
            if (screen) Trigger(screen->tutorialAnim, "Show");
            Show(languageButton, true);
            Show(nextButton, true);
            Frame(true);
            Background(1);
            break;
        case 1:
            Trigger(animator, "Reset");
            Trigger(getFlagAnimator, "Show");
            Show(nextButton, true);
            Background(-1);
            Frame(false);
            break;
        case 2:
            ShowButtons(true, true, true, true);
            Background(1);
            Frame(true);
            break;
        // Next stays hidden in this state, since the mini-game's own screen decides when the
        // question ends.
        case 3:
            Trigger(animator, "Question");
            Show(languageButton, true);
            Background(0);
            break;
        case 4:
            Trigger(animator, "Answer");
            ShowButtons(true, true, true, true);
            SetActiveScoreManager(true);
            break;
        case 5:
            Background(-1);
            Trigger(animator, "Reset");
            ShowButtons(true, true, true, true);
            Progress(true);
            break;
        case 6:
            Background(-1);
            // Next is the only way on from here, and ButtonNext turns it into GameOver.
            ShowButtons(false, false, false, true);
            Progress(true);
            // Closes the mini-game's screen with -1; SetScreen then finds no current screen and
            // does not pass 6 on to it.
            ClosedMiniGameScreen();
            break;
        default: ShowButtons(false, false, false, false); break;
    }
}

// Loops run until stopped, so each change must stop what the old state left playing. `last` and
// `current` differ, because SetScreen returns early on an equal index; otherwise the loop started
// for 5 would be stopped again below.
void GuiScreenMiniGame::UpdateMusic(int last, int current) {
    switch (current) {
        case 0: Sound(B::PlayLoop, "11"); break;
        case 1:
            // Coming from 0 the loop is already playing and is not started again.
            if (last != 0) Sound(B::PlayLoop, "11");
            Sound(B::Play, "30.9");
            break;
        case 2: Sound(B::Play, "12"); break;
        case 3:
            Sound(B::Stop, "11");
            Sound(B::PlayLoop, "14");
            // This case stops the standings' sounds itself and returns, so the general stops after
            // the switch are not reached.
            if (last == 6) {
                Sound(B::Stop, "26");
                Sound(B::Stop, "27");
                return;
            }
            if (last == 5) {
                Sound(B::Stop, "20");
                return;
            }
            if (last == 2) {
                static const char* const whoosh[] = {"13.1", "13.2", "13.3"};
                Sound(B::Play, whoosh[Random::Range(0, 3)]);
            }
            return;
        case 5:
            Sound(B::Stop, "14");
            Sound(B::PlayLoop, "20");
            break;
        default: break;
    }
    if (last == 5) Sound(B::Stop, "20");
    // State 6 can follow different states, so each loop that may still be playing is stopped
    // before its own begins.
    if (current == 6) {
        Sound(B::Stop, "11");
        Sound(B::Stop, "14");
        Sound(B::Stop, "20");
        Sound(B::PlayLoop, "26");
        Sound(B::PlayOneShot, "27");
    }
    if (last == 6) {
        Sound(B::Stop, "26");
        Sound(B::Stop, "27");
    }
}

// The streak counts gains in a row: two right answers running take scoreSequence from 0 to 1 to 2.
// A miss writes an unchanged score, which sets it back to 0.
bool GuiScreenMiniGame::RouletteDue() {
    const GameplayConfig& config = GameManager::config();
    if (!config.hasRoulette) return false;
    return std::any_of(config.players.begin(), config.players.end(),
                       [](const Player& p) { return p && p->scoreSequence >= 2; });
}

void GuiScreenMiniGame::ButtonNext() {
    switch (screenIndex) {
        case 0: SetScreen(1); break;
        case 1: SetScreen(2); break;
        case 2: SetScreen(3); break;
        case 4: SetScreen(5); break;
        case 5:
            // With a roulette due, Next opens the popup and the state stays 5, so the plan has not
            // moved yet.
            if (RouletteDue()) {
                // A second press while the popup opens would queue a second opening, which took
                // the earned spins away before they were shown.
                if (auto* m = GuiScreenManager::instance; m && (!m->canTransition || m->currentPopup != -1)) break;
                if (GuiScreenManager::instance) GuiScreenManager::instance->SetPopup(ScreenIndex::Roulette);
                if (progressScreen)
                    for (auto& scene : progressScreen->progressScreen) GuiScreenProgress::CleansTeams(scene);
            } else {
                SetScreen(hasTutorial ? 0 : 1);
            }
            break;
        case 6: GameOver(); break;
        default: break;  // 3: the mini-game screen ends the question
    }
}

// Leaves the final standings for the home screen. ButtonGameOver is the other exit: it ends the
// running plan and leads to those standings.
void GuiScreenMiniGame::GameOver() {
    SetTimeActive(false);
    ClosedMiniGameScreen();
    if (GuiScreenManager::instance) GuiScreenManager::instance->SetScreen(ScreenIndex::Home);
}

void GuiScreenMiniGame::ButtonGameOver() { GameplayManager::GameOver(); }

void GuiScreenMiniGame::ButtonSwipLanguage() { LanguageManager::SwipLanguage(); }

// Hides the mini-game's animated content before the popup opens; SetView triggers "Show" when the
// view returns with a popup still registered. Question and answer share one animator.
void GuiScreenMiniGame::ButtonConfig() {
    if (GuiMiniGame* screen = currentMiniGame_.Get()) {
        if (screenIndex == 2) Trigger(screen->waitingAnim, "Hide");
        if (screenIndex == 3 || screenIndex == 4) Trigger(screen->questionAnim, "Hide");
    }
    if (GuiScreenManager::instance) GuiScreenManager::instance->SetPopup(ScreenIndex::Settings);
}

// Works from the mini-game's own state, not screenIndex. Without a popup the question and waiting
// animators are left alone. The answer and the standings' background are set again whenever the
// view is shown.
void GuiScreenMiniGame::SetView(bool state) {
    if (GuiMiniGame* screen = currentMiniGame_.Get()) {
        bool popupOpen = GuiScreenManager::instance && GuiScreenManager::instance->currentPopup != -1;
        int sub = screen->miniGameScreen;
        if ((sub == 3 || sub == 4) && popupOpen) Trigger(screen->questionAnim, state ? "Show" : "Hide");
        if (sub == 4 && state) screen->SetAnswer();
        if (sub == 2 && popupOpen) Trigger(screen->waitingAnim, state ? "Show" : "Hide");
        if ((sub == 5 || sub == 6) && state) Background(-1);
    }
    GuiScreen::SetView(state);
}

void GuiScreenMiniGame::SetLanguage(const std::string& language) {
    // Static, so it finds the screen through the manager and does nothing when there is none. A
    // language without an entry in languageContent changes neither the icon nor the mini-game.
    GuiScreenMiniGame* screen =
        GuiScreenManager::instance ? GuiScreenManager::instance->GetScreenType<GuiScreenMiniGame>() : nullptr;
    if (!screen) return;
    for (const languageGuiContent& content : screen->languageContent) {
        if (content.language != language) continue;
        if (screen->languageImage) screen->languageImage->texture = content.icon;
        if (GuiMiniGame* mini = screen->currentMiniGame()) mini->SetLanguage(language);
        return;
    }
}

// ---- score panel ----

void GuiScreenMiniGame::SetScoreManager(const std::vector<TeamData>& teams) {
    // Old groups go first, so marks from an earlier question cannot be counted with the new ones.
    for (auto& group : scoreGroupList)
        if (group) group->viewObject()->Destroy();
    scoreGroupList.clear();
    if (!scoreGroupModel) return;
    for (const TeamData& team : teams) {
        GuiTeamGroup* group = scoreGroupModel.Instantiate();
        if (!group) continue;
        // A group shows those who score on a right answer; ScoreManagerAddScore later finds its
        // team again through them.
        group->SetPlayers(team.answerCorrectPlayer, true);
        group->viewObject()->SetActive(true);
        Ref<GuiTeamGroup> ref(group);
        // The listener holds a Ref and tests it at each call instead of relying on the raw pointer
        // staying valid.
        group->onSelect.AddListener([ref](bool state) {
            if (ref && ref->teamSelect) ref->teamSelect->SetActive(state);
        });
        scoreGroupList.push_back(group);
    }
    if (scoreAligment) LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform::Of(scoreAligment->viewObject()));
}

// Showing only plays the animation. Hiding also books the marks, which must happen before the
// groups are destroyed because the marks live in them.
void GuiScreenMiniGame::SetActiveScoreManager(bool state) {
    Trigger(scoreContent, state ? "Show" : "Hide");
    if (state) return;
    ScoreManagerAddScore();
    // Applied once: the groups go with the answer they scored.
    for (auto& group : scoreGroupList)
        if (group) group->viewObject()->Destroy();
    scoreGroupList.clear();
}

// Scores in two passes, then levels the rest. In versus, with asker A at 2, answerer B at 3 and
// B's group unmarked, the first pass writes 3 for B again, ending B's streak, and the second
// raises A to 3. The question cursor must still be on the answered question.
void GuiScreenMiniGame::ScoreManagerAddScore() {
    if (!GameplayManager::inGame || scoreGroupList.empty()) return;
    const GameplayConfig& config = GameManager::config();
    std::vector<int> remembered, markedRight;
    auto remember = [&](int character) {
        if (std::find(remembered.begin(), remembered.end(), character) == remembered.end())
            remembered.push_back(character);
    };
    for (auto& group : scoreGroupList) {
        if (!group) continue;
        for (const TeamGroupPlayer& shown : group->players) {
            Player p = config.GetPlayer(shown.id);
            if (!p) continue;
            // The write happens even when nothing is gained: it ends the streak and brings
            // miniGameOldScore up to date.
            p->SetMiniGameScore(p->miniGameScore + (group->isOn ? 1 : 0));
            remember(shown.id);
            if (group->isOn) markedRight.push_back(shown.id);
        }
    }
    // A wrong answer credits whoever scores on it (in versus, the asking player).
    MatchQuestion* question = GameplayManager::GetQueueQuestion();
    for (auto& group : scoreGroupList) {
        if (!group || group->isOn || group->players.empty() || !question) continue;
        // A group knows its players only by id, so its team is found by looking for the first one
        // among those who score on a right answer.
        int first = group->players.front().id;
        auto team = std::find_if(question->team.begin(), question->team.end(), [&](const TeamData& t) {
            return std::any_of(t.answerCorrectPlayer.begin(), t.answerCorrectPlayer.end(),
                               [&](const Player& p) { return p && p->character == first; });
        });
        if (team == question->team.end()) continue;
        for (const Player& p : team->answerWrongPlayer) {
            if (!p) continue;
            p->SetMiniGameScore(p->miniGameScore + 1);
            remember(p->character);
        }
    }
    // Players untouched this time get old equal to current, so the standings do not animate an
    // earlier change once more.
    for (const Player& p : config.players)
        if (p && std::find(remembered.begin(), remembered.end(), p->character) == remembered.end())
            p->miniGameOldScore = p->miniGameScore;
    PlayEvents::ScoreApplied(markedRight, config.players);
}

void GuiScreenMiniGame::ToggleScoreGroup(int index) {
    // Marks count only in state 4; elsewhere, or with an index outside the list, the call is
    // ignored.
    if (screenIndex != 4 || index < 0 || index >= static_cast<int>(scoreGroupList.size())) return;
    if (auto& group = scoreGroupList[static_cast<size_t>(index)]) group->Click();
}

// ---- penalty panel ----

void GuiScreenMiniGame::SetPunishManager(const PlayerList& players) {
    // One group per player, not per team, so penalties are given singly.
    for (auto& group : punishGroupList)
        if (group) group->viewObject()->Destroy();
    punishGroupList.clear();
    if (!punishGroupModel) return;
    for (const Player& p : players) {
        if (!p) continue;
        GuiTeamGroup* group = punishGroupModel.Instantiate();
        if (!group) continue;
        group->SetPlayers({p}, false);
        group->viewObject()->SetActive(true);
        Ref<GuiTeamGroup> ref(group);
        group->onSelect.AddListener([ref](bool state) {
            if (ref && ref->teamSelect) ref->teamSelect->SetActive(state);
        });
        punishGroupList.push_back(group);
    }
    if (punishAligment) LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform::Of(punishAligment->viewObject()));
}

void GuiScreenMiniGame::SetActivePunishManager(bool state) {
    // Saved before being overwritten, because hiding a panel that was not open must not take
    // points.
    bool wasShown = punishShown_;
    punishShown_ = state;
    Trigger(punishAnim, state ? "Show" : "Hide");
    if (wasShown && !state) {  // only a panel that was open takes its marks
        const GameplayConfig& config = GameManager::config();
        std::vector<int> penalised;
        for (auto& group : punishGroupList) {
            if (!group || !group->isOn) continue;
            for (const TeamGroupPlayer& shown : group->players)
                if (Player p = config.GetPlayer(shown.id)) {
                    // Taken from the game total directly, so it may fall below 0; the mini-game
                    // score and the streak stay as they are.
                    p->score -= 1;
                    penalised.push_back(shown.id);
                }
        }
        if (!penalised.empty()) PlayEvents::Penalty(penalised, config.players);
    }
    // Cleared at once, so marks made while the panel closes can never count twice.
    ResetPunishManager();
}

// Takes the marks off but keeps the groups for the next opening, unlike the score panel, whose
// groups are destroyed.
void GuiScreenMiniGame::ResetPunishManager() {
    for (auto& group : punishGroupList)
        if (group) group->SetSelect(false, false);
}

// ---- timer ----

RoutineHandle GuiScreenMiniGame::SetTime(float t) {
    // One handle is shared, so a running countdown is replaced, never joined by a second. In that
    // case the view is not shown again.
    if (timerRotine.IsRunning())
        StopRoutine(timerRotine);
    else if (timer)
        timer->SetView(true);
    if (timer) timer->Restart();
    timerRotine = StartRoutine(TimerRoutine(t));
    return timerRotine;
}

Routine GuiScreenMiniGame::TimerRoutine(float t) {
    float c = 0;
    if (timer) timer->SetValor(c, t, " SEC", true);
    while (true) {
        // Waiting comes first, so even a time of 0 ends a frame later, after SetTime has stored
        // the handle; otherwise the cleared handle would be overwritten by a finished one.
        co_await EndOfFrame{};
        // Tested before adding, so the last value shown can pass t. With t = 1 and frames of 0.4
        // it shows 0.4, 0.8 and 1.2, and ends one frame later.
        if (c >= t) {
            timerRotine = RoutineHandle();
            co_return;
        }
        c += Time::deltaTime();
        if (timer) timer->SetValor(c, t, " SEC", true);
    }
}

// True only shows the timer and starts nothing; false hides it and stops the countdown.
void GuiScreenMiniGame::SetTimeActive(bool state) {
    if (timer) timer->SetView(state);
    if (!state) StopTimer();
}

void GuiScreenMiniGame::StopTimer() {
    if (timerRotine.IsRunning()) StopRoutine(timerRotine);
    timerRotine = RoutineHandle();
}

void GuiScreenMiniGame::SetSkipButton(std::function<void()> action) {
    if (!skipButton) return;
    // Earlier actions are removed first, or one press would run them along with the new one. An
    // empty action leaves the button hidden and without a listener.
    skipButton->onClick.RemoveAllListeners();
    skipButton->viewObject()->SetActive(static_cast<bool>(action));
    if (action) skipButton->onClick.AddListener(std::move(action));
}
