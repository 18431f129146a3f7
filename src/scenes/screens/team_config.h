#pragma once

#include <vector>

class Button;
class GameTeamSelector;
class GuiScreenTeamConfig;
class InputField;
class Text;
class ViewObject;

// The team configuration screen: a card per character, with its picture and a name typed under
// it; a chosen card rises. A count line says how many players there are and what is needed.
struct TeamConfigParts {
    ViewObject* root = nullptr;
    GuiScreenTeamConfig* screen = nullptr;
    std::vector<GameTeamSelector*> cards;
    std::vector<InputField*> names;
    Button* start = nullptr;
    Button* back = nullptr;
    Button* settings = nullptr;
    Text* count = nullptr;
};

TeamConfigParts BuildTeamConfigScreen(ViewObject* parent);
