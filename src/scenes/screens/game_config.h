#pragma once

#include <vector>

class Button;
class GameThemeSelector;
class GameYearSelector;
class GuiScreenGameConfig;
class InputField;
class MiniGameSelector;
class PopupConfirmation;
class ToolTipManager;
class Toggle;
class ViewObject;

// The game configuration screen: age groups, minutes with steppers, the roulette switch, theme
// slots with a picture from each theme, mini-game choices with pictures and tool tips, the
// warning line, the next button and the confirmation popup.
struct GameConfigParts {
    ViewObject* root = nullptr;
    GuiScreenGameConfig* screen = nullptr;
    std::vector<GameYearSelector*> years;
    InputField* minutes = nullptr;
    Button* fewerMinutes = nullptr;
    Button* moreMinutes = nullptr;
    Toggle* roulette = nullptr;
    std::vector<GameThemeSelector*> themes;
    std::vector<MiniGameSelector*> miniGames;
    Button* next = nullptr;
    Button* back = nullptr;
    Button* settings = nullptr;
    PopupConfirmation* popup = nullptr;
    ToolTipManager* tips = nullptr;
};

// Eight theme slots: more themes than that are left out, in label order.
constexpr int kThemeSlots = 8;

GameConfigParts BuildGameConfigScreen(ViewObject* parent);
