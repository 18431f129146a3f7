#pragma once

// The screen manager: the game canvas's screens in one list, reached by index. It shows one screen
// at a time, lays popups over it, fades the decorative frame and the background panels, and
// switches the menu music. The list follows the fixed screen indices below, since every caller
// navigates by these numbers.

#include <functional>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/component.h"
#include "platform/event_util.h"
#include "platform/gfx/canvas.h"
#include "platform/object.h"
#include "screens/gui_screen.h"

// Indices of the screens list.
namespace ScreenIndex {
constexpr int Home = 0, Settings = 1, Credits = 2, GameConfig = 3, TeamConfig = 4, MiniGame = 5, Progress = 6,
              Roulette = 7, Introduction = 8;
}

using VoidAction = std::function<void()>;

class GuiScreenManager : public Component {
public:
    // The live manager; null when there is none.
    static GuiScreenManager* instance;

    // Scene settings: one entry per screen index (an entry may be empty).
    std::vector<Ref<GuiScreen>> screens;
    Ref<CanvasGroup> screenFrame;                   // the decorative frame around the screens
    float transitionTime = 0.3f;                    // seconds of a frame fade
    std::vector<Ref<CanvasGroup>> frameBackground;  // the background panels
    float backgroundTransitionTime = 0.5f;          // seconds of a background fade
    int startScreen = ScreenIndex::Introduction;    // opened when the manager starts; -1: none

    int currentPopup = -1;
    int currentScreen = -1;
    int lastScreen = -1;
    bool canTransition = true;  // false while a screen or popup change runs
    int lastFrameBackground = -1;

    // Changes screen (a frame routine): closes the current one, waits its closedDelay, opens
    // `index`. An invalid index only closes the current screen. Requests queue in order. The end
    // of each change is an event-log line ("screen", "popup").
    void SetScreen(int index);
    // Opens popup `index` over the current screen (its view is hidden, the screen stays open);
    // -1 (or any invalid index) closes the open popup, and does nothing when none is open.
    void SetPopup(int index);
    void BackScreen() { SetScreen(lastScreen); }
    // What Escape does: closes the open popup (or lets it answer, see GuiScreen::Escape), else
    // leaves a setup screen for the one before it (configuration to home, team configuration to
    // configuration). Home, the introduction and a game in play have their own ways out; a change
    // already running is left alone. True when it asked for a change or the popup answered.
    bool GoBack();

    // The first screen whose class name, in lower case, contains `name` in lower case; null if none.
    GuiScreen* GetScreen(const std::string& name) const;
    // The first screen whose class is exactly T (not a class derived from it); null if none.
    template <typename T>
    T* GetScreenType() const {
        for (auto& s : screens)
            if (auto* screen = s.Get(); screen && typeid(*screen) == typeid(T)) return static_cast<T*>(screen);
        return nullptr;
    }
    bool IsValid(int index) const { return index >= 0 && index < static_cast<int>(screens.size()); }

    // Fades the frame in (true) or out over transitionTime; a fade of it still running is stopped.
    static void SetFrame(bool state);
    // Crossfades to background panel `background` (-1: none).
    static void SetFrameBackground(int background);
    // The menu music for a change from `lastScreen` to `currentScreen`: "0" home, "5" setup.
    static void UpdateMusic(int lastScreen, int currentScreen);

    // One fade of `canvas` towards shown (1) or hidden (0) over `transition` seconds; a
    // transition of 0 or less sets the target at once. `callBack` runs when the target is reached.
    static Routine CanvasGroupFade(bool state, Ref<CanvasGroup> canvas, float transition, VoidAction callBack);
    // Fades every group at once on `caller` and ends when all have reached the target.
    static Routine CanvasGroupFadeList(bool state, std::vector<Ref<CanvasGroup>> group, float transition,
                                       Component* caller);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Routine ScreenChange(int index);
    Routine PopupChange(int index);
    Routine WaitTransition();
    // Starts one fade of `group`, stopping the one it had running, so two fades never fight.
    void Fade(Ref<CanvasGroup> group, bool state, float transition);
    std::unordered_map<const CanvasGroup*, RoutineHandle> fades_;
};
