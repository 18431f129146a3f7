/*
 * Shows the teams of the queued mini-game and lets each team that earned it spin a wheel, one
 * after another. Opening the popup builds a row per team and queues the rows with a spin in
 * holderEnableTeams. From there control moves through the buttons: each step binds the following
 * one to the next or spin button, and the Spin routine reports back through a callback when the
 * wheel has stopped. The way out is ClosedRoullet, which hands over to the mini-game screen. The
 * closing_ and onSpin flags keep late presses from starting a step twice.
 */
#include "screens/setup/gui_screen_roulette.h"

#include <algorithm>
#include <cmath>

#include "audio/sound_controller.h"
#include "catalogue/game_manager.h"
#include "catalogue/math_util.h"
#include "gameplay/gameplay_manager.h"
#include "gameplay/gui_screen_mini_game.h"
#include "platform/engine.h"
#include "platform/gfx/image.h"
#include "platform/gfx/keyboard_navigation.h"
#include "platform/gfx/rect_transform.h"
#include "platform/gfx/selectable.h"
#include "platform/random.h"
#include "platform/view_object.h"
#include "screens/gui_data.h"
#include "screens/gui_screen_manager.h"
#include "support/event_log.h"

void GuiTeamRoulette::CleanPlayers() {
    for (auto& face : playerHolder)
        if (face) face->Destroy();
    playerHolder.clear();
    playersCache.clear();
}

void GuiTeamRoulette::SetPlayers(const PlayerList& t, bool active) {
    const PlayerList players = t;  // `t` may be this row's own cache
    CleanPlayers();
    if (ViewObject* example = playerModel.example()) example->SetActive(false);
    const GuiTeamRouleteConfig& style = active ? enableConfig : disableConfig;
    // The scale is assigned, and the offset below is added to a fresh copy, so filling the same
    // row again does not build up either of them.
    viewObject()->localScale = style.playerSize;
    for (const Player& player : players) {
        if (!player) continue;
        ViewObject* copy = playerModel.Instantiate();
        if (!copy) continue;
        if (ViewObject* pictureObject = copy->GetChild(0)) {
            if (auto* image = pictureObject->GetComponent<Image>()) {
                if (auto character = GuiData::GetPlayer(player->character)) image->texture = character->faceIcon;
                image->color = style.playerColor;
            }
            RectTransform* rect = RectTransform::Of(pictureObject);
            rect->SetAnchoredPosition(rect->anchoredPosition() + Vec2{style.playerOffset.x, style.playerOffset.y});
        }
        copy->SetActive(true);
        playerHolder.emplace_back(copy);
    }
    // SetRoullet reads this cache to show the same team next to the wheel. Empty entries get no
    // face but stay in it.
    playersCache = players;
}

// One player with a sequence of 2 or more is enough for the whole team: 0 and 2 earn a spin, 1 and
// 1 do not.
bool GuiScreenRoulette::EarnedSpin(const PlayerList& team) {
    return std::any_of(team.begin(), team.end(), [](const Player& p) { return p && p->scoreSequence >= 2; });
}

void GuiScreenRoulette::SetActive(bool state) {
    GuiScreen::SetActive(state);
    if (state) {
        // A popup opened again starts from rest, whatever the last one was doing.
        if (spin_.IsRunning()) StopRoutine(spin_);
        // A stopped routine does not reach its own end, where onSpin is cleared, so the flag is
        // reset here.
        onSpin = false;
        closing_ = false;
        SetSubScreen(0);
        SetTeam();
        GuiScreenManager::SetFrameBackground(0);
        SoundController::CallSound(SoundControllerBehaviour::Stop, "20");
        SoundController::CallSound(SoundControllerBehaviour::PlayLoop, "25");
    } else {
        SoundController::CallSound(SoundControllerBehaviour::Stop, "25");
    }
}

void GuiScreenRoulette::CleanTeams() {
    for (auto& t : teams)
        if (t) t->viewObject()->Destroy();
    teams.clear();
}

void GuiScreenRoulette::SetTeam() {
    CleanTeams();
    if (ViewObject* example = teamsModel.example()) example->SetActive(false);
    holderEnableTeams.clear();
    if (auto miniGame = GameplayManager::GetQueueMiniGame()) {
        for (const PlayerList& team : miniGame->teams) {
            // Read before the sequences are zeroed below. Zeroing them uses up the spin, so
            // opening the popup again does not grant it a second time.
            const bool earned = EarnedSpin(team);
            if (earned)
                for (const Player& p : team)
                    if (p) p->scoreSequence = 0;
            GuiTeamRoulette* row = teamsModel.Instantiate();
            if (!row) continue;
            row->SetPlayers(team, earned);
            row->viewObject()->SetActive(true);
            teams.emplace_back(row);
            if (earned) holderEnableTeams.emplace_back(row);
        }
    }
    const GameManager* game = GameManager::Instance();
    // A missing game manager counts as the home version. In other versions, or when no team earned
    // a spin, the next button closes the popup without showing the wheel.
    const bool home = !game || game->version == GameVersion::HOME;
    if (home && !holderEnableTeams.empty())
        SetNextButton([this] { WhenSettled([this] { ToRoullet(); }); });
    else
        SetNextButton([this] { WhenSettled([this] { ClosedRoullet(); }); });
    SetRouletteButton({});
}

// The conditions are tested when the button is pressed, not when it is bound. A press during a
// screen transition or after closing has begun is dropped, not kept for later.
void GuiScreenRoulette::WhenSettled(const std::function<void()>& action) {
    if (GuiScreenManager* m = GuiScreenManager::instance; m && !m->canTransition) return;
    if (closing_) return;
    action();
}

void GuiScreenRoulette::ToRoullet() {
    // The wheel screen goes up first, because FocusButton passes over a button that is not active
    // in the hierarchy.
    SetSubScreen(1);
    SetRoullet();
}

// Prepares the turn of the team at the front of the queue. With a wheel that can spin, the next
// button stays hidden until it has stopped.
void GuiScreenRoulette::SetRoullet() {
    SetNextButton({});
    if (holderEnableTeams.empty()) {
        ClosedRoullet();
        return;
    }
    if (rouletteTeam) {
        rouletteTeam->CleanPlayers();
        if (GuiTeamRoulette* first = holderEnableTeams.front().Get())
            rouletteTeam->SetPlayers(first->playersCache, true);
    }
    if (roulettePartCount <= 0) {  // a wheel without segments cannot spin: the turn just passes
        SetNextButton([this] { WhenSettled([this] { NextRoullet(); }); });
        return;
    }
    SetRouletteButton([this] {
        const bool started =
            SpinAction([this](float) { SetNextButton([this] { WhenSettled([this] { NextRoullet(); }); }); });
        // The spin button goes away only when a spin really started; a refused one leaves it in
        // place.
        if (started) SetRouletteButton({});
    });
}

// Takes the finished team off the front. With two teams queued, the first call gives the wheel to
// the second team and the second call closes the popup.
void GuiScreenRoulette::NextRoullet() {
    SetNextButton({});
    if (!holderEnableTeams.empty()) holderEnableTeams.erase(holderEnableTeams.begin());
    if (holderEnableTeams.empty())
        ClosedRoullet();
    else
        SetRoullet();  // the next team takes the wheel
}

void GuiScreenRoulette::ClosedRoullet() {
    if (closing_) return;
    // Stays set until the popup is opened again, so the mini-game screen is switched once per
    // opening.
    closing_ = true;
    SetNextButton({});
    SetRouletteButton({});
    if (GuiScreenManager* m = GuiScreenManager::instance) m->SetPopup(-1);
    if (GuiScreenMiniGame* play = GuiScreenMiniGame::instance) play->SetScreen(GuiScreenMiniGame::hasTutorial ? 0 : 1);
}

// Does nothing while onSpin is set, which includes the wait after the wheel has stopped; it
// returns true in that case too.
bool GuiScreenRoulette::Escape() {
    if (!onSpin) WhenSettled([this] { ClosedRoullet(); });
    return true;
}

void GuiScreenRoulette::SetSubScreen(int index) {
    subScreen = index;
    if (teamScreen) teamScreen->SetActive(index == 0);
    if (rouletteScreen) rouletteScreen->SetActive(index == 1);
}

// Earlier listeners are removed first, so a button holds at most one action. An empty action hides
// the button, which is how the callers take a step away.
void GuiScreenRoulette::SetButton(Button* button, std::function<void()> action) {
    if (!button) return;
    button->onClick.RemoveAllListeners();
    if (action) button->onClick.AddListener(std::move(action));
    button->viewObject()->SetActive(static_cast<bool>(button->onClick.Count()));
}

void GuiScreenRoulette::SetNextButton(std::function<void()> action) {
    // Tested before the move, because a moved-from std::function may or may not still hold a
    // target.
    const bool bound = static_cast<bool>(action);
    SetButton(nextButton.Get(), std::move(action));
    if (bound) FocusButton(nextButton.Get());
}

void GuiScreenRoulette::SetRouletteButton(std::function<void()> action) {
    const bool bound = static_cast<bool>(action);
    SetButton(spinButton.Get(), std::move(action));
    if (bound) FocusButton(spinButton.Get());
}

void GuiScreenRoulette::FocusButton(Button* button) {
    // The one thing to do next has the keyboard, so Enter or Space does it.
    if (button && button->viewObject()->activeInHierarchy()) KeyboardNavigation::Focus(button);
}

// Cuts the circle into equal parts and returns the index of the one the angle falls in. With 8
// parts of 45 degrees, 120 gives part 2. With midRoulette half a width is added first, so 120
// becomes 142.5 and gives part 3.
int GuiScreenRoulette::GetPartFromAngle(float angle, int partCount) const {
    if (partCount <= 0) return 0;
    const float w = 360.0f / static_cast<float>(partCount);
    const float a = MathUtil::NormalizeAngle(midRoulette ? angle + w / 2 : angle);
    return std::clamp(static_cast<int>(std::floor(a / w)), 0, partCount - 1);
}

float GuiScreenRoulette::Angle() const {
    return roulettePivot ? MathUtil::NormalizeAngle(roulettePivot->viewObject()->localRotation) : 0.0f;
}

void GuiScreenRoulette::SetAngle(float angle) {
    if (roulettePivot) roulettePivot->viewObject()->localRotation = angle;
}

// A call during a spin is refused with false, and its callback is not run.
bool GuiScreenRoulette::SpinAction(std::function<void(float)> callback) {
    if (onSpin || roulettePartCount <= 0) return false;
    onSpin = true;
    spin_ = StartRoutine(Spin(std::move(callback)));
    return true;
}

// `callback` is taken by value because the routine outlives the call that started it; a reference
// could dangle after the first wait.
Routine GuiScreenRoulette::Spin(std::function<void(float)> callback) {
    // Both must be positive, or the wheel would never slow down below its stopping speed.
    const float resistance = resistence > 0 ? resistence : 1.0f;
    const float stopAt = forceToStoped > 0 ? forceToStoped : 1.0f;
    float speed =
        Random::Range(std::min(minRouletteForce, maxRouletteForce), std::max(minRouletteForce, maxRouletteForce));
    const float direction = Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
    float angle = Angle();
    int part = GetPartFromAngle(angle, roulettePartCount);
    while (true) {
        if (speed <= stopAt) {
            co_await WaitSeconds{waitingTimeAfterRotate};
            lastPart = GetPartFromAngle(angle, roulettePartCount);
            EventLog::Emit("roulette", {{"angle", angle}, {"part", lastPart}});
            // Cleared before the callback, so that the callback already finds the wheel free.
            onSpin = false;
            if (callback) callback(angle);
            co_return;
        }
        const float dt = Time::deltaTime();
        angle = MathUtil::NormalizeAngle(angle + speed * dt * direction);
        SetAngle(angle);
        // The loss is in proportion to the speed, so a larger resistence makes the wheel turn
        // longer. At speed 600, resistance 2 and a frame of 0.02 seconds, it turns 12 degrees and
        // drops to 594.
        speed -= speed / resistance * dt;
        // Gives at most one tick per frame, even when a fast wheel passes several parts in it.
        if (int now = GetPartFromAngle(angle, roulettePartCount); now != part) {
            part = now;
            SoundController::CallSound(SoundControllerBehaviour::PlayOneShot, "24.1");
        }
        co_await EndOfFrame{};
    }
}
