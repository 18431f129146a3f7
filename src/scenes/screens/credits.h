#pragma once

class Button;
class GuiScreenCredits;
class ScrollRect;
class Text;
class ViewObject;

// The credits popup: who made the game and the licences of what it uses, from
// Resources/text/credits.txt, in a scrolling card.
struct CreditsParts {
    ViewObject* root = nullptr;
    GuiScreenCredits* screen = nullptr;
    Text* text = nullptr;
    ScrollRect* scroll = nullptr;
    Button* back = nullptr;
};

CreditsParts BuildCreditsScreen(ViewObject* parent);
