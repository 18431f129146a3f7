#pragma once

#include <vector>

class Button;
class GuiScreenCredits;
class ScrollRect;
class Text;
class ViewObject;

// The credits popup: who made the game and the licences of what it uses, from
// Resources/text/credits.txt, in a scrolling card that rolls up by itself.
struct CreditsParts {
    ViewObject* root = nullptr;
    GuiScreenCredits* screen = nullptr;
    std::vector<Text*> lines;  // the credits text, one line each, top to bottom
    ScrollRect* scroll = nullptr;
    Button* back = nullptr;
};

CreditsParts BuildCreditsScreen(ViewObject* parent);
