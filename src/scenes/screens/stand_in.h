#pragma once

#include <string>

class Button;
class GuiScreen;
class ViewObject;

// A named empty screen with a "Back" button, standing in for a screen that is still to come.
// Back opens screen `backTo`, or closes the popup when it is -1.
struct StandInParts {
    ViewObject* root = nullptr;
    GuiScreen* screen = nullptr;
    Button* back = nullptr;
};

StandInParts BuildStandInScreen(ViewObject* parent, const std::string& name, const std::string& title,
                                const std::string& secondTitle, const std::string& icon, int backTo);
