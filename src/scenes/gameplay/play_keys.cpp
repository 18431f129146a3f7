/*
 * Turns key presses into the playing screen's button actions. Awake hooks the live instance into
 * KeyboardNavigation, which passes keys to Press; Update separately keeps the penalty button and
 * the key hint in step with the current sub-screen.
 */
#include "scenes/gameplay/play_keys.h"

#include "gameplay/gui_screen_mini_game.h"
#include "platform/gfx/keyboard_navigation.h"
#include "platform/gfx/selectable.h"
#include "platform/view_object.h"
#include "screens/gui_screen_manager.h"

PlayKeys* PlayKeys::instance = nullptr;

void PlayKeys::Awake() {
    instance = this;
    // Looks up the instance at each key press instead of capturing this, so the hook holds no
    // pointer to a destroyed component.
    KeyboardNavigation::screenKeys = [](const std::string& key) { return instance && instance->Press(key); };
}

void PlayKeys::OnDestroy() {
    // If a newer instance has already taken over, the hook is its own and must stay.
    if (instance != this) return;
    instance = nullptr;
    KeyboardNavigation::screenKeys = nullptr;
}

void PlayKeys::Update() {
    int sub = GuiScreenMiniGame::screenIndex;
    if (penaltyButton) penaltyButton->SetActive(sub >= 2 && sub <= 5);
    if (!hint || !hint->activeSelf()) return;
    // Sub-screens before the first flag leave the hint alone: with indexes 0, 1, 2 it goes at 2.
    if (GuiScreenMiniGame::screenIndex == 1)
        sawFirstFlag_ = true;
    else if (sawFirstFlag_)
        hint->SetActive(false);  // shown once, on the first flag
}

bool PlayKeys::Press(const std::string& key) {
    GuiScreenMiniGame* s = screen.Get();
    if (!s || GuiScreenMiniGame::screenIndex < 0) return false;
    auto* manager = GuiScreenManager::instance;
    if (manager && manager->currentScreen != ScreenIndex::MiniGame) return false;
    if (manager && manager->currentPopup != -1) return false;  // the popup has the keyboard
    auto pressable = [](const Ref<Button>& b) {
        return b && b->viewObject()->activeInHierarchy() && b->IsInteractable();
    };

    if (key == "Space" || key == "Right") {
        // Skip is tried first, so Next is reached only when skip cannot be pressed.
        if (pressable(s->skipButton)) {
            s->skipButton->onClick.Invoke();
            return true;
        }
        if (!pressable(s->nextButton)) return false;
        s->ButtonNext();
        return true;
    }
    if (key.size() == 1 && key[0] >= '1' && key[0] <= '4') {
        if (GuiScreenMiniGame::screenIndex != 4) return false;
        // Turns the digit into a zero-based group: '1' gives 0 and '4' gives 3.
        s->ToggleScoreGroup(key[0] - '1');
        return true;
    }
    if (key == "P" || key == "p") {
        s->SetActivePunishManager(!s->punishShown());
        return true;
    }
    if ((key == "L" || key == "l") && pressable(s->languageButton)) {
        s->ButtonSwipLanguage();
        return true;
    }
    if (key == "Escape" && pressable(s->configButton)) {
        s->ButtonConfig();
        return true;
    }
    return false;
}
