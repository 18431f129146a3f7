#include "platform/gfx/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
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

Vec2 ScrollRect::ContentPosition() const {
    Vec3 p = content->viewObject()->localPosition;
    return {p.x, p.y};
}

void ScrollRect::SetContentPosition(Vec2 p) {
    Vec3& at = content->viewObject()->localPosition;
    if (horizontal) at.x = p.x;
    if (vertical) at.y = p.y;
}

Vec2 ScrollRect::Overshoot() const {
    if (!content || !viewRect()) return {};
    Bounds b = Measure(viewRect(), content.Get());
    Vec2 range = ScrollRange();
    Vec2 o;
    // In range, the content's left edge lies between the view's left and `range` before it, and its
    // top between the view's top and `range` above it.
    if (horizontal) o.x = b.content.x - std::clamp(b.content.x, b.view.x - range.x, b.view.x);
    if (vertical) o.y = b.content.yMax() - std::clamp(b.content.yMax(), b.view.yMax(), b.view.yMax() + range.y);
    return o;
}

void ScrollRect::MoveContent(Vec2 delta) {
    if (!content) return;
    StopMovement();
    if (horizontal) content->viewObject()->localPosition.x += delta.x;
    if (vertical) content->viewObject()->localPosition.y += delta.y;
    // The wheel never goes past the ends.
    if (vertical) SetVerticalNormalizedPosition(verticalNormalizedPosition());
    if (horizontal) SetHorizontalNormalizedPosition(horizontalNormalizedPosition());
}

namespace {
// How far a stretched end shows for `over` units of pull: less and less, never a whole view.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1 : 1);
}

// A critically damped spring from `current` to `target` in about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime, x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    if ((target - current > 0) == (out > target)) {  // never past the target
        out = target;
        velocity = 0;
    }
    return out;
}
}  // namespace

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    if (!content) return;
    dragging_ = true;
    pointerStart_ = e.pressPosition;  // the content stays under the finger, from the press on
    contentStart_ = ContentPosition();
    previous_ = contentStart_;
    velocity_ = {};
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    if (!content || !dragging_) return;
    // The content follows the pointer from where the drag began; past an end it stretches or stops.
    SetContentPosition(contentStart_ + (e.position - pointerStart_));
    if (movementType == MovementType::Unrestricted) return;
    Vec2 over = Overshoot();
    if (over.x == 0 && over.y == 0) return;
    Vec2 p = ContentPosition() - over;
    if (movementType == MovementType::Elastic) {
        Rect v = viewRect()->rect();
        p = p + Vec2{RubberDelta(over.x, v.width), RubberDelta(over.y, v.height)};
    }
    SetContentPosition(p);
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
    dragging_ = false;
    StopMovement();
}

void ScrollRect::OnScroll(const PointerEventData& e) {
    // Wheel up shows what is above: the content moves down.
    MoveContent({-e.scrollDelta.x * scrollSensitivity, -e.scrollDelta.y * scrollSensitivity});
}

// After a drag: a stretched end springs back and a glide slows down.
void ScrollRect::Animate(float dt) {
    Vec2 over = Overshoot();
    Vec2 p = ContentPosition();
    auto axis = [&](float& pos, float& speed, float off, bool enabled) {
        if (!enabled) return;
        if (movementType == MovementType::Elastic && off != 0) {
            float end = pos - off;
            pos = SmoothDamp(pos, end, speed, elasticity, dt);
            // Home at the end: it stops there rather than gliding on into the list.
            if (std::fabs(pos - end) < 0.5f) pos = end, speed = 0;
        } else if (inertia) {
            speed *= std::pow(decelerationRate, dt);
            if (std::fabs(speed) < 1) speed = 0;
            pos += speed * dt;
        } else {
            speed = 0;
        }
    };
    axis(p.x, velocity_.x, over.x, horizontal);
    axis(p.y, velocity_.y, over.y, vertical);
    SetContentPosition(p);
}

void ScrollRect::LinkBars() {
    // Dragging a bar scrolls the area.
    auto link = [this](Ref<Scrollbar>& bar, Ref<Scrollbar>& hooked, void (ScrollRect::*set)(float)) {
        if (!bar || hooked == bar) return;
        hooked = bar;
        bar->onValueChanged.AddListener([self = Ref<ScrollRect>(this), set](float value) {
            if (!self) return;
            self->StopMovement();
            (self.Get()->*set)(value);
        });
    };
    link(verticalScrollbar, hookedVertical_, &ScrollRect::SetVerticalNormalizedPosition);
    link(horizontalScrollbar, hookedHorizontal_, &ScrollRect::SetHorizontalNormalizedPosition);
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
    LinkBars();
    const float dt = Time::unscaledDeltaTime();
    if (!placed_) {
        // The first frame shows the content in range, without springing into it.
        placed_ = true;
        if (movementType != MovementType::Unrestricted) SetContentPosition(ContentPosition() - Overshoot());
    } else if (dragging_) {
        // The speed a release leaves: the drag's recent frames, smoothed.
        if (dt > 0) {
            Vec2 now = (ContentPosition() - previous_) * (1 / dt);
            velocity_ = velocity_ + (now - velocity_) * std::min(1.0f, dt * 10);
        }
    } else if (dt > 0) {
        Animate(dt);
    }
    if (movementType == MovementType::Clamped) {
        // A glide that meets an end stops there.
        Vec2 over = Overshoot();
        if (over.x != 0) velocity_.x = 0;
        if (over.y != 0) velocity_.y = 0;
        SetContentPosition(ContentPosition() - over);
    }
    previous_ = ContentPosition();

    Bounds b = Measure(viewRect(), content.Get());
    float v = verticalNormalizedPosition();
    if (verticalScrollbar) {
        verticalScrollbar->SetSize(b.content.height > 0 ? b.view.height / b.content.height : 1);
        verticalScrollbar->SetValueWithoutNotify(v);
    }
    if (horizontalScrollbar) {
        horizontalScrollbar->SetSize(b.content.width > 0 ? b.view.width / b.content.width : 1);
        horizontalScrollbar->SetValueWithoutNotify(horizontalNormalizedPosition());
    }
    if (v != lastReported_) {
        lastReported_ = v;
        onValueChanged.Invoke(v);
    }
}
