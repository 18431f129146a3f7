/*
 * Checks the bounds of Random::Range for integers and floats, and that a seed repeats its
 * sequence.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

TEST(Random, IntegerRangeExcludesItsUpperEndAndFloatRangeIncludesBoth) {
    Random::InitState(42);
    bool sawMin = false, sawTop = false;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawMin |= v == 0;
        // 2 is the highest value that Range(0, 3) may give, as 3 itself is excluded.
        sawTop |= v == 2;
        float f = Random::Range(0.5f, 0.75f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 0.75f);
    }
    EXPECT_TRUE(sawMin && sawTop);
    // An empty range gives back its bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(1.0f, 1.0f), 1.0f);
    Random::InitState(7);
    int a = Random::Range(0, 1000);
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0, 1000), a);
}
