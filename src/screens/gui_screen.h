#pragma once

// Base of every screen of the game canvas. The screen manager opens and closes screens through
// SetActive and only shows or hides them (under a popup) through SetView; screens override them to
// do their own work on opening and closing.

#include "platform/component.h"
#include "platform/object.h"
#include "platform/view_object.h"

class GuiScreen : public Component {
public:
    // Scene settings.
    float closedDelay = 0;  // seconds hiding takes; the manager waits this long
    Ref<ViewObject> scene;  // the screen's root, switched on and off

    // Opens (true) or closes the screen; the base only shows or hides it.
    virtual void SetActive(bool state) { SetView(state); }
    // Shows or hides the screen without opening or closing it.
    virtual void SetView(bool state) {
        if (scene) scene->SetActive(state);
    }
};
