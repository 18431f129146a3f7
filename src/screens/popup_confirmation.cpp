/*
 * Shows or hides a confirmation popup, through its animator or else by switching its object, and
 * forwards the two buttons to the events confirm and cancel. Neither button closes the popup; that
 * is left to the listeners. `view` holds the state last asked for and `warning_` whether this
 * popup has the sound warning on, and Warn switches it off on every way out.
 */
#include "screens/popup_confirmation.h"

#include "audio/sound_controller.h"
#include "audio/sound_manager.h"
#include "platform/gfx/animator.h"
#include "platform/gfx/selectable.h"
#include "platform/view_object.h"

void PopupConfirmation::Awake() { WireButtons(); }

void PopupConfirmation::WireButtons() {
    Ref<PopupConfirmation> self(this);
    if (confirmButton)
        confirmButton->onClick.AddListener([self] {
            if (self) self->confirm.Invoke();
        });
    if (cancelButton)
        cancelButton->onClick.AddListener([self] {
            if (self) self->cancel.Invoke();
        });
}

void PopupConfirmation::OnEnable() {
    view = anim ? false : viewObject()->activeInHierarchy();
    if (!view) Warn(false);  // shown while inactive, it comes back hidden
}

// A popup taken off the screen without SetView(false) would leave the music at 75 % for good.
void PopupConfirmation::OnDisable() { Warn(false); }

void PopupConfirmation::OnDestroy() { Warn(false); }

void PopupConfirmation::Warn(bool state) {
    // Passes on changes only: a disable followed by a destroy ends the warning once, and a popup
    // that never raised it does not end another's.
    if (state == warning_) return;
    warning_ = state;
    SoundManager::SetWarning(state);
}

void PopupConfirmation::SetView(bool state) {
    // Asking for the current state again neither triggers the animator nor repeats the sound.
    if (state == view) return;
    if (anim)
        anim->SetTrigger(state ? "Show" : "Hide");
    else
        viewObject()->SetActive(state);
    // Set after SetActive, which can run OnEnable or OnDisable first; the Warn below then finds
    // its work done or completes it.
    view = state;
    Warn(state);
    if (state) SoundController::CallSound(SoundControllerBehaviour::Play, "8");
}
