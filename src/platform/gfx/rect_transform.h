#pragma once

#include "platform/gfx/gfx_component.h"
#include "platform/math.h"
#include "platform/view_object.h"

// An axis-aligned rectangle: lower-left corner and size, y up.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 center() const { return {x + width / 2, y + height / 2}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    friend bool operator==(Rect, Rect) = default;
};

// The rectangle of a widget. The object's localPosition places its pivot relative to the parent's
// pivot; anchors (0..1 of the parent's rectangle) stretch the size when they differ, and
// anchoredPosition is the pivot's offset from the anchors' reference point (a view of
// localPosition). A parent without a RectTransform counts as the 1920 x 1080 reference canvas.
// StretchToParent places the object too; a stretched object keeps covering its parent when the
// parent changes size as long as the parent's pivot is its centre.
class RectTransform : public GfxComponent {
public:
    GfxKind gfxKind() const override { return GfxKind::Rect; }

    // The object's RectTransform, added when it has none.
    static RectTransform* Of(ViewObject* object);

    Vec2 sizeDelta{100, 100};  // size, or what is added to the anchors' span when stretched
    Vec2 pivot{0.5f, 0.5f};    // 0..1 of the rectangle; (0.5, 0.5) is the centre
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};

    // The rectangle in local space (relative to the pivot), in canvas units.
    Rect rect() const { return RectIn(parentRect()); }
    // The same, given the parent's local rectangle (the drawing walk passes it down).
    Rect RectIn(const Rect& parent) const;
    Vec2 size() const { return {rect().width, rect().height}; }
    // Sets the size along one axis, keeping the anchors (stretched axes get the matching delta).
    void SetSizeWithCurrentAnchors(int axis, float size);
    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    // Stretches to the parent's whole rectangle with `inset` on every side.
    void StretchToParent(float inset = 0);

    // The four corners in world (canvas) space: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vec2 out[4]) const;
    // Whether a world point lies inside the (possibly rotated) rectangle.
    bool ContainsWorldPoint(Vec2 world) const;

    // The parent's local rectangle (the reference canvas at a root).
    Rect parentRect() const;
};

// A 2-D affine transform: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine2D operator*(const Affine2D& o) const;
    Affine2D Inverse() const;
    static Affine2D Local(const ViewObject& object);  // translate * rotate * scale
};

// World (canvas) transforms of view objects, computed from the tree.
Affine2D WorldMatrix(const ViewObject& object);
Vec3 WorldPosition(const ViewObject& object);
void SetWorldPosition(ViewObject& object, Vec3 world);
// The world point `world` in `object`'s local space (its pivot at the origin).
Vec2 WorldToLocal(const ViewObject& object, Vec2 world);

// Rebuilds the layout groups and size fitters under `root` now, not at the next frame.
namespace LayoutRebuilder {
void ForceRebuildLayoutImmediate(RectTransform* root);
}
