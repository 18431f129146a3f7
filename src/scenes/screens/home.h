#pragma once

#include <vector>

class Button;
class GuiScreenHome;
class Image;
class Text;
class ViewObject;

// Home: the game's name, the animals, a big play button, settings and quit.
struct HomeParts {
    ViewObject* root = nullptr;
    GuiScreenHome* screen = nullptr;
    Button* play = nullptr;
    Button* settings = nullptr;
    Button* quit = nullptr;
    Text* schoolLabel = nullptr;
    Text* homeLabel = nullptr;
    std::vector<Image*> faces;
};

HomeParts BuildHomeScreen(ViewObject* parent);
