#pragma once

// The home screen: play, settings and quit, and the label of the edition.

#include <vector>

#include "platform/event_util.h"
#include "platform/object.h"
#include "screens/gui_screen.h"

class GuiScreenHome : public GuiScreen {
public:
    // Scene settings: the school edition's label, then the home edition's.
    std::vector<Ref<ViewObject>> versionLabel;
    // Resets the game configuration's working settings; bound by the scene to that screen, which
    // lies above this layer.
    EventUtil::EventVoid resetGameConfig;

    void SetActive(bool state) override;
    // Shows the label of the application's edition only.
    void SetVersionLabel();
    void ButtonToAppConfig();
    void ButtonToGameConfig();
    void ButtonClosedGame();
};
