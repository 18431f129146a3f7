#pragma once

#include "platform/event_util.h"
#include "platform/gfx/selectable.h"

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between minValue and maxValue, set by dragging or clicking along the control. fillRect
// is stretched from the start to the value; handleRect sits at the value. A change invokes
// onValueChanged; setting the same value does not.
class Slider : public Selectable {
public:
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect, handleRect;
    EventUtil::EventFloat onValueChanged;

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }

    unsigned handledPointerEvents() const override { return kPointerBasic | kPointerDrag; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

protected:
    void LateUpdate() override;  // tints; the fill and the handle follow the value at once

private:
    void SetFromPointer(Vec2 world);
    void PlaceParts();
    float value_ = 0;
};

// A scroll bar: value 0..1 along the track and a handle whose share of the track is `size`.
class Scrollbar : public Selectable {
public:
    SliderDirection direction = SliderDirection::BottomToTop;
    Ref<RectTransform> handleRect;
    EventUtil::EventFloat onValueChanged;

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float size() const { return size_; }
    void SetSize(float s);

    unsigned handledPointerEvents() const override { return kPointerBasic | kPointerDrag; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

protected:
    void LateUpdate() override;  // tints; the handle follows value and size at once

private:
    void SetFromPointer(Vec2 world);
    void PlaceHandle();
    float value_ = 0, size_ = 0.2f;
};
