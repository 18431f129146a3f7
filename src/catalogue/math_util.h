#pragma once

// Angle normalisation and bounce easing (single precision; angles in degrees).

class MathUtil {
public:
    // `a` moved by whole turns into 0 <= a < 360.
    static float NormalizeAngle(float a);
    // Bounce-out easing from `start` (value 0) to `end` (value 1).
    static float EaseOutBounce(float start, float end, float value);
    static float EaseInBounce(float start, float end, float value);
    static float EaseInOutBounce(float start, float end, float value);
};
