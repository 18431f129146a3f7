#pragma once

// A volume slider for the master, music or effects volume. The volumes are stored when the
// slider is released (and when the settings popup closes), not only when the sound manager
// goes, so a killed process keeps them.

#include "platform/gfx/gfx_component.h"
#include "platform/gfx/pointer_events.h"
#include "platform/object.h"

class Slider;

enum class VolumeChangeType { Master = 0, Music = 1, Effect_Buttons = 2 };

class VolumeController : public GfxComponent, public PointerHandler {
public:
    VolumeChangeType controller = VolumeChangeType::Master;
    Ref<Slider> slider;

    // The volume of `type` (0..1); -1 for an unknown type.
    static float GetValue(VolumeChangeType type);
    // Bound to the slider's value change.
    void ChangeValue(float v);

    unsigned handledPointerEvents() const override { return kPointerUp; }
    void OnPointerUp(const PointerEventData&) override;

protected:
    void Start() override;
};
