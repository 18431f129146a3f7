#pragma once

#include <vector>

#include "platform/event_util.h"
#include "platform/gfx/gfx_component.h"
#include "platform/gfx/pointer_events.h"
#include "platform/object.h"

class Graphic;
class ToggleGroup;

// Tints a control gives its target graphic, multiplied into the graphic's colour.
struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

// Base of the controls: interactable (also off when a fade group above says so), pointer state
// and the tint of targetGraphic (the object's own graphic when not set).
class Selectable : public GfxComponent, public PointerHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    // interactable, and every fade group above allows it.
    bool IsInteractable() const;
    bool isPointerInside() const { return inside_; }
    bool isPointerDown() const { return down_; }

    void OnPointerEnter(const PointerEventData&) override;
    void OnPointerExit(const PointerEventData&) override;
    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;

protected:
    void LateUpdate() override;  // applies the tint of the current state
    Graphic* target();

    bool inside_ = false, down_ = false;
};

// A push button: a press and a release on it, while interactable, invokes onClick.
class Button : public Selectable {
public:
    EventUtil::EventVoid onClick;
    void OnPointerClick(const PointerEventData&) override;
};

// An on/off control. `graphic` (the check mark) shows while on. Changing the value through
// SetIsOn or a click invokes onValueChanged with the new value; setting the same value does not.
// In a ToggleGroup, turning it on turns the others off.
class Toggle : public Selectable {
public:
    Ref<Graphic> graphic;
    EventUtil::EventBool onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    void OnPointerClick(const PointerEventData&) override;

    // Joins `group` (null: none), leaving the one it was in.
    void SetGroup(ToggleGroup* group);
    ToggleGroup* group() const { return group_.Get(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowGraphic();
    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

// At most one of its toggles is on (radio buttons). Without allowSwitchOff one is always on: the
// one that is on ignores clicks, and at start the first toggle is turned on when none is.
class ToggleGroup : public GfxComponent {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const { return ActiveToggle() != nullptr; }
    Toggle* ActiveToggle() const;  // the one on; null when none
    // Turns every toggle off, even without allowSwitchOff (the group is being reset).
    void SetAllTogglesOff(bool sendCallback = true);
    const std::vector<Ref<Toggle>>& toggles() const { return toggles_; }

protected:
    void Start() override;

private:
    friend class Toggle;
    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    void TurnOthersOff(Toggle* on, bool notify);
    std::vector<Ref<Toggle>> toggles_;
};
