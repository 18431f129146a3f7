#include "platform/random.h"

#include <limits>

std::mt19937& Random::Generator() {
    static std::mt19937 gen{std::random_device{}()};
    return gen;
}

void Random::InitState(uint32_t seed) { Generator().seed(seed); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(Generator());
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    // The closed range: draw [min, next float after max) and keep the draw within max.
    float upper = std::nextafter(max, std::numeric_limits<float>::max());
    float v = std::uniform_real_distribution<float>(min, upper)(Generator());
    return v > max ? max : v;
}
