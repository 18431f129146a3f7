#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/pointer_events.h"
#include "platform/math.h"
#include "platform/object.h"

class ViewObject;
class Graphic;
class SceneWalk;

// Keys the widgets react to (the backend maps its key codes onto these).
enum class Key { Backspace, Delete, Left, Right, Home, End, Return, Escape, Tab, Paste, Copy, SelectAll };

// Routes the pointer and the keyboard to the widgets of the current scene. The backend feeds it
// once per frame; tests call the same operations directly. Positions are canvas units.
class EventSystem {
public:
    EventSystem();
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    static EventSystem* current();

    // Pointer (mouse and touch are one pointer).
    void PointerMove(Vec2 position);
    void PointerDown();
    void PointerUp();
    void Scroll(Vec2 delta);
    // Move, press and release at `position`: one click.
    void Click(Vec2 position);
    Vec2 pointerPosition() const { return data_.position; }
    bool pointerPressed() const { return pressed_; }
    // Wheel movement since the last BeginFrame (the backend calls it before feeding a frame).
    Vec2 scrollDeltaThisFrame() const { return frameScroll_; }
    void BeginFrame() { frameScroll_ = {}; }

    // Keyboard and text input, sent to the selected object (a focused text input).
    void TypeText(const std::string& utf8);
    void PressKey(Key key);

    ViewObject* currentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(ViewObject* object);
    ViewObject* hovered() const { return hovered_.Get(); }

    // The topmost graphic that takes pointer hits at `position` (fade groups that do not block,
    // inactive objects and clipped parts are skipped); null when none.
    Graphic* RaycastTopmost(Vec2 position) const;

    // Text transfer for pasting; the backend plugs in the system clipboard.
    std::function<std::string()> getClipboard = [this] { return clipboard_; };
    std::function<void(const std::string&)> setClipboard = [this](const std::string& s) { clipboard_ = s; };
    // Called when a text input gains (true) or loses focus, so the backend can start text input.
    std::function<void(bool)> onTextInputWanted;

private:
    void UpdateHover();
    ViewObject* HitObject() const;

    PointerEventData data_;
    bool pressed_ = false, dragging_ = false;
    Ref<ViewObject> hovered_, downTarget_, clickTarget_, dragTarget_, selected_;
    std::vector<Ref<ViewObject>> hoverChain_;  // objects under the pointer that take enter/exit
    std::unique_ptr<SceneWalk> walk_;
    EventSystem* previous_ = nullptr;
    std::string clipboard_;
    Vec2 frameScroll_;
};
