#pragma once

// The look of the Missing Object screen: its tutorial, waiting panel, the scene with the object
// over it, the darkening and the options.

class GuiMiniGameHiddenObject;
class ViewObject;

struct MissingObjectParts {
    GuiMiniGameHiddenObject* screen = nullptr;
    ViewObject* root = nullptr;
};

MissingObjectParts BuildMissingObjectScreen(ViewObject* parent);
