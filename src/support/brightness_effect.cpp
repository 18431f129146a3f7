#include "support/brightness_effect.h"

#include <algorithm>

#include "platform/gfx/image.h"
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
    // Without its overlay there is nothing to filter through: off, and the stored level unread.
    if (!overlay) {
        SetEnabled(false);
        return;
    }
    brightness = BrightnessController::Load();
    BrightnessController::Save(brightness);
}

Color BrightnessEffect::OverlayColor(float level) {
    const float a = std::clamp(level < 0 ? -level : level, 0.0f, 1.0f);
    return level >= 0 ? Color{1, 1, 1, a} : Color{0, 0, 0, a};
}

void BrightnessEffect::LateUpdate() {
    if (!overlay) return;
    overlay->color = OverlayColor(brightness);
    overlay->viewObject()->SetActive(brightness != 0);
}

void BrightnessEffect::OnDisable() {
    if (overlay) overlay->viewObject()->SetActive(false);
}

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
