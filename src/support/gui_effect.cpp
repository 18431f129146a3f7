/*
 * Collects graphics together with their colours, then sets new colours each frame from the
 * collected ones and a single number. Starting from the stored colour keeps an effect from
 * building up frame after frame.
 */
#include "support/gui_effect.h"

#include <algorithm>

#include "platform/gfx/graphic.h"
#include "platform/view_object.h"

// An ignore of type chain ends the walk here, while unit passes over this object's graphics and
// still goes down to its children.
void GuiEffect::SetChildGraphic(ViewObject* o) {
    if (!o) return;
    auto* ignore = o->GetComponent<GuiEffectIgnore>();
    if (ignore && ignore->type == GuiEffectIgnoreType::chain) return;
    if (!ignore || ignore->type != GuiEffectIgnoreType::unit)
        for (Graphic* g : o->GetComponents<Graphic>()) references.push_back({g, g->color});
    for (int i = 0; i < o->childCount(); ++i) SetChildGraphic(o->GetChild(i));
}

// A graphic destroyed since it was collected is skipped.
void GuiEffect::SetAlpha(const GraphicReference& g, float v) {
    if (Graphic* graphic = g.graphic.Get()) graphic->color.a = g.origin.a * v;
}

// Also writes back the collected alpha, so a fade on the same graphic shows only if it is applied
// later.
void GuiEffect::SetBrightness(const GraphicReference& g, float v) {
    if (Graphic* graphic = g.graphic.Get())
        graphic->color = {std::clamp(g.origin.r + v, 0.0f, 1.0f), std::clamp(g.origin.g + v, 0.0f, 1.0f),
                          std::clamp(g.origin.b + v, 0.0f, 1.0f), g.origin.a};
}

void GuiEffect::SetGrayscale(const GraphicReference& g, float v) {
    if (Graphic* graphic = g.graphic.Get()) {
        // Grey comes from the brightest channel: (0.2, 0.8, 0.4) with v = 0.5 gives 0.4 in all
        // three.
        const float m = std::max({0.0f, g.origin.r, g.origin.g, g.origin.b}) * v;
        graphic->color = {m, m, m, g.origin.a};
    }
}

void GuiAlpha::Behaviour() {
    for (auto& r : references) SetAlpha(r, alpha);
}

void GuiBrightness::Behaviour() {
    for (auto& r : references) SetBrightness(r, brightness);
}

void GuiGrayscale::Behaviour() {
    for (auto& r : references) SetGrayscale(r, grayscale);
}
