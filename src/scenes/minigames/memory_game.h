#pragma once

// The look of the Memory game screen: its tutorial, the waiting panels of the solo, versus and
// team forms, and a board of twelve cards (face frame, picture, tinted back).

class GuiMiniGameMemory;
class ViewObject;

struct MemoryGameParts {
    GuiMiniGameMemory* screen = nullptr;
    ViewObject* root = nullptr;
};

// Builds the Memory game screen under the playing screen's `parent`.
MemoryGameParts BuildMemoryGameScreen(ViewObject* parent);
