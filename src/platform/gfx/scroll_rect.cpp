#include "platform/gfx/scroll_rect.h"

#include <algorithm>

#include "platform/gfx/canvas.h"
#include "platform/gfx/rect_transform.h"
#include "platform/gfx/slider.h"
#include "platform/view_object.h"

RectTransform* ScrollRect::viewRect() const {
    if (viewport) return viewport.Get();
    return viewObject()->GetComponent<RectTransform>();
}

// Content bounds relative to the view, both in the view's space.
namespace {
struct Bounds {
    Rect view, content;
};
Bounds Measure(RectTransform* view, RectTransform* content) {
    Rect v = view->rect();
    Rect c = content->rect();
    // The content's pivot sits at its localPosition in its parent (the view, in the usual tree).
    Vec3 p = content->viewObject()->localPosition;
    Vec3 s = content->viewObject()->localScale;
    return {v, {p.x + c.x * s.x, p.y + c.y * s.y, c.width * s.x, c.height * s.y}};
}
}  // namespace

Vec2 ScrollRect::ScrollRange() const {
    if (!content || !viewRect()) return {};
    Bounds b = Measure(viewRect(), content.Get());
    return {std::max(0.0f, b.content.width - b.view.width), std::max(0.0f, b.content.height - b.view.height)};
}

float ScrollRect::verticalNormalizedPosition() const {
    if (!content || !viewRect()) return 1;
    Bounds b = Measure(viewRect(), content.Get());
    float range = b.content.height - b.view.height;
    if (range <= 0) return 1;
    // 1 when the content's top meets the view's top, 0 when its bottom meets the view's bottom.
    return std::clamp(1 - (b.content.yMax() - b.view.yMax()) / range, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    if (!content || !viewRect()) return;
    Bounds b = Measure(viewRect(), content.Get());
    float range = std::max(0.0f, b.content.height - b.view.height);
    float wantTop = b.view.yMax() + (1 - std::clamp(value, 0.0f, 1.0f)) * range;
    content->viewObject()->localPosition.y += wantTop - b.content.yMax();
}

float ScrollRect::horizontalNormalizedPosition() const {
    if (!content || !viewRect()) return 0;
    Bounds b = Measure(viewRect(), content.Get());
    float range = b.content.width - b.view.width;
    if (range <= 0) return 0;
    return std::clamp((b.view.x - b.content.x) / range, 0.0f, 1.0f);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    if (!content || !viewRect()) return;
    Bounds b = Measure(viewRect(), content.Get());
    float range = std::max(0.0f, b.content.width - b.view.width);
    float wantLeft = b.view.x - std::clamp(value, 0.0f, 1.0f) * range;
    content->viewObject()->localPosition.x += wantLeft - b.content.x;
}

void ScrollRect::MoveContent(Vec2 delta) {
    if (!content) return;
    if (horizontal) content->viewObject()->localPosition.x += delta.x;
    if (vertical) content->viewObject()->localPosition.y += delta.y;
    // Never past the ends.
    if (vertical) SetVerticalNormalizedPosition(verticalNormalizedPosition());
    if (horizontal) SetHorizontalNormalizedPosition(horizontalNormalizedPosition());
}

void ScrollRect::OnBeginDrag(const PointerEventData&) {}

void ScrollRect::OnDrag(const PointerEventData& e) { MoveContent(e.delta); }

void ScrollRect::OnScroll(const PointerEventData& e) {
    // Wheel up shows what is above: the content moves down.
    MoveContent({-e.scrollDelta.x * scrollSensitivity, -e.scrollDelta.y * scrollSensitivity});
}

void ScrollRect::LateUpdate() {
    // The visible window clips what scrolls inside it (set up once the viewport is known).
    if (RectTransform* v = viewRect(); v && masked_ != v) {
        masked_ = v;
        if (!v->viewObject()->GetComponent<RectMask2D>()) v->viewObject()->AddComponent<RectMask2D>();
    }
    if (!content) return;
    // The content's size decides the range: bring its layout up to date first.
    LayoutRebuilder::ForceRebuildLayoutImmediate(content.Get());
    float v = verticalNormalizedPosition();
    if (vertical) SetVerticalNormalizedPosition(v);
    if (verticalScrollbar && hooked_ != verticalScrollbar) {
        // Dragging the bar scrolls the area.
        hooked_ = verticalScrollbar;
        verticalScrollbar->onValueChanged.AddListener([self = Ref<ScrollRect>(this)](float value) {
            if (self) self->SetVerticalNormalizedPosition(value);
        });
    }
    if (verticalScrollbar) {
        Bounds b = Measure(viewRect(), content.Get());
        verticalScrollbar->SetSize(b.content.height > 0 ? b.view.height / b.content.height : 1);
        verticalScrollbar->SetValueWithoutNotify(v);
    }
    if (v != lastReported_) {
        lastReported_ = v;
        onValueChanged.Invoke(v);
    }
}
