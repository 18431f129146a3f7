#include "platform/gfx/selectable.h"

#include "platform/gfx/canvas.h"
#include "platform/gfx/graphic.h"
#include "platform/view_object.h"

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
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
void Selectable::OnPointerUp(const PointerEventData&) { down_ = false; }

void Selectable::LateUpdate() {
    Graphic* g = target();
    if (!g) return;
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

void Toggle::SetIsOn(bool value) {
    if (value == isOn_) return;
    isOn_ = value;
    ShowGraphic();
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn_ = value;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (graphic) graphic->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable() && isActiveAndEnabled()) SetIsOn(!isOn_);
}
