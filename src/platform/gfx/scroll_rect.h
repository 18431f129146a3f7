#pragma once

#include "platform/event_util.h"
#include "platform/gfx/gfx_component.h"
#include "platform/gfx/pointer_events.h"
#include "platform/object.h"

class RectTransform;
class Scrollbar;

// A scroll area: `content` moves inside `viewport` (clipped to it) by wheel and by drag. The wheel
// stops at the ends; a drag past an end stretches (Elastic: less the further it goes, springing
// back on release) or stops there (Clamped), and a released drag glides on, slowing down (inertia).
// Normalised positions: vertical 1 is the top, 0 the bottom; horizontal 0 is the left.
class ScrollRect : public GfxComponent, public PointerHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content, viewport;
    bool horizontal = false, vertical = true;
    float scrollSensitivity = 60;  // canvas units per wheel step
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;          // seconds, about, that a stretched end takes to spring back
    bool inertia = true;              // a released drag keeps moving
    float decelerationRate = 0.135f;  // the share of its speed a glide keeps after a second
    Ref<Scrollbar> verticalScrollbar, horizontalScrollbar;
    EventUtil::EventFloat onValueChanged;  // the vertical normalised position

    // Canvas units per second the content glides at; StopMovement ends a glide or a spring.
    Vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }

    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);

    unsigned handledPointerEvents() const override { return kPointerDrag | kPointerScroll; }
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void OnScroll(const PointerEventData& e) override;

protected:
    void OnDisable() override;
    void LateUpdate() override;  // glides, springs back, and keeps the scroll bars in step

private:
    void MoveContent(Vec2 delta);
    Vec2 ScrollRange() const;  // how far content can move on each axis
    Vec2 Overshoot() const;    // how far the content stands past its ends; zero within them
    Vec2 ContentPosition() const;
    void SetContentPosition(Vec2 p);
    void Animate(float dt);
    void LinkBars();
    RectTransform* viewRect() const;
    float lastReported_ = -1;
    Ref<Scrollbar> hookedVertical_, hookedHorizontal_;
    Ref<RectTransform> masked_;
    bool dragging_ = false, placed_ = false;
    Vec2 pointerStart_, contentStart_;  // at the start of the drag
    Vec2 velocity_, previous_;          // previous_: the content's position a frame ago
};
