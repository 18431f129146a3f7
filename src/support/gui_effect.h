#pragma once

// Colour effects applied every frame to the 2-D graphics of an object and its children, driven
// by one number that animations move: opacity, brightening, grey.

#include <vector>

#include "platform/gfx/gfx_component.h"
#include "platform/math.h"
#include "platform/object.h"

class Graphic;
class ViewObject;

struct GraphicReference {
    Ref<Graphic> graphic;
    Color origin;  // its colour when collected
};

enum class GuiEffectIgnoreType { chain = 0, unit = 1, none = 2 };

// Leaves an object (chain: and everything below it; unit: only its own graphics) out of the
// effects above it.
class GuiEffectIgnore : public GfxComponent {
public:
    GuiEffectIgnoreType type = GuiEffectIgnoreType::chain;
};

class GuiEffect : public GfxComponent {
public:
    std::vector<GraphicReference> references;

    // Collects the graphics of `o` and below, depth first, once (later graphics are not affected).
    void SetChildGraphic(ViewObject* o);
    virtual void Behaviour() {}

    static void SetAlpha(const GraphicReference& g, float v);
    static void SetBrightness(const GraphicReference& g, float v);
    static void SetGrayscale(const GraphicReference& g, float v);

protected:
    void Awake() override { SetChildGraphic(viewObject()); }
    // After the animators of the frame have moved the number.
    void LateUpdate() override { Behaviour(); }
};

class GuiAlpha : public GuiEffect {
public:
    float alpha = 1;
    void Behaviour() override;
};

class GuiBrightness : public GuiEffect {
public:
    float brightness = 0;
    void Behaviour() override;
};

class GuiGrayscale : public GuiEffect {
public:
    float grayscale = 1;
    void Behaviour() override;
};
