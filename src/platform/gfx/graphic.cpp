/*
 * Gives drawn components their default rectangle, draw extent and hit test.
 */
#include "platform/gfx/graphic.h"

#include "platform/gfx/rect_transform.h"
#include "platform/view_object.h"

RectTransform* Graphic::rectTransform() {
    if (!rect_) rect_ = RectTransform::Of(viewObject());
    return rect_;
}

Rect Graphic::DrawExtent(const Rect& rect) const { return rect; }

bool Graphic::Raycast(Vec2 local) const {
    // Unlike rectTransform(), this accepts a missing RectTransform: no hit.
    auto r = viewObject()->GetComponent<RectTransform>();
    return r && r->rect().Contains(local);
}
