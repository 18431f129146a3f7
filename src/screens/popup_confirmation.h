#pragma once

// A yes-or-no popup. Its two buttons raise `confirm` and `cancel`; the owner binds its own
// actions to them (hiding the popup included). Showing it lowers the music and plays the
// warning sound once per change of state. The music comes back however the popup goes away:
// hidden, deactivated (with its parent too) or destroyed.

#include <utility>

#include "platform/component.h"
#include "platform/event_util.h"
#include "platform/object.h"

class Animator;
class Button;

class PopupConfirmation : public Component {
public:
    // The buttons are wired when the popup is created: build it with Build (platform/build.h) so
    // that the fields are set by then, or pass them here.
    PopupConfirmation() = default;
    PopupConfirmation(Ref<Button> yes, Ref<Button> no, Ref<Animator> animator = {})
        : anim(std::move(animator)), confirmButton(std::move(yes)), cancelButton(std::move(no)) {}

    // Scene settings.
    Ref<Animator> anim;  // optional: "Show" and "Hide" triggers instead of (de)activating the view
    Ref<Button> confirmButton;
    Ref<Button> cancelButton;

    EventUtil::EventVoid confirm;
    EventUtil::EventVoid cancel;

    // Whether the popup is shown.
    bool view = false;

    // Shows or hides the popup; asking for the state it is in does nothing.
    void SetView(bool state);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void WireButtons();
    // Lowers or restores the music, once per change: only this popup's own reduction is lifted.
    void Warn(bool state);
    bool warning_ = false;
};
