#pragma once

#include <cstdint>
#include <random>

// The game's random numbers: one seedable generator shared by every caller.
class Random {
public:
    // An integer in [min, max); min when the range is empty.
    static int Range(int min, int max);
    // A float in [min, max], both ends included.
    static float Range(float min, float max);
    // A float in [0, 1].
    static float value() { return Range(0.0f, 1.0f); }
    static void InitState(uint32_t seed);
    static std::mt19937& Generator();
};
