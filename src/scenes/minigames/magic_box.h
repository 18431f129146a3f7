#pragma once

// The look of the Magic Box screen: its tutorial, waiting panel, the box, the instruction and tip
// panels and the options.

class GuiMiniGameMisteryBox;
class ViewObject;

struct MagicBoxParts {
    GuiMiniGameMisteryBox* screen = nullptr;
    ViewObject* root = nullptr;
};

MagicBoxParts BuildMagicBoxScreen(ViewObject* parent);
