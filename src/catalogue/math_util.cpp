/*
 * Wraps angles and computes bounce curves. The ease-out curve holds the only formula; the other
 * two mirror, halve and shift it.
 */
#include "catalogue/math_util.h"

#include <cmath>

float MathUtil::NormalizeAngle(float a) {
    // fmod keeps the sign: -370 gives -10, which the next step lifts to 350.
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    // fmod of a tiny negative angle plus 360 rounds to 360 itself.
    return a >= 360.0f ? 0.0f : a;
}

// Four parabolas joined end to end: from 0 to 10, value 0.5 falls in the second and gives 7.65625.
float MathUtil::EaseOutBounce(float start, float end, float value) {
    constexpr float k = 7.5625f;
    float d = end - start;
    float v = value, f;
    if (v < 1 / 2.75f) {
        f = k * v * v;
    } else if (v < 2 / 2.75f) {
        v -= 1.5f / 2.75f;
        f = k * v * v + 0.75f;
    } else if (v < 2.5f / 2.75f) {
        v -= 2.25f / 2.75f;
        f = k * v * v + 0.9375f;
    } else {
        v -= 2.625f / 2.75f;
        f = k * v * v + 0.984375f;
    }
    return d * f + start;
}

float MathUtil::EaseInBounce(float start, float end, float value) {
    float d = end - start;
    return d - EaseOutBounce(0, d, 1 - value) + start;
}

float MathUtil::EaseInOutBounce(float start, float end, float value) {
    float d = end - start;
    // The first half runs the ease-in curve at double speed and half height.
    if (value < 0.5f) return (d - EaseOutBounce(0, d, 1 - value * 2)) * 0.5f + start;
    return EaseOutBounce(0, d, value * 2 - 1) * 0.5f + d * 0.5f + start;
}
