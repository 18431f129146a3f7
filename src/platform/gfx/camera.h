#pragma once

#include "platform/gfx/rect_transform.h"
#include "platform/math.h"

// The orthographic camera over the 1920 x 1080 reference canvas, letterboxed onto the window.
// Screen points are window pixels from the lower-left corner (y up); viewport points are 0..1
// across the letterboxed canvas; world points are canvas units (origin at the centre, y up).
class Camera {
public:
    static Camera* main();  // always present

    static constexpr float kCanvasWidth = 1920, kCanvasHeight = 1080;

    int pixelWidth() const { return screenW_; }
    int pixelHeight() const { return screenH_; }
    // The canvas's area on the screen, in screen pixels.
    Rect pixelRect() const;
    // Screen pixels per canvas unit.
    float scale() const;
    Color backgroundColor{0, 0, 0, 1};  // the bars around the canvas and the clear colour

    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;

    // Set by the backend when the window changes size.
    void SetScreenSize(int width, int height);

private:
    int screenW_ = 1920, screenH_ = 1080;
};

// The pointer and keys as the frame sees them.
class Input {
public:
    // The pointer in screen pixels (lower-left origin), z 0.
    static Vec3 mousePosition();
    static bool GetMouseButton(int button);  // 0: the pointer is down
    static Vec2 mouseScrollDelta();
};

namespace RectTransformUtility {
// Whether a screen point falls inside the rectangle.
bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint, const Camera* camera = nullptr);
}  // namespace RectTransformUtility
