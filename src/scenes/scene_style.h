#pragma once

// The look shared by our scenes: a friendly palette for children and small builders for the
// widgets they are made of, on the 1920 x 1080 reference canvas.

#include <memory>
#include <string>

#include "platform/gfx/text.h"
#include "platform/math.h"

class Button;
class Image;
class Texture2D;
class ViewObject;

namespace style {

constexpr Color kSky{0.36f, 0.70f, 0.93f, 1};      // background
constexpr Color kSkyDeep{0.25f, 0.55f, 0.85f, 1};  // background band
constexpr Color kCard{1, 0.98f, 0.93f, 1};         // panels: warm white
constexpr Color kInk{0.16f, 0.20f, 0.33f, 1};      // text on panels
constexpr Color kInkSoft{0.38f, 0.42f, 0.55f, 1};  // secondary text
constexpr Color kTrack{0.85f, 0.88f, 0.93f, 1};    // empty part of a bar
constexpr Color kGreen{0.30f, 0.75f, 0.38f, 1};    // progress, "yes"
constexpr Color kOrange{0.98f, 0.60f, 0.20f, 1};   // current file, "no"
constexpr Color kYellow{1.00f, 0.82f, 0.25f, 1};
constexpr Color kPink{0.96f, 0.45f, 0.62f, 1};
constexpr Color kShade{0, 0, 0, 0.45f};  // behind a popup

// A rectangle of `size` centred at `position` (from the parent's centre), filled with `color`.
Image* Panel(const std::string& name, ViewObject* parent, Vec2 size, Vec2 position, Color color);
// A panel with a darker rim of `rim` units, as cards and buttons have.
Image* FramedPanel(const std::string& name, ViewObject* parent, Vec2 size, Vec2 position, Color color, float rim = 6);
// A text of `size` at `position`.
Text* Caption(ViewObject* parent, const std::string& text, Vec2 size, Vec2 position, int fontSize, Color color,
              TextAnchor alignment = TextAnchor::MiddleCenter, FontStyle fontStyle = FontStyle::Normal);
// A horizontal bar: a track with a left-to-right filled picture; returns the fill (fill 0).
Image* ProgressBar(const std::string& name, ViewObject* parent, Vec2 size, Vec2 position, Color fill);
// A big coloured button with a bold label.
Button* LabelledButton(const std::string& name, ViewObject* parent, const std::string& label, Vec2 size, Vec2 position,
                       Color color);
// A white disc with a soft edge (balloons, dots), shared.
std::shared_ptr<Texture2D> Disc();
// The sky background with a few balloons, behind everything of a scene.
void Backdrop(ViewObject* parent);

// `color` made darker by `amount` (0..1).
Color Darker(Color color, float amount);

}  // namespace style
