#pragma once

// The whole-screen brightness filter and its slider. The level is kept in the settings store
// ("Settings_Brightness", default 0). The filter is a full-screen overlay drawn above everything:
// white at a positive level, black at a negative one, with the level as its opacity.

#include "platform/gfx/gfx_component.h"
#include "platform/math.h"
#include "platform/object.h"

class Image;
class Slider;

class BrightnessEffect : public GfxComponent {
public:
    static BrightnessEffect* main();  // the live filter, or null

    Ref<Image> overlay;  // scene data: the full-screen picture the level tints; the filter needs it
    float brightness = 0;

    void SetBrightness(float value);
    // The overlay's colour for `level`.
    static Color OverlayColor(float level);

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
