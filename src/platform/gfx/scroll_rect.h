#pragma once

#include "platform/event_util.h"
#include "platform/gfx/gfx_component.h"
#include "platform/gfx/pointer_events.h"
#include "platform/object.h"

class RectTransform;
class Scrollbar;

// A scroll area: `content` moves inside `viewport` (clipped to it) by wheel and by drag, never past
// its ends. Normalised positions: vertical 1 is the top, 0 the bottom; horizontal 0 is the left.
class ScrollRect : public GfxComponent, public PointerHandler {
public:
    Ref<RectTransform> content, viewport;
    bool horizontal = false, vertical = true;
    float scrollSensitivity = 60;  // canvas units per wheel step
    Ref<Scrollbar> verticalScrollbar;
    EventUtil::EventFloat onValueChanged;  // the vertical normalised position

    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);

    unsigned handledPointerEvents() const override { return kPointerDrag | kPointerScroll; }
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnScroll(const PointerEventData& e) override;

protected:
    void LateUpdate() override;  // keeps the content in range and the scroll bar in step

private:
    void MoveContent(Vec2 delta);
    Vec2 ScrollRange() const;  // how far content can move on each axis
    RectTransform* viewRect() const;
    float lastReported_ = -1;
    Ref<Scrollbar> hooked_;
    Ref<RectTransform> masked_;
};
