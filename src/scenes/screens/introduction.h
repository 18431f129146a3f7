#pragma once

#include <vector>

class GuiScreenIntroduction;
class Image;
class Text;
class ViewObject;

// The introduction: the game's name and its eight animals popping up one after another.
struct IntroductionParts {
    ViewObject* root = nullptr;
    GuiScreenIntroduction* screen = nullptr;
    Text* title = nullptr;
    std::vector<Image*> faces;
};

IntroductionParts BuildIntroductionScreen(ViewObject* parent);
