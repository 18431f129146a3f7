#pragma once

// The application settings popup: volumes, brightness and the way to the credits.

#include "screens/gui_screen.h"

class GuiScreenAppConfig : public GuiScreen {
public:
    // Showing selects background panel 0. Closing stores the volumes and mute flags, so a
    // process killed later keeps them.
    void SetActive(bool state) override;
    void ButtonToCredits();
    void ButtonBack();
};
