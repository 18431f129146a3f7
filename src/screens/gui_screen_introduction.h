#pragma once

// The introduction shown when the game starts: it moves on to home after openTime seconds.

#include "screens/gui_screen.h"

class GuiScreenIntroduction : public GuiScreen {
public:
    float openTime = 3;  // seconds it stays (scene value)

    // Showing schedules AutoClose; hiding does not cancel it.
    void SetActive(bool state) override;
    // Switches to home.
    void AutoClose();
};
