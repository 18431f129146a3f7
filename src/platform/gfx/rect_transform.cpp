/*
 * Resolves widget rectangles from their anchors and moves points between local and world space.
 * Nothing is cached: sizes are found by climbing through parentRect and rect, matrices by climbing
 * the parent chain, so a changed ancestor shows in the next call. The layout rebuild descends the
 * tree first and does its work on the way back up.
 */
#include "platform/gfx/rect_transform.h"

#include <cmath>

#include "platform/gfx/layout_group.h"

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
const Rect kCanvasRect{-960, -540, 1920, 1080};
}  // namespace

RectTransform* RectTransform::Of(ViewObject* object) {
    if (auto r = object->GetComponent<RectTransform>()) return r;
    return object->AddComponent<RectTransform>();
}

Rect RectTransform::parentRect() const {
    ViewObject* p = viewObject() ? viewObject()->parent() : nullptr;
    if (!p) return kCanvasRect;
    if (auto r = p->GetComponent<RectTransform>()) return r->rect();
    return kCanvasRect;
}

Rect RectTransform::RectIn(const Rect& parent) const {
    // In a parent 400 wide, anchors 0 and 1 with sizeDelta.x -20 give a width of 380. Equal
    // anchors make the span zero, so sizeDelta is then the size itself.
    float w = sizeDelta.x + parent.width * (anchorMax.x - anchorMin.x);
    float h = sizeDelta.y + parent.height * (anchorMax.y - anchorMin.y);
    return {-pivot.x * w, -pivot.y * h, w, h};
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Rect p = parentRect();
    if (axis == 0)
        sizeDelta.x = size - p.width * (anchorMax.x - anchorMin.x);
    else
        sizeDelta.y = size - p.height * (anchorMax.y - anchorMin.y);
}

// The anchors' reference point in the parent's local space: the point between the anchors that
// the pivot divides in the same proportion.
static Vec2 AnchorReference(const RectTransform& r, const Rect& p) {
    float ax = r.anchorMin.x + (r.anchorMax.x - r.anchorMin.x) * r.pivot.x;
    float ay = r.anchorMin.y + (r.anchorMax.y - r.anchorMin.y) * r.pivot.y;
    return {p.x + p.width * ax, p.y + p.height * ay};
}

Vec2 RectTransform::anchoredPosition() const {
    Vec3 lp = viewObject()->localPosition;
    return Vec2{lp.x, lp.y} - AnchorReference(*this, parentRect());
}

// Reads the current anchors and pivot, so set those first; z is left as it was.
void RectTransform::SetAnchoredPosition(Vec2 position) {
    Vec2 p = AnchorReference(*this, parentRect()) + position;
    viewObject()->localPosition.x = p.x;
    viewObject()->localPosition.y = p.y;
}

void RectTransform::StretchToParent(float inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // An inset of 10 in a parent 400 wide makes sizeDelta.x -20 and the width 380, which leaves 10
    // on each side when the pivot is centred.
    sizeDelta = {-2 * inset, -2 * inset};
    SetAnchoredPosition({0, 0});
}

void RectTransform::GetWorldCorners(Vec2 out[4]) const {
    Affine2D m = WorldMatrix(*viewObject());
    Rect r = rect();
    out[0] = m.Apply({r.x, r.y});
    out[1] = m.Apply({r.x, r.yMax()});
    out[2] = m.Apply({r.xMax(), r.yMax()});
    out[3] = m.Apply({r.xMax(), r.y});
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const { return rect().Contains(WorldToLocal(*viewObject(), world)); }

// The right-hand transform applies first: (A * B).Apply(p) is A.Apply(B.Apply(p)).
Affine2D Affine2D::operator*(const Affine2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2D Affine2D::Inverse() const {
    float det = a * d - b * c;
    // A transform squashed flat has no inverse; the zero matrix avoids the division and sends
    // points to the origin.
    if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The translation is undone after the linear part: scale 2 with tx 10 inverts to scale 0.5
    // with tx -5, so 14 goes back to 2.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Affine2D Affine2D::Local(const ViewObject& o) {
    // Without rotation b and c are exactly zero, which DrawQuad tests for to take its cheaper
    // path.
    if (o.localRotation == 0) return {o.localScale.x, 0, 0, o.localScale.y, o.localPosition.x, o.localPosition.y};
    float r = o.localRotation * kDegToRad, cs = std::cos(r), sn = std::sin(r);
    return {cs * o.localScale.x, sn * o.localScale.x, -sn * o.localScale.y,
            cs * o.localScale.y, o.localPosition.x,   o.localPosition.y};
}

Affine2D WorldMatrix(const ViewObject& object) {
    Affine2D m = Affine2D::Local(object);
    for (const ViewObject* p = object.parent(); p; p = p->parent()) m = Affine2D::Local(*p) * m;
    return m;
}

Vec3 WorldPosition(const ViewObject& object) {
    const ViewObject* p = object.parent();
    Vec2 xy = p ? WorldMatrix(*p).Apply(object.localPosition.xy()) : object.localPosition.xy();
    float z = object.localPosition.z;
    // Depth is a plain sum up the chain; scale and rotation do not touch it. SetWorldPosition
    // subtracts the same sum.
    for (; p; p = p->parent()) z += p->localPosition.z;
    return {xy.x, xy.y, z};
}

void SetWorldPosition(ViewObject& object, Vec3 world) {
    const ViewObject* p = object.parent();
    Vec2 local = p ? WorldMatrix(*p).Inverse().Apply(world.xy()) : world.xy();
    float z = world.z;
    for (; p; p = p->parent()) z -= p->localPosition.z;
    object.localPosition = {local.x, local.y, z};
}

Vec2 WorldToLocal(const ViewObject& object, Vec2 world) { return WorldMatrix(object).Inverse().Apply(world); }

namespace LayoutRebuilder {

// Children first, so that a group measures children already fitted; then the group places them.
static void Rebuild(ViewObject* o) {
    for (auto& child : o->children())
        if (child->activeSelf()) Rebuild(child.get());
    if (auto f = o->GetComponent<ContentSizeFitter>(); f && f->enabled()) f->Fit();
    if (auto g = o->GetComponent<LayoutGroup>(); g && g->enabled()) g->SetLayout();
}

// The root is rebuilt whether or not it is active itself; inactive descendants are skipped with
// all that is under them.
void ForceRebuildLayoutImmediate(RectTransform* root) {
    if (root && root->viewObject()) Rebuild(root->viewObject());
}

}  // namespace LayoutRebuilder
