#pragma once

// Running the screens from the keyboard. The display sends every key here (F11 aside, which stays
// full screen); scripts and tests call KeyDown with SDL key names too.
//
// - Tab / Shift+Tab: the next / previous control a pointer could press now (in reading order:
//   top to bottom, left to right), so a popup's controls are the only ones while it covers the
//   screen. Arrows move to the nearest such control in that direction; on a slider, Left and
//   Right change its value by a tenth of its range (one step for whole numbers).
// - Enter / Space: presses the focused control (a button's click, a toggle's switch, a text
//   input's editing).
// - Escape: raises onEscape, which the screen manager binds to closing the open popup or going
//   back.
// - While a text input is being edited, keys go to it (Return and Escape end the editing); Tab
//   ends it and moves on.
// The focused control wears a focus ring: four bars drawn over everything, around its rectangle.
// A pointer press ends keyboard focus (the ring goes) until the next navigation key.

#include <functional>
#include <string>

#include "platform/event_util.h"
#include "platform/object.h"

class EventSystem;
class Selectable;

namespace KeyboardNavigation {

// Handles one key press, named by its SDL key code and modifier mask. False when the key means
// nothing here.
bool KeyDown(EventSystem& events, int sdlKeycode, unsigned sdlModifiers = 0);
// The same by SDL key name ("Tab", "Return", "Escape", "Left", "Space", "A"); false for an
// unknown name. `shift` adds the shift modifier.
bool KeyDownByName(EventSystem& events, const std::string& name, bool shift = false);

// The control with keyboard focus; null when none.
Selectable* focused();
// Gives keyboard focus to `control` (null: none) and shows the ring around it.
void Focus(Selectable* control);

// Raised by Escape when no text input is being edited.
extern EventUtil::EventVoid onEscape;
// Keys a screen handles itself before navigation does (the playing screen's teacher keys), by SDL
// key name; true when it used the key. Not asked while a text input is being edited.
extern std::function<bool(const std::string& keyName)> screenKeys;

}  // namespace KeyboardNavigation
