#include "support/brightness_effect.h"

#include "platform/gfx/quality_settings.h"
#include "platform/gfx/slider.h"
#include "platform/prefs.h"
#include "platform/view_object.h"

namespace {
constexpr const char* kKey = "Settings_Brightness";
BrightnessEffect* live = nullptr;
}  // namespace

BrightnessEffect* BrightnessEffect::main() { return live; }

void BrightnessEffect::Awake() { live = this; }

void BrightnessEffect::OnDestroy() {
    if (live == this) live = nullptr;
}

void BrightnessEffect::Start() {
    if (!ScreenFilter::supported()) {
        SetEnabled(false);
        return;
    }
    brightness = BrightnessController::Load();
    BrightnessController::Save(brightness);
}

// Every frame, so the level set by the slider shows on the next frame.
void BrightnessEffect::LateUpdate() { ScreenFilter::SetBrightness(brightness); }

// Switched off: the frame is drawn as it is.
void BrightnessEffect::OnDisable() { ScreenFilter::SetBrightness(0); }

void BrightnessEffect::SetBrightness(float value) {
    brightness = value;
    BrightnessController::Save(value);
}

float BrightnessController::Load() { return Prefs::GetFloat(kKey, 0); }

void BrightnessController::Save(float v) { Prefs::SetFloat(kKey, v); }

void BrightnessController::Awake() {
    if (!effect) effect = BrightnessEffect::main();
    // From the store, without notification: the filter may not have read the level yet, and a
    // notified 0 would be stored over it.
    if (effect && slider) slider->SetValueWithoutNotify(Load());
}

void BrightnessController::ChangeValue(float v) {
    if (!effect) return;
    effect->brightness = v;
    Save(v);
}
