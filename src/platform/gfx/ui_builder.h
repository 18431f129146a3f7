#pragma once

// The fluent layout builder: one chained call places a widget and gives it its look.
//
//   // A 600 x 120 bar along the top edge, 40 units down, blue, with a centred label.
//   Ui(root, "TitleBar").Anchor(AnchorPreset::Top).Size(600, 120).Pos(0, -40).Color(kSky).Label("Quizroom", 72);
//
//   // Stretched over the parent with a 30-unit margin, a picture that keeps its shape.
//   Image* bg = Ui(root, "Background").Anchor(AnchorPreset::Stretch).Inset(30).Picture("image/ui/bg_home").image();
//
//   // A button in the lower-right corner, 40 units in from both edges.
//   Button* next = Ui(root, "Next").Anchor(AnchorPreset::BottomRight).Size(200, 200).Inset(40)
//                      .Picture("image/ui/icon_next").Button([this] { ButtonNext(); }).button();
//
//   Ui::On(existing).Size(300, 80);   // the same calls on an object that exists already
//
// Placement is kept as what was asked (anchor preset, pivot, size, position, insets) and applied
// again after every call, so the calls may come in any order:
// - Anchor sets the anchors and the matching pivot (a corner's pivot is that corner, an edge's is
//   the middle of that edge, Center and Stretch pivot at the centre); Pivot overrides it afterwards.
// - Size is the size on axes that are not stretched; a stretched axis takes the parent's span less
//   its two insets.
// - Pos is the pivot's offset from the anchor point (canvas units, y up).
// - Inset(l, r, t, b): on a stretched axis both sides are margins; on an axis anchored to an edge
//   the inset on that edge moves the widget inwards; on a centred axis it does nothing.
// Positions are worked out against the parent's rectangle as it is at the call (a stretched size
// follows the parent later, an edge-anchored position does not): size a parent before placing its
// children, as a builder working from the outside in does.
// Look: Color tints the object's image (added when missing); Picture loads a packaged picture by
// name into it (absent art leaves a plain rectangle of the colour and a console line); Label adds
// a centred text child stretched over the object; Text makes the object itself a text view;
// Button adds a button (with an action); Group a fade group. Accessors return the parts.

#include <functional>
#include <memory>
#include <string>

#include "platform/gfx/text.h"
#include "platform/math.h"

class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Texture2D;
class ViewObject;

enum class AnchorPreset {
    Center,
    Stretch,  // the parent's whole rectangle
    TopLeft,
    Top,
    TopRight,
    Left,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
    StretchTop,     // along the top edge, full width
    StretchBottom,  // along the bottom edge, full width
    StretchLeft,    // along the left edge, full height
    StretchRight,   // along the right edge, full height
    StretchMiddle,  // a horizontal band through the centre, full width
    StretchCenter,  // a vertical band through the centre, full height
};

class Ui {
public:
    // A new object named `name` under `parent` (the scene root when null), 100 x 100 at the centre.
    Ui(ViewObject* parent, std::string name);
    // The builder over an existing object (its RectTransform added when missing); its placement is
    // read from the object and only written again by a placement call.
    static Ui On(ViewObject* object);

    // Placement.
    Ui& Anchor(AnchorPreset preset);
    Ui& Pivot(float x, float y);
    Ui& Size(float width, float height);
    Ui& Pos(float x, float y);
    Ui& Inset(float all) { return Inset(all, all, all, all); }
    Ui& Inset(float left, float right, float top, float bottom);
    Ui& Rotation(float degrees);
    Ui& Scale(float scale);

    // Look.
    Ui& Color(::Color color);
    Ui& Picture(const std::string& resourceName, bool preserveAspect = false);
    Ui& Picture(std::shared_ptr<Texture2D> texture, bool preserveAspect = false);
    Ui& Label(std::string text, int fontSize = 48, ::Color color = ::Color::White(), FontStyle style = FontStyle::Bold);
    Ui& Text(std::string text, int fontSize = 48, ::Color color = ::Color::White(),
             TextAnchor alignment = TextAnchor::MiddleCenter, FontStyle style = FontStyle::Normal);
    Ui& Button(std::function<void()> onClick = {});
    Ui& Group(float alpha = 1);
    Ui& Active(bool active);

    // The parts.
    ViewObject* object() const { return object_; }
    operator ViewObject*() const { return object_; }
    RectTransform* rect() const { return rect_; }
    ::Image* image();  // added when missing
    ::Text* text() const;
    ::Text* label() const { return label_; }
    ::Button* button() const;
    ::CanvasGroup* group() const;

private:
    explicit Ui(ViewObject* object);
    void Apply();

    ViewObject* object_ = nullptr;
    RectTransform* rect_ = nullptr;
    ::Text* label_ = nullptr;
    Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f}, size_{100, 100}, pos_;
    float left_ = 0, right_ = 0, top_ = 0, bottom_ = 0;
};
