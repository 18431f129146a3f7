#pragma once

#include "platform/event_util.h"
#include "platform/gfx/gfx_component.h"
#include "platform/math.h"

class ViewObject;

// One pointer (mouse or touch) in canvas units.
struct PointerEventData {
    Vec2 position;                       // where the pointer is now
    Vec2 delta;                          // movement since the last event
    Vec2 pressPosition;                  // where it went down
    Vec2 scrollDelta;                    // wheel: y > 0 scrolls up
    ViewObject* pointerPress = nullptr;  // the object that received the press
};

// Kinds of pointer event, as a mask of what a handler takes.
enum PointerEvents : unsigned {
    kPointerEnter = 1,
    kPointerExit = 2,
    kPointerDown = 4,
    kPointerUp = 8,
    kPointerClick = 16,
    kPointerDrag = 32,  // begin drag, drag, end drag
    kPointerScroll = 64,
    kPointerBasic = kPointerEnter | kPointerExit | kPointerDown | kPointerUp | kPointerClick,
};

// Implemented by components that take pointer events. Each kind goes to the nearest object, from
// the topmost hit upwards, with a handler that takes that kind (see handledPointerEvents).
// A press that leaves the object before release gives no click.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual unsigned handledPointerEvents() const { return kPointerBasic; }
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
    virtual void OnScroll(const PointerEventData&) {}
};

// Scene-bound pointer actions on any object.
class EventTrigger : public GfxComponent, public PointerHandler {
public:
    EventUtil::EventVoid onPointerEnter, onPointerExit, onPointerDown, onPointerUp, onPointerClick;

    void OnPointerEnter(const PointerEventData&) override { onPointerEnter.Invoke(); }
    void OnPointerExit(const PointerEventData&) override { onPointerExit.Invoke(); }
    void OnPointerDown(const PointerEventData&) override { onPointerDown.Invoke(); }
    void OnPointerUp(const PointerEventData&) override { onPointerUp.Invoke(); }
    void OnPointerClick(const PointerEventData&) override { onPointerClick.Invoke(); }
};
