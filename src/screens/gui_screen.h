#pragma once

// Base of every screen of the game canvas. The screen manager opens and closes screens through
// SetActive and only shows or hides them (under a popup) through SetView; screens override them to
// do their own work on opening and closing.

#include "platform/component.h"
#include "platform/gfx/animator.h"
#include "platform/object.h"
#include "platform/view_object.h"

class GuiScreen : public Component {
public:
    // Scene settings.
    Ref<Animator> anim;     // shows and hides the screen with "Show" and "Hide"; may be absent
    float closedDelay = 0;  // seconds hiding takes; the manager waits this long
    Ref<ViewObject> scene;  // the screen's root, switched on and off when there is no anim

    // How long the manager waits after hiding: closedDelay, or 0 for a screen without anim.
    float ClosedDelay() const { return anim ? closedDelay : 0; }

    // Opens (true) or closes the screen; the base only shows or hides it.
    virtual void SetActive(bool state) { SetView(state); }
    // Shows or hides the screen without opening or closing it.
    virtual void SetView(bool state) {
        if (anim)
            anim->SetTrigger(state ? "Show" : "Hide");
        else if (scene)
            scene->SetActive(state);
    }
    // Escape while this screen is the open popup: true when the screen answers it its own way
    // (the manager then closes nothing); the base lets the manager close the popup.
    virtual bool Escape() { return false; }
};
