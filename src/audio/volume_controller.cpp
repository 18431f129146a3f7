/*
 * Ties one slider to one of the shared volumes: Start shows the current value, ChangeValue passes
 * changes to the live sound manager, and releasing the pointer saves them.
 */
#include "audio/volume_controller.h"

#include "audio/sound_manager.h"
#include "platform/gfx/slider.h"

// Reads static fields, so it works even when no manager is live.
float VolumeController::GetValue(VolumeChangeType type) {
    switch (type) {
        case VolumeChangeType::Master: return SoundManager::masterVolume;
        case VolumeChangeType::Music: return SoundManager::musicVolume;
        case VolumeChangeType::Effect_Buttons: return SoundManager::fxVolume;
    }
    return -1;
}

void VolumeController::Start() {
    // Without notification: opening the popup is not a change of volume.
    if (slider) slider->SetValueWithoutNotify(GetValue(controller));
}

void VolumeController::ChangeValue(float v) {
    SoundManager* manager = SoundManager::Instance();
    // Without a live manager the change is dropped and the shared volumes keep their values.
    if (!manager) return;
    switch (controller) {
        case VolumeChangeType::Master: manager->ChangeMasterVolume(v); break;
        case VolumeChangeType::Music: manager->ChangeAudioSourceVolume(SoundType::MUSIC, v); break;
        // Button sounds follow too, since BUTTONS also plays at fxVolume.
        case VolumeChangeType::Effect_Buttons: manager->ChangeAudioSourceVolume(SoundType::EFFECTS, v); break;
    }
}

void VolumeController::OnPointerUp(const PointerEventData&) {
    if (SoundManager* manager = SoundManager::Instance()) manager->SaveSoundPrefs();
}
