/*
 * Maps points between window pixels, the 0..1 viewport and centred canvas units, using a letterbox
 * worked out afresh from the stored screen size on each call. Screen and world conversions share
 * scale() and pixelRect(), so one undoes the other, and z passes through unchanged. The input
 * helpers read the current event system, whose pointer is in canvas units, and return neutral
 * values when there is none.
 */
#include "platform/gfx/camera.h"

#include <algorithm>

#include "platform/gfx/event_system.h"

Camera* Camera::main() {
    static Camera camera;
    return &camera;
}

void Camera::SetScreenSize(int width, int height) {
    // At least 1, so that scale() stays above zero: ScreenToWorldPoint divides by it.
    screenW_ = std::max(1, width);
    screenH_ = std::max(1, height);
}

// The smaller ratio lets the whole canvas fit: 1600 x 1200 gives min(0.833, 1.111) = 0.833, a 1600
// x 900 area with bars of 150 pixels above and below.
float Camera::scale() const { return std::min(screenW_ / kCanvasWidth, screenH_ / kCanvasHeight); }

Rect Camera::pixelRect() const {
    float s = scale(), w = kCanvasWidth * s, h = kCanvasHeight * s;
    return {(screenW_ - w) / 2, (screenH_ - h) / 2, w, h};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 p) const {
    Rect r = pixelRect();
    float s = scale();
    return {(p.x - r.x) / s - kCanvasWidth / 2, (p.y - r.y) / s - kCanvasHeight / 2, p.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 w) const {
    Rect r = pixelRect();
    float s = scale();
    return {r.x + (w.x + kCanvasWidth / 2) * s, r.y + (w.y + kCanvasHeight / 2) * s, w.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 p) const {
    Rect r = pixelRect();
    return {(p.x - r.x) / r.width, (p.y - r.y) / r.height, p.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 v) const {
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    return {(v.x - 0.5f) * kCanvasWidth, (v.y - 0.5f) * kCanvasHeight, v.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 w) const { return {w.x / kCanvasWidth + 0.5f, w.y / kCanvasHeight + 0.5f, w.z}; }

Vec3 Input::mousePosition() {
    auto es = EventSystem::current();
    Vec2 p = es ? es->pointerPosition() : Vec2{};
    Vec3 s = Camera::main()->WorldToScreenPoint({p.x, p.y, 0});
    return {s.x, s.y, 0};
}

bool Input::GetMouseButton(int button) {
    auto es = EventSystem::current();
    return button == 0 && es && es->pointerPressed();
}

Vec2 Input::mouseScrollDelta() {
    auto es = EventSystem::current();
    return es ? es->scrollDeltaThisFrame() : Vec2{};
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint,
                                                        const Camera* camera) {
    if (!camera) camera = Camera::main();
    Vec3 w = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    return rect.ContainsWorldPoint({w.x, w.y});
}
