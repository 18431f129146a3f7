#pragma once

#include "platform/component.h"

// What the drawing walk needs to know of a presentation component without probing its type
// more than once per component and frame.
enum class GfxKind { Rect, Graphic, Canvas, CanvasGroup, Mask, Layout, Fitter, Effect, Other };

class GfxComponent : public Component {
public:
    virtual GfxKind gfxKind() const { return GfxKind::Other; }
};

// A float that keeps itself within 0..1 on every assignment.
struct Unit01 {
    float value = 0;
    Unit01(float v = 0) : value(Clamp(v)) {}
    Unit01& operator=(float v) {
        value = Clamp(v);
        return *this;
    }
    Unit01& operator+=(float v) { return *this = value + v; }
    Unit01& operator-=(float v) { return *this = value - v; }
    operator float() const { return value; }
    static float Clamp(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
};
