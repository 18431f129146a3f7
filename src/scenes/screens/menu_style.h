#pragma once

// The look of the menu screens (introduction, home, settings, credits and the screens that
// stand in for those still to come): rounded cards, big picture buttons, bilingual labels sized
// to be read from the back of a classroom.

#include <functional>
#include <memory>
#include <string>

#include "platform/math.h"

class Button;
class Image;
class Slider;
class Text;
class Texture2D;
class ViewObject;

namespace menu {

constexpr Color kCard{1, 0.985f, 0.95f, 1};
constexpr Color kInk{0.15f, 0.19f, 0.33f, 1};
constexpr Color kInkSoft{0.36f, 0.40f, 0.55f, 1};
constexpr Color kPlay{0.24f, 0.74f, 0.35f, 1};
constexpr Color kSunny{1.0f, 0.78f, 0.18f, 1};
constexpr Color kCoral{0.97f, 0.42f, 0.38f, 1};
constexpr Color kBlue{0.26f, 0.56f, 0.93f, 1};
constexpr Color kTrack{0.86f, 0.89f, 0.94f, 1};
constexpr Color kOutline{0.10f, 0.22f, 0.42f, 0.55f};

// A white rounded rectangle of `width` x `height` units with corners of `radius`, shared per size.
std::shared_ptr<Texture2D> RoundedRect(int width, int height, int radius);
// A rounded card of `color` with a soft shadow under it. Cards wider than a button are built of
// plain rectangles and four round corners instead (`color` opaque), with a solid rim for a
// shadow: a stretched picture that large costs the software renderer milliseconds a frame.
Image* Card(ViewObject* parent, const std::string& name, Vec2 size, Vec2 position, Color color = kCard,
            int radius = 48);
// An opaque rounded rectangle of plain rectangles and four discs; returns the middle band, under
// which the other parts lie (children added later draw above them all).
Image* RoundedPanel(ViewObject* parent, const std::string& name, Vec2 size, Vec2 position, Color color, float radius);
// `top` laid over `bottom` at `alpha`, as one opaque colour.
Color Over(Color top, float alpha, Color bottom);
// A text of `fontSize` on one line, centred in `size` at `position`.
Text* Words(ViewObject* parent, const std::string& text, Vec2 size, Vec2 position, int fontSize, Color color,
            bool bold = false);
// A big title with a dark outline, for pictures behind it.
Text* Title(ViewObject* parent, const std::string& text, Vec2 position, int fontSize);
// A rounded button of `color` with a picture on the left and a label (and a smaller second
// language line) beside it; the click sound is linked. Returns the button.
Button* PictureButton(ViewObject* parent, const std::string& name, const std::string& icon, const std::string& label,
                      const std::string& secondLabel, Vec2 size, Vec2 position, Color color,
                      std::function<void()> onClick);
// A round picture button with its label under it.
Button* RoundButton(ViewObject* parent, const std::string& name, const std::string& icon, const std::string& label,
                    float diameter, Vec2 position, Color color, std::function<void()> onClick);
// A thick slider with a round handle; value 0..1.
Slider* ThickSlider(ViewObject* parent, const std::string& name, Vec2 size, Vec2 position, Color fill);
// A picture of `resource` at `size`, keeping its shape, that takes no clicks.
Image* Picture(ViewObject* parent, const std::string& name, const std::string& resource, Vec2 size, Vec2 position);

}  // namespace menu
