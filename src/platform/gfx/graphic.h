#pragma once

#include "platform/gfx/gfx_component.h"
#include "platform/math.h"

class RectTransform;
struct DrawItem;
struct Rect;
class RenderContext;

// Base of everything drawn in the widget tree (image, text, sprite). `color` tints the drawing
// (alpha included); raycastTarget makes it a target for pointer hits.
class Graphic : public GfxComponent {
public:
    GfxKind gfxKind() const override { return GfxKind::Graphic; }

    Color color = Color::White();
    bool raycastTarget = true;
    // The object's RectTransform (added when missing).
    RectTransform* rectTransform();

    // Tint set by controls (pressed, disabled ...), multiplied into `color` when drawing.
    Color stateTint = Color::White();

    // Drawing code: draws with the item's world transform, alpha and clip.
    virtual void Draw(RenderContext& context, const DrawItem& item) = 0;
    // Whether a point in the object's local space hits this graphic (its rectangle by default).
    virtual bool Raycast(Vec2 local) const;
    // The local area it may draw over, given its rectangle (the rectangle by default); the drawing
    // walk skips a graphic whose area lies wholly outside its clip (rows scrolled out of view).
    virtual Rect DrawExtent(const Rect& rect) const;
    // A drawing layer of the graphic's own (a character part's sorting order); null: its canvas's.
    virtual const int* ownSortingOrder() const { return nullptr; }
    // Whether Draw draws the item's shadow or outline itself (else the drawing code draws the
    // graphic again for each copy).
    virtual bool drawsOwnOutline() const { return false; }
    // Whether, unfaded, it paints every pixel of its rectangle opaquely: the drawing skips what
    // lies under one that covers the whole frame.
    virtual bool paintsOpaquely() const { return false; }

protected:
    RectTransform* rect_ = nullptr;
};

// Draws its object's graphic again under it, offset by effectDistance, in effectColor: a drop
// shadow. A text bakes it into its texture; changing it repaints the text once, never
// rasterises it again.
class Shadow : public GfxComponent {
public:
    GfxKind gfxKind() const override { return GfxKind::Effect; }
    Color effectColor{0, 0, 0, 0.5f};
    Vec2 effectDistance{2, -2};  // canvas units
    // Four copies at (+-x, +-y) around the graphic instead of one.
    virtual bool surrounds() const { return false; }
};

// The shadow four times around the graphic (text outlines).
class Outline : public Shadow {
public:
    bool surrounds() const override { return true; }
};
