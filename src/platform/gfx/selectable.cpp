/*
 * Pointer callbacks here only record whether the pointer is inside and pressed; LateUpdate works
 * the tint out afresh from those flags and the interactable state, so a change in a group above
 * shows without any notification. Clicks on buttons and toggles check the same state before
 * acting. A toggle and its group refer to each other: SetGroup keeps both sides in step, and the
 * group switches its other members off by writing their state directly.
 */
#include "platform/gfx/selectable.h"

#include "platform/gfx/canvas.h"
#include "platform/gfx/graphic.h"
#include "platform/view_object.h"

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    // The climb starts at the control's own object. A disabled group is skipped, and one with
    // ignoreParentGroups still has its own flag checked before it ends the climb.
    for (const ViewObject* o = viewObject(); o; o = o->parent()) {
        auto g = o->GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        if (!g->interactable) return false;
        if (g->ignoreParentGroups) break;
    }
    return true;
}

Graphic* Selectable::target() {
    if (targetGraphic) return targetGraphic.Get();
    return viewObject()->GetComponent<Graphic>();
}

void Selectable::OnPointerEnter(const PointerEventData&) { inside_ = true; }
void Selectable::OnPointerExit(const PointerEventData&) { inside_ = false; }
void Selectable::OnPointerDown(const PointerEventData&) {
    if (IsInteractable()) down_ = true;
}
// Clears without asking IsInteractable, so a control disabled in mid-press does not stay down.
void Selectable::OnPointerUp(const PointerEventData&) { down_ = false; }

void Selectable::LateUpdate() {
    Graphic* g = target();
    if (!g) return;
    // The order decides: disabled wins over pressed. A press that slides off the control shows
    // normalColor, and pressedColor again if it comes back before the release.
    if (!IsInteractable())
        g->stateTint = colors.disabledColor;
    else if (down_ && inside_)
        g->stateTint = colors.pressedColor;
    else if (inside_)
        g->stateTint = colors.highlightedColor;
    else
        g->stateTint = colors.normalColor;
}

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable() && isActiveAndEnabled()) onClick.Invoke();
}

void Toggle::Start() { ShowGraphic(); }

void Toggle::OnDestroy() { SetGroup(nullptr); }

void Toggle::SetIsOn(bool value) { Set(value, true); }

void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::Set(bool value, bool notify) {
    ToggleGroup* g = group();
    // The group's last toggle on stays on unless the group allows none.
    if (!value && isOn_ && g && !g->allowSwitchOff && g->ActiveToggle() == this) return;
    if (value == isOn_) {
        ShowGraphic();
        return;
    }
    // Stored before the others are turned off, so their callbacks, which run before this toggle's
    // own, already find it on.
    isOn_ = value;
    ShowGraphic();
    if (value && g) g->TurnOthersOff(this, notify);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    if (graphic) graphic->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable() && isActiveAndEnabled()) SetIsOn(!isOn_);
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (group() == g) return;
    if (auto old = group()) old->Unregister(this);
    group_ = g;
    if (!g) return;
    g->Register(this);
    // A toggle that joins while on wins over the one already on, and no callbacks run for it.
    if (isOn_) g->TurnOthersOff(this, false);
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (auto& t : toggles_)
        if (t && t->isOn()) return t.Get();
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    // Set refuses to turn off the active toggle while allowSwitchOff is false, so the flag is
    // raised for the loop and then put back.
    bool allow = allowSwitchOff;
    allowSwitchOff = true;
    for (auto& t : toggles_)
        if (t) t->Set(false, sendCallback);
    allowSwitchOff = allow;
}

void ToggleGroup::Start() {
    if (allowSwitchOff || AnyTogglesOn()) return;
    for (auto& t : toggles_)
        if (t) {
            t->SetIsOn(true);
            break;
        }
}

void ToggleGroup::Register(Toggle* toggle) { toggles_.emplace_back(toggle); }

void ToggleGroup::Unregister(Toggle* toggle) {
    // Also drops entries whose toggle is gone.
    std::erase_if(toggles_, [toggle](const Ref<Toggle>& t) { return !t || t.Get() == toggle; });
}

void ToggleGroup::TurnOthersOff(Toggle* on, bool notify) {
    // A copy: an action of a toggle turned off may change the group.
    std::vector<Ref<Toggle>> others = toggles_;
    for (auto& t : others)
        if (t && t.Get() != on && t->isOn()) {
            // Set could refuse this: while two toggles are on, ActiveToggle returns the one
            // registered first, which may be this one.
            t->isOn_ = false;
            t->ShowGraphic();
            if (notify) t->onValueChanged.Invoke(false);
        }
}
