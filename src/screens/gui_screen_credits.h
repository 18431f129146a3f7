#pragma once

// The credits popup: who made the game and the licences of what it uses (scene content).

#include "screens/gui_screen.h"

class GuiScreenCredits : public GuiScreen {
public:
    // Back to the settings popup.
    void ButtonToAppConfig();
};
