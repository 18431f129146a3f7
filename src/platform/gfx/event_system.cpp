/*
 * Turns pointer positions, wheel steps and keys into calls on the components of the scene. Each
 * pointer operation finds the topmost graphic under the stored position, then climbs the parents
 * to the nearest object with an enabled handler for that kind of event. PointerDown hits whatever
 * lies under the last PointerMove position and fixes the targets that later moves and the release
 * use. Keys and text skip the hit test and go to the selected object's focused input field.
 */
#include "platform/gfx/event_system.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/graphic.h"
#include "platform/gfx/input_field.h"
#include "platform/gfx/render_context.h"
#include "platform/view_object.h"

namespace {
EventSystem* currentSystem = nullptr;
// Canvas units the pointer must travel with the button down before it counts as a drag.
constexpr float kDragThreshold = 12;

// Disabled handlers do not count, so an event bubbles past an object whose only matching handlers
// are switched off.
bool Handles(const ViewObject* o, unsigned kind) {
    for (auto& c : o->components())
        if (auto h = dynamic_cast<PointerHandler*>(c.get()); h && c->enabled() && (h->handledPointerEvents() & kind))
            return true;
    return false;
}

// The nearest object from `o` upwards with a handler for `kind`.
ViewObject* Bubble(ViewObject* o, unsigned kind) {
    for (; o; o = o->parent())
        if (Handles(o, kind)) return o;
    return nullptr;
}

template <typename F>
void Send(ViewObject* o, unsigned kind, F&& call) {
    if (!o) return;
    // A handler may destroy or rebuild components; work on a snapshot of live handlers.
    std::vector<std::pair<PointerHandler*, Ref<Component>>> handlers;
    for (auto& c : o->components())
        if (auto h = dynamic_cast<PointerHandler*>(c.get()); h && c->enabled() && (h->handledPointerEvents() & kind))
            handlers.push_back({h, Ref<Component>(c.get())});
    // Enabled was checked when the snapshot was built, so a handler that an earlier one disables
    // still gets this call.
    for (auto& [h, life] : handlers)
        if (life) call(*h);
}
}  // namespace

// The newest event system is the current one; the one before it comes back when it goes.
EventSystem::EventSystem() : walk_(std::make_unique<SceneWalk>()), previous_(currentSystem) { currentSystem = this; }

EventSystem::~EventSystem() {
    // The check keeps a newer system current when an older one is destroyed first.
    if (currentSystem == this) currentSystem = previous_;
}

EventSystem* EventSystem::current() { return currentSystem; }

Graphic* EventSystem::RaycastTopmost(Vec2 p) const {
    walk_->Collect(false);
    // Walked from the back because later items are drawn over earlier ones.
    for (auto it = walk_->items.rbegin(); it != walk_->items.rend(); ++it) {
        const DrawItem& item = *it;
        if (!item.hittable || !item.graphic->raycastTarget) continue;
        // A negative clip index means unclipped. Clips are tested with the canvas point, while
        // Raycast needs it in the graphic's local space, hence the inverse.
        if (item.clip >= 0 && !walk_->clips[item.clip].Contains(p)) continue;
        if (item.graphic->Raycast(item.world.Inverse().Apply(p))) return item.graphic;
    }
    return nullptr;
}

ViewObject* EventSystem::HitObject() const {
    Graphic* g = RaycastTopmost(data_.position);
    return g ? g->viewObject() : nullptr;
}

void EventSystem::UpdateHover() {
    ViewObject* hit = HitObject();
    // Runs from the innermost object outwards, so its front is the nearest hoverable one.
    std::vector<Ref<ViewObject>> chain;
    for (ViewObject* o = hit; o; o = o->parent())
        if (Handles(o, kPointerEnter | kPointerExit)) chain.push_back(o);
    hovered_ = chain.empty() ? nullptr : chain.front();
    auto contains = [](const std::vector<Ref<ViewObject>>& v, const Ref<ViewObject>& o) {
        return std::find(v.begin(), v.end(), o) != v.end();
    };
    // The stored chain is replaced before any handler runs. Only differences are sent, exits from
    // the inside out and enters from the outside in: going from A to B inside the same panel P
    // turns {A, P} into {B, P}, so A exits, B enters and P hears nothing.
    auto old = std::move(hoverChain_);
    hoverChain_ = chain;
    for (auto& o : old)
        if (o && !contains(chain, o)) Send(o.Get(), kPointerExit, [&](PointerHandler& h) { h.OnPointerExit(data_); });
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (*it && !contains(old, *it))
            Send(it->Get(), kPointerEnter, [&](PointerHandler& h) { h.OnPointerEnter(data_); });
}

void EventSystem::PointerMove(Vec2 position) {
    // Must be taken before the old position is overwritten.
    data_.delta = position - data_.position;
    data_.position = position;
    UpdateHover();
    if (!pressed_) return;
    if (!dragging_) {
        Vec2 d = position - data_.pressPosition;
        // Measured from the press, not the last move: (6, 8) away is 10 units and no drag yet, (9,
        // 12) is 15 and starts one. With no drag target dragging_ stays false, so a long move can
        // still end in a click.
        if (std::hypot(d.x, d.y) < kDragThreshold || !dragTarget_) return;
        dragging_ = true;
        Send(dragTarget_.Get(), kPointerDrag, [&](PointerHandler& h) { h.OnBeginDrag(data_); });
    }
    // The move that begins a drag also delivers its first OnDrag.
    if (dragTarget_) Send(dragTarget_.Get(), kPointerDrag, [&](PointerHandler& h) { h.OnDrag(data_); });
}

void EventSystem::PointerDown() {
    pressed_ = true;
    dragging_ = false;
    data_.pressPosition = data_.position;
    data_.delta = {};
    ViewObject* hit = HitObject();
    // The three targets are found separately from one hit, so a child can take the click while its
    // parent takes the drag.
    downTarget_ = Bubble(hit, kPointerDown);
    clickTarget_ = Bubble(hit, kPointerClick);
    dragTarget_ = Bubble(hit, kPointerDrag);
    data_.pointerPress = clickTarget_ ? clickTarget_.Get() : downTarget_.Get();
    // Pressing elsewhere ends the editing of a focused text input.
    if (selected_ && selected_ != clickTarget_) SetSelectedGameObject(nullptr);
    Send(downTarget_.Get(), kPointerDown, [&](PointerHandler& h) { h.OnPointerDown(data_); });
}

void EventSystem::PointerUp() {
    if (!pressed_) return;
    pressed_ = false;
    // The object that took the press gets the release, wherever the pointer is now.
    Send(downTarget_.Get(), kPointerUp, [&](PointerHandler& h) { h.OnPointerUp(data_); });
    // A click needs the release over the object that took the press, and no drag in between.
    ViewObject* now = Bubble(HitObject(), kPointerClick);
    if (!dragging_ && clickTarget_ && now == clickTarget_.Get())
        Send(now, kPointerClick, [&](PointerHandler& h) { h.OnPointerClick(data_); });
    if (dragging_ && dragTarget_) Send(dragTarget_.Get(), kPointerDrag, [&](PointerHandler& h) { h.OnEndDrag(data_); });
    // Cleared only here, since the click and end-of-drag tests above still read it.
    dragging_ = false;
    downTarget_ = clickTarget_ = dragTarget_ = nullptr;
    data_.pointerPress = nullptr;
    UpdateHover();
}

void EventSystem::Scroll(Vec2 delta) {
    // Adds up over the frame, while scrollDelta holds just this step and is cleared after sending:
    // two steps of 1 give handlers 1 each and the frame 2.
    frameScroll_ = frameScroll_ + delta;
    data_.scrollDelta = delta;
    ViewObject* target = Bubble(HitObject(), kPointerScroll);
    Send(target, kPointerScroll, [&](PointerHandler& h) { h.OnScroll(data_); });
    data_.scrollDelta = {};
}

void EventSystem::Click(Vec2 position) {
    PointerMove(position);
    PointerDown();
    PointerUp();
}

// Null unless the object has an input field that is focused, so other selections drop keys and
// text.
static InputField* FocusedField(ViewObject* o) {
    if (!o) return nullptr;
    auto f = o->GetComponent<InputField>();
    return f && f->isFocused() ? f : nullptr;
}

void EventSystem::TypeText(const std::string& utf8) {
    if (auto f = FocusedField(selected_.Get())) f->OnTextInput(utf8);
}

void EventSystem::PressKey(Key key) {
    if (auto f = FocusedField(selected_.Get())) f->OnKey(key);
}

void EventSystem::SetSelectedGameObject(ViewObject* object) {
    if (selected_ == object) return;
    ViewObject* old = selected_.Get();
    // Changed before the old field is deactivated, so a call back into this method for the same
    // object ends at the check above.
    selected_ = object;
    if (old)
        if (auto f = old->GetComponent<InputField>(); f && f->isFocused()) f->DeactivateInputField();
}
