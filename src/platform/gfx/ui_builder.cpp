/*
 * Chained calls here turn a remembered request (anchors, pivot, size, position, insets) into
 * rectangle values. Each placement setter except rotation and scale stores its part and runs
 * Apply, which recomputes both axes from the whole stored set, so a later call never works from an
 * already adjusted result. The look calls bypass that state and find or add components on the
 * object itself.
 */
#include "platform/gfx/ui_builder.h"

#include "platform/gfx/canvas.h"
#include "platform/gfx/image.h"
#include "platform/gfx/rect_transform.h"
#include "platform/gfx/selectable.h"
#include "platform/gfx/texture.h"
#include "platform/gfx/widgets.h"
#include "platform/view_object.h"

namespace {

// Anchors and pivot as fractions of a rectangle, with y up: 0 is the left or bottom edge, 1 the
// right or top.
struct Preset {
    Vec2 min, max, pivot;
};

// An axis whose min and max differ is a stretched one, which is how Axis tells them apart.
// StretchTop has x from 0 to 1 and y at 1 for both, so its width follows the parent while its
// height comes from Size.
Preset PresetOf(AnchorPreset p) {
    switch (p) {
        case AnchorPreset::Center: return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
        case AnchorPreset::Stretch: return {{0, 0}, {1, 1}, {0.5f, 0.5f}};
        case AnchorPreset::TopLeft: return {{0, 1}, {0, 1}, {0, 1}};
        case AnchorPreset::Top: return {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}};
        case AnchorPreset::TopRight: return {{1, 1}, {1, 1}, {1, 1}};
        case AnchorPreset::Left: return {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}};
        case AnchorPreset::Right: return {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}};
        case AnchorPreset::BottomLeft: return {{0, 0}, {0, 0}, {0, 0}};
        case AnchorPreset::Bottom: return {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}};
        case AnchorPreset::BottomRight: return {{1, 0}, {1, 0}, {1, 0}};
        case AnchorPreset::StretchTop: return {{0, 1}, {1, 1}, {0.5f, 1}};
        case AnchorPreset::StretchBottom: return {{0, 0}, {1, 0}, {0.5f, 0}};
        case AnchorPreset::StretchLeft: return {{0, 0}, {0, 1}, {0, 0.5f}};
        case AnchorPreset::StretchRight: return {{1, 0}, {1, 1}, {1, 0.5f}};
        case AnchorPreset::StretchMiddle: return {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}};
        case AnchorPreset::StretchCenter: return {{0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}};
    }
    // Reached only by a value outside the enumerators; it is placed like Center.
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
}

// One axis: the size delta and the anchored position of the pivot.
void Axis(float amin, float amax, float pivot, float size, float pos, float lowInset, float highInset, float& delta,
          float& anchored) {
    // Insets 40 and 0 with pivot 0.5 give a delta of -40 and a pivot position of 40 - 20 = 20: the
    // far edge stays put and the near one moves in by 40.
    if (amin != amax) {
        delta = -(lowInset + highInset);
        anchored = lowInset + delta * pivot + pos;
    } else {
        delta = size;
        // The exact comparisons rely on edge anchors being literally 0 or 1. At anchor 1 a high
        // inset of 40 gives -40, inwards from that edge; at any other anchor the insets are
        // ignored.
        anchored = pos + (amin == 0 ? lowInset : amin == 1 ? -highInset : 0);
    }
}

}  // namespace

// A new object starts at its parent's centre, whatever the parent's pivot: read back from the
// object it would sit on the pivot (a corner), and every later call would keep that offset.
Ui::Ui(ViewObject* parent, std::string name) : Ui(Widgets::Create(std::move(name), parent, {100, 100})) {
    pos_ = {0, 0};
    Apply();
}

Ui::Ui(ViewObject* object) : object_(object), rect_(RectTransform::Of(object)) {
    anchorMin_ = rect_->anchorMin;
    anchorMax_ = rect_->anchorMax;
    pivot_ = rect_->pivot;
    size_ = rect_->sizeDelta;
    pos_ = rect_->anchoredPosition();
    label_ = nullptr;
    // Finding an earlier label lets Label() update it instead of adding a second one.
    if (ViewObject* l = object->FindChild("Label")) label_ = l->GetComponent<::Text>();
}

Ui Ui::On(ViewObject* object) { return Ui(object); }

void Ui::Apply() {
    rect_->anchorMin = anchorMin_;
    rect_->anchorMax = anchorMax_;
    rect_->pivot = pivot_;
    Vec2 anchored;
    Axis(anchorMin_.x, anchorMax_.x, pivot_.x, size_.x, pos_.x, left_, right_, rect_->sizeDelta.x, anchored.x);
    // With y up, the bottom inset is the low side and the top inset the high side.
    Axis(anchorMin_.y, anchorMax_.y, pivot_.y, size_.y, pos_.y, bottom_, top_, rect_->sizeDelta.y, anchored.y);
    rect_->SetAnchoredPosition(anchored);
}

// Overwrites the pivot too, so a custom Pivot must come after this call. Stored insets stay, and
// one that a centred axis ignored takes effect once that axis is stretched.
Ui& Ui::Anchor(AnchorPreset preset) {
    Preset p = PresetOf(preset);
    anchorMin_ = p.min;
    anchorMax_ = p.max;
    pivot_ = p.pivot;
    Apply();
    return *this;
}

Ui& Ui::Pivot(float x, float y) {
    pivot_ = {x, y};
    Apply();
    return *this;
}

Ui& Ui::Size(float width, float height) {
    size_ = {width, height};
    Apply();
    return *this;
}

Ui& Ui::Pos(float x, float y) {
    pos_ = {x, y};
    Apply();
    return *this;
}

Ui& Ui::Inset(float left, float right, float top, float bottom) {
    left_ = left, right_ = right, top_ = top, bottom_ = bottom;
    Apply();
    return *this;
}

Ui& Ui::Rotation(float degrees) {
    object_->localRotation = degrees;
    return *this;
}

Ui& Ui::Scale(float scale) {
    object_->localScale = {scale, scale, 1};
    return *this;
}

::Image* Ui::image() {
    if (auto* i = object_->GetComponent<::Image>()) return i;
    return object_->AddComponent<::Image>();
}

// Text is tinted only when the object has no image; with both, the image takes the colour and the
// text keeps its own.
Ui& Ui::Color(::Color color) {
    if (auto* t = object_->GetComponent<::Text>(); t && !object_->GetComponent<::Image>())
        t->color = color;
    else
        image()->color = color;
    return *this;
}

Ui& Ui::Picture(const std::string& resourceName, bool preserveAspect) {
    // A failed load passes null on, which replaces any picture set before.
    return Picture(Texture2D::Load(resourceName), preserveAspect);
}

Ui& Ui::Picture(std::shared_ptr<Texture2D> texture, bool preserveAspect) {
    ::Image* i = image();
    i->texture = std::move(texture);
    i->preserveAspect = preserveAspect;
    return *this;
}

Ui& Ui::Label(std::string text, int fontSize, ::Color color, FontStyle style) {
    // The child is created once, empty; the lines below set its content on first and repeated
    // calls alike.
    if (!label_) label_ = Widgets::Label(object_, {}, fontSize, color);
    label_->text = std::move(text);
    label_->fontSize = fontSize;
    label_->color = color;
    label_->fontStyle = style;
    return *this;
}

Ui& Ui::Text(std::string text, int fontSize, ::Color color, TextAnchor alignment, FontStyle style) {
    ::Text* t = object_->GetComponent<::Text>();
    if (!t) t = object_->AddComponent<::Text>();
    t->text = std::move(text);
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = alignment;
    t->fontStyle = style;
    return *this;
}

Ui& Ui::Button(std::function<void()> onClick) {
    ::Button* b = button();
    if (!b) {
        b = object_->AddComponent<::Button>();
        // Added only with a new button on an object that has no graphic. The image then stays, so
        // a later Color call tints it and makes the hit area visible, even if Text was called in
        // between.
        if (!object_->GetComponent<Graphic>()) image()->color = ::Color::Clear();  // a hit area
    }
    // A repeated call adds its action to the same button; an empty function is skipped.
    if (onClick) b->onClick.AddListener(std::move(onClick));
    return *this;
}

// Reuses an existing group, so calling it again without an argument sets the alpha back to 1.
Ui& Ui::Group(float alpha) {
    ::CanvasGroup* g = group();
    if (!g) g = object_->AddComponent<::CanvasGroup>();
    g->alpha = alpha;
    return *this;
}

Ui& Ui::Active(bool active) {
    object_->SetActive(active);
    return *this;
}

::Text* Ui::text() const { return object_->GetComponent<::Text>(); }
::Button* Ui::button() const { return object_->GetComponent<::Button>(); }
::CanvasGroup* Ui::group() const { return object_->GetComponent<::CanvasGroup>(); }
