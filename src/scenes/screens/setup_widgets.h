#pragma once

// Widgets of the setup screens, sized for a projector: a card button whose shadow hides with it,
// a big picture toggle with a check mark, and a section card with a heading.

#include <functional>
#include <string>

#include "platform/math.h"

class Button;
class Image;
class Text;
class Toggle;
class ViewObject;

namespace setup {

// A rounded button of `color` at `position`; its shadow and face are children, so hiding the
// button hides both. Optional picture on the left and a label (and a second-language line).
Button* CardButton(ViewObject* parent, const std::string& name, const std::string& icon, const std::string& label,
                   const std::string& secondLabel, Vec2 size, Vec2 position, Color color,
                   std::function<void()> onClick = {});

// A big toggle: a card with a picture above a label; while on it turns `onColor` and shows a
// check mark in its corner. Returns the toggle; its parts are named "Picture", "Label", "Check".
struct BigToggleParts {
    Toggle* toggle = nullptr;
    Image* face = nullptr;
    Image* picture = nullptr;
    Text* label = nullptr;
    ViewObject* highlight = nullptr;  // a glowing ring behind the card, hidden
};
BigToggleParts BigToggle(ViewObject* parent, const std::string& name, const std::string& picture,
                         const std::string& label, Vec2 size, Vec2 position, Color onColor, int fontSize,
                         bool pictureLeft = false);

// A white section card with a heading in its top-left corner.
ViewObject* Section(ViewObject* parent, const std::string& name, const std::string& heading,
                    const std::string& secondHeading, Vec2 size, Vec2 position);

}  // namespace setup
