#pragma once

// The whole-screen brightness filter and its slider. The level is kept in the settings store
// ("Settings_Brightness", default 0) and applied by the platform's filter on the finished frame
// (colour added above 0, taken away below it).

#include "platform/gfx/gfx_component.h"
#include "platform/object.h"

class Slider;

class BrightnessEffect : public GfxComponent {
public:
    static BrightnessEffect* main();  // the live filter, or null

    float brightness = 0;

    void SetBrightness(float value);

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
};

class BrightnessController : public GfxComponent {
public:
    Ref<BrightnessEffect> effect;  // the live filter when empty
    Ref<Slider> slider;

    void ChangeValue(float v);
    static float Load();
    static void Save(float v);  // without flushing the store

protected:
    void Awake() override;
};
