/*
 * Turns key presses into movement of one shared focus, presses on the focused control, slider
 * steps or editing keys for a text input. KeyDown offers a key to the input field being edited,
 * then to screenKeys, then to navigation itself. Moves choose among the controls UiProbe reports
 * as reachable and end in Focus, which stores the choice and makes sure the ring object exists.
 * The ring component reads the same focus at each late update, so nothing has to tell it when a
 * control moves, hides or is disabled.
 */
#include "platform/gfx/keyboard_navigation.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/event_system.h"
#include "platform/gfx/image.h"
#include "platform/gfx/input_field.h"
#include "platform/gfx/selectable.h"
#include "platform/gfx/slider.h"
#include "platform/gfx/ui_builder.h"
#include "platform/gfx/ui_probe.h"
#include "platform/view_object.h"

namespace KeyboardNavigation {

EventUtil::EventVoid onEscape;
std::function<bool(const std::string&)> screenKeys;

namespace {

constexpr float kRingThickness = 8;
constexpr float kRingGap = 6;
constexpr Color kRingColor{1.0f, 0.78f, 0.1f, 1};

// Set through Focus, with two exceptions: a pointer press clears it in FocusRing, and Tab out of a
// text input sets it just before Move.
Ref<Selectable> focus;

// Follows the focused control with four bars, above everything; hides them when there is
// nothing to show or the pointer took over.
class FocusRing : public Component {
public:
    Ref<ViewObject> ring;

protected:
    void LateUpdate() override {
        auto* events = EventSystem::current();
        // Cleared before the focus is read below, so the ring goes in the same update as the
        // press.
        if (events && events->pointerPressed()) focus = nullptr;
        Selectable* f = focus.Get();
        // A control that is hidden or not interactable loses only the ring. It stays focused, and
        // the ring returns once it can be used again.
        bool show = f && f->viewObject()->activeInHierarchy() && !f->viewObject()->destroying() &&
                    f->IsInteractable() && UiProbe::GroupAlpha(f->viewObject()) > 0;
        if (!ring) return;
        // Placed before it is switched on, so it doesn't appear around the former control, and
        // again on each update while shown, to follow a moving one.
        if (show) Place(UiProbe::WorldRect(f->viewObject()));
        if (ring->activeSelf() != show) ring->SetActive(show);
    }

private:
    // The bars around `r` (canvas units), placed directly: the ring's size changes every time.
    void Place(const Rect& r) {
        // The pad holds both gap and bar, 14 units on each side: a 100 by 40 control gets a ring
        // of 128 by 68.
        const float pad = kRingGap + kRingThickness, t = kRingThickness;
        const float w = r.width + 2 * pad, h = r.height + 2 * pad;
        ring->localPosition = {r.center().x, r.center().y, 0};
        RectTransform::Of(ring.Get())->sizeDelta = {w, h};
        // Each offset is where the bar's centre goes, measured from the ring's centre. With h = 68
        // and t = 8 the top bar is at y = 30 and spans 26 to 34, flush with the ring's outer edge.
        const struct {
            const char* name;
            Vec2 size, at;
        } bars[] = {{"Top", {w, t}, {0, (h - t) / 2}},
                    {"Bottom", {w, t}, {0, -(h - t) / 2}},
                    {"Left", {t, h}, {-(w - t) / 2, 0}},
                    {"Right", {t, h}, {(w - t) / 2, 0}}};
        for (auto& b : bars)
            if (ViewObject* bar = ring->FindChild(b.name)) {
                RectTransform::Of(bar)->sizeDelta = b.size;
                bar->localPosition = {b.at.x, b.at.y, 0};
            }
    }
};

Ref<FocusRing> ringHost;

void EnsureRing() {
    // Without an engine nothing is made; the next Focus on a control tries again.
    if (ringHost || !Engine::Current()) return;
    ViewObject* host = ViewObject::Create("FocusRing");
    host->DontDestroyOnLoad();
    host->AddComponent<Canvas>()->sortingOrder = 30000;
    auto* ringComponent = host->AddComponent<FocusRing>();
    ViewObject* ring = Ui(host, "Ring").Size(100, 100);
    // The names must match those Place looks up. The bars take no pointer hits, so they can't
    // catch a click meant for a neighbouring control.
    for (const char* name : {"Top", "Bottom", "Left", "Right"})
        Ui(ring, name).Color(kRingColor).image()->raycastTarget = false;
    // Only this child is switched off. The component sits on the host, which stays active, so its
    // LateUpdate can show the ring again.
    ring->SetActive(false);
    ringComponent->ring = ring;
    ringHost = ringComponent;
}

// Being selected isn't enough: a field whose editing has ended gives null, which leaves the keys
// to navigation.
InputField* Editing(EventSystem& events) {
    ViewObject* o = events.currentSelectedGameObject();
    auto* f = o ? o->GetComponent<InputField>() : nullptr;
    return f && f->isFocused() ? f : nullptr;
}

// Gives -1 for a control not in the list, such as one that a popup has covered since it was
// focused.
int IndexOf(const std::vector<Selectable*>& list, const Selectable* s) {
    auto it = std::find(list.begin(), list.end(), s);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void Move(int step) {
    auto list = UiProbe::ReachableControls();
    if (list.empty()) return Focus(nullptr);
    int n = static_cast<int>(list.size());
    int i = IndexOf(list, focus.Get());
    // A focus missing from the list enters at the first control going forward and at the last
    // going back. Otherwise the index wraps; adding n keeps it from being negative: with n = 5, i
    // = 0 and step -1, the remainder -1 becomes 4.
    i = i < 0 ? (step > 0 ? 0 : n - 1) : ((i + step) % n + n) % n;
    Focus(list[static_cast<size_t>(i)]);
}

// The nearest control ahead in direction `dir`: first those in line with the focused one (their
// rectangles overlap across the direction), by the gap between them and half the sideways offset;
// then the rest, by distance with the sideways part counted double.
void Arrow(Vec2 dir) {
    auto list = UiProbe::ReachableControls();
    if (list.empty()) return;
    // Without a reachable focus there is nothing to measure from, so any arrow picks the first
    // control.
    if (IndexOf(list, focus.Get()) < 0) return Focus(list.front());
    const Rect from = UiProbe::WorldRect(focus->viewObject());
    const bool horizontal = dir.x != 0;
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Selectable* s : list) {
        if (s == focus.Get()) continue;
        Rect to = UiProbe::WorldRect(s->viewObject());
        Vec2 d = to.center() - from.center();
        float along = d.x * dir.x + d.y * dir.y;
        // The other centre must lie more than one unit ahead, which rules out controls level with
        // this one or behind it.
        if (along <= 1) continue;
        float across = std::fabs(d.x * dir.y - d.y * dir.x);
        bool inLine = horizontal ? to.y < from.yMax() && to.yMax() > from.y : to.x < from.xMax() && to.xMax() > from.x;
        float gap = horizontal ? (dir.x > 0 ? to.x - from.xMax() : from.x - to.xMax())
                               : (dir.y > 0 ? to.y - from.yMax() : from.y - to.yMax());
        // The 1e6 ranks controls out of line after those in line. In line, a gap of 20 with a
        // sideways offset of 30 scores 35; out of line, 50 ahead and 40 aside scores 1000130.
        // Overlapping rectangles count as a gap of 0.
        float score = inLine ? std::max(0.0f, gap) + across / 2 : 1e6f + along + 2 * across;
        // On equal scores the control earlier in the list stays.
        if (score < bestScore) bestScore = score, best = s;
    }
    if (best) Focus(best);
}

// False hands the key back to Arrow. A slider already at its limit still gives true, so Left and
// Right don't move focus off it.
bool AdjustSlider(int direction) {
    auto* slider = dynamic_cast<Slider*>(focus.Get());
    if (!slider || !slider->IsInteractable()) return false;
    float step = slider->wholeNumbers ? 1 : (slider->maxValue - slider->minValue) / 10;
    bool reversed = slider->direction == SliderDirection::RightToLeft;
    slider->SetValue(
        std::clamp(slider->value() + (reversed ? -direction : direction) * step, slider->minValue, slider->maxValue));
    return true;
}

void Press() {
    Selectable* s = focus.Get();
    // Asked again here, since something may have covered the control after it got the focus.
    if (!s || !UiProbe::Reachable(s->viewObject())) return;
    if (dynamic_cast<Slider*>(s) || dynamic_cast<Scrollbar*>(s)) return;  // arrows move those
    PointerEventData data;
    data.position = data.pressPosition = UiProbe::WorldRect(s->viewObject()).center();
    data.pointerPress = s->viewObject();
    // Handlers are gathered before any is called, because a click may change the component list
    // being walked. The Ref beside each one is tested before its call, in case an earlier handler
    // destroyed that component.
    std::vector<std::pair<PointerHandler*, Ref<Component>>> handlers;
    for (auto& c : s->viewObject()->components())
        if (auto* h = dynamic_cast<PointerHandler*>(c.get());
            h && c->enabled() && (h->handledPointerEvents() & kPointerClick))
            handlers.push_back({h, Ref<Component>(c.get())});
    for (auto& [h, life] : handlers)
        if (life) h->OnPointerClick(data);
}

}  // namespace

Selectable* focused() { return focus.Get(); }

void Focus(Selectable* control) {
    focus = control;
    if (control) EnsureRing();
}

bool KeyDown(EventSystem& events, int sym, unsigned mod) {
    const bool shift = (mod & KMOD_SHIFT) != 0;
    // The GUI modifier counts as Ctrl, so the Command key on a Mac works for paste, copy and
    // select all.
    const bool ctrl = (mod & (KMOD_CTRL | KMOD_GUI)) != 0;
    // Each case below returns, so neither screenKeys nor navigation sees a key while a field is
    // edited.
    if (InputField* field = Editing(events)) {
        switch (sym) {
            case SDLK_BACKSPACE: events.PressKey(Key::Backspace); return true;
            case SDLK_DELETE: events.PressKey(Key::Delete); return true;
            case SDLK_LEFT: events.PressKey(Key::Left); return true;
            case SDLK_RIGHT: events.PressKey(Key::Right); return true;
            case SDLK_HOME: events.PressKey(Key::Home); return true;
            case SDLK_END: events.PressKey(Key::End); return true;
            case SDLK_RETURN:
            case SDLK_KP_ENTER: events.PressKey(Key::Return); return true;
            case SDLK_ESCAPE: events.PressKey(Key::Escape); return true;
            case SDLK_TAB:
                // Editing ends before the move, so that the next key goes to navigation and not to
                // this field.
                field->DeactivateInputField();
                events.SetSelectedGameObject(nullptr);
                focus = field;  // on from the field, however its editing began
                Move(shift ? -1 : 1);
                return true;
            case SDLK_v:
                if (ctrl) events.PressKey(Key::Paste);
                return ctrl;
            case SDLK_c:
                if (ctrl) events.PressKey(Key::Copy);
                return ctrl;
            case SDLK_a:
                if (ctrl) events.PressKey(Key::SelectAll);
                return ctrl;
            default: return false;  // text arrives as text input
        }
    }
    // Asked only for keys without Shift, Ctrl or GUI; when it declines, the key goes on to
    // navigation.
    if (screenKeys && !shift && !ctrl && screenKeys(SDL_GetKeyName(sym))) return true;
    switch (sym) {
        case SDLK_TAB: Move(shift ? -1 : 1); return true;
        case SDLK_LEFT:
            if (!AdjustSlider(-1)) Arrow({-1, 0});
            return true;
        case SDLK_RIGHT:
            if (!AdjustSlider(1)) Arrow({1, 0});
            return true;
        case SDLK_UP: Arrow({0, 1}); return true;
        case SDLK_DOWN: Arrow({0, -1}); return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE: Press(); return true;
        case SDLK_ESCAPE: onEscape.Invoke(); return true;
        default: return false;
    }
}

bool KeyDownByName(EventSystem& events, const std::string& name, bool shift) {
    SDL_Keycode sym = SDL_GetKeyFromName(name.c_str());
    if (sym == SDLK_UNKNOWN) return false;
    // KeyDown's answer is dropped: the result tells only whether SDL knows the name.
    KeyDown(events, sym, shift ? KMOD_LSHIFT : 0);
    return true;
}

}  // namespace KeyboardNavigation
