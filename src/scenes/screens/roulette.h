#pragma once

class Button;
class GuiScreenRoulette;
class RectTransform;
class ViewObject;

// The roulette popup: the team overview (every team of the mini-game, the ones that earned a spin
// bright), and the wheel of eight pictured segments under a pointer, with the spinning team's
// faces, the spin button and the next button.
struct RouletteParts {
    ViewObject* root = nullptr;
    GuiScreenRoulette* screen = nullptr;
    RectTransform* wheel = nullptr;
    Button* next = nullptr;
    Button* spin = nullptr;
};

RouletteParts BuildRouletteScreen(ViewObject* parent);
