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

void PopupConfirmation::OnEnable() { view = anim ? false : viewObject()->activeInHierarchy(); }

void PopupConfirmation::SetView(bool state) {
    if (state == view) return;
    if (anim)
        anim->SetTrigger(state ? "Show" : "Hide");
    else
        viewObject()->SetActive(state);
    view = state;
    SoundManager::SetWarning(state);
    if (state) SoundController::CallSound(SoundControllerBehaviour::Play, "8");
}
