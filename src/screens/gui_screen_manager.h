#pragma once

// The screen manager: the game canvas's screens in one list, reached by index. The list follows
// the fixed screen indices below, since every caller navigates by these numbers.

#include <typeinfo>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "screens/gui_screen.h"

// Indices of the screens list.
namespace ScreenIndex {
constexpr int Home = 0, Settings = 1, Credits = 2, GameConfig = 3, TeamConfig = 4, MiniGame = 5, Progress = 6,
              Roulette = 7, Introduction = 8;
}

class GuiScreenManager : public Component {
public:
    // The live manager; null when there is none.
    static GuiScreenManager* instance;

    // Scene settings: one entry per screen index (an entry may be empty).
    std::vector<Ref<GuiScreen>> screens;
    int currentPopup = -1;
    int currentScreen = -1;
    int lastScreen = -1;

    // The first screen whose class is exactly T (not a class derived from it); null if none.
    template <typename T>
    T* GetScreenType() const {
        for (auto& s : screens)
            if (auto* screen = s.Get(); screen && typeid(*screen) == typeid(T)) return static_cast<T*>(screen);
        return nullptr;
    }

protected:
    void Awake() override;
    void OnDestroy() override;
};
