/*
 * Turns pointer positions into values, and values into the layout of child rectangles, for a
 * slider and a scroll bar. A press or drag goes through SetFromPointer, which gets the fraction
 * along the control from Along and ends in SetValue; that limits the value, places the parts and
 * notifies if the stored value changed. Both controls place their parts again in LateUpdate, so
 * edits to public fields such as direction show without a setter call.
 */
#include "platform/gfx/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/rect_transform.h"
#include "platform/view_object.h"

namespace {
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }
// 1 for the vertical directions, 0 for the horizontal ones.
int Axis(SliderDirection d) { return d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom; }

// 0..1 along the control's rectangle for a world point.
float Along(const ViewObject* o, SliderDirection d, Vec2 world) {
    auto rt = o->GetComponent<RectTransform>();
    if (!rt) return 0;
    Rect r = rt->rect();
    Vec2 p = WorldToLocal(*o, world);
    // With r.x = -100, a width of 200 and p.x = 50 this gives 150 / 200 = 0.75, or 0.25 once
    // reversed. A rectangle without length gives 0 instead of dividing by zero.
    float t = Axis(d) ? (r.height > 0 ? (p.y - r.y) / r.height : 0) : (r.width > 0 ? (p.x - r.x) / r.width : 0);
    t = std::clamp(t, 0.0f, 1.0f);
    return Reversed(d) ? 1 - t : t;
}

// Places `rt` over the span [a, b] (0..1) of its parent along the axis, full across the other.
void Span(RectTransform* rt, SliderDirection d, float a, float b) {
    if (Reversed(d)) {
        // Mirroring swaps the ends, so a stays the lower one: [0, 0.3] becomes [0.7, 1].
        float from = 1 - b, to = 1 - a;
        a = from, b = to;
    }
    int axis = Axis(d);
    Vec2 min = {0, 0}, max = {1, 1};
    (axis ? min.y : min.x) = a;
    (axis ? max.y : max.x) = b;
    rt->anchorMin = min;
    rt->anchorMax = max;
    rt->sizeDelta = {0, 0};
    rt->SetAnchoredPosition({0, 0});
}
}  // namespace

float Slider::normalizedValue() const {
    // Equal limits would divide by zero. Limits given the wrong way round still work: from 10 to
    // 0, a value of 4 gives -6 / -10 = 0.6.
    return maxValue == minValue ? 0 : std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetValue(float v) {
    // Compared after clamping and rounding, so dragging a wholeNumbers slider notifies when it
    // reaches another whole number, not on every pointer move.
    float before = value_;
    SetValueWithoutNotify(v);
    if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    // std::clamp needs its lower bound first, and minValue may be the larger.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) v = std::round(v);
    value_ = v;
    PlaceParts();
}

void Slider::SetFromPointer(Vec2 world) {
    if (IsInteractable()) SetNormalizedValue(Along(viewObject(), direction, world));
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) { SetFromPointer(e.position); }

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    PlaceParts();
}

void Slider::PlaceParts() {
    float t = normalizedValue();
    if (fillRect) Span(fillRect.Get(), direction, 0, t);
    if (handleRect) {
        // The handle keeps its own size; only its position follows the value.
        RectTransform* h = handleRect.Get();
        // Read before the anchors change, because the size can depend on them.
        Vec2 size = h->size();
        int axis = Axis(direction);
        float at = Reversed(direction) ? 1 - t : t;
        h->anchorMin = h->anchorMax = axis ? Vec2{0.5f, at} : Vec2{at, 0.5f};
        h->sizeDelta = size;
        h->SetAnchoredPosition({0, 0});
    }
}

void Scrollbar::SetValue(float v) {
    float before = value_;
    SetValueWithoutNotify(v);
    if (value_ != before) onValueChanged.Invoke(value_);
}

void Scrollbar::SetValueWithoutNotify(float v) {
    value_ = std::clamp(v, 0.0f, 1.0f);
    PlaceHandle();
}
void Scrollbar::SetSize(float s) {
    size_ = std::clamp(s, 0.0f, 1.0f);
    PlaceHandle();
}

void Scrollbar::SetFromPointer(Vec2 world) {
    // A handle that fills the track has nowhere to go, and 1 - size_ would be a zero divisor
    // below.
    if (!IsInteractable() || size_ >= 1) return;
    // The handle's centre follows the pointer; the value is where that leaves the handle.
    float t = Along(viewObject(), direction, world);
    // With size_ 0.2, a pointer at 0.7 gives (0.7 - 0.1) / 0.8 = 0.75. Within half a handle of
    // either end the result leaves 0..1 and SetValue clamps it.
    SetValue((t - size_ / 2) / (1 - size_));
}

void Scrollbar::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    SetFromPointer(e.position);
}

void Scrollbar::OnDrag(const PointerEventData& e) { SetFromPointer(e.position); }

void Scrollbar::LateUpdate() {
    Selectable::LateUpdate();
    PlaceHandle();
}

void Scrollbar::PlaceHandle() {
    if (!handleRect) return;
    // The inverse of SetFromPointer: the value runs over the track left free by the handle. Value
    // 1 with size 0.2 starts at 0.8 and ends exactly at 1.
    float start = value_ * (1 - size_);
    Span(handleRect.Get(), direction, start, start + size_);
}
