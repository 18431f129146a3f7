#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "test_support.h"

namespace {

using Clock = std::chrono::steady_clock;

// The waits Run makes between frames, recorded instead of slept.
struct Waits {
    std::vector<Clock::time_point> dues;
    void Hook(Engine& engine) {
        engine.waitUntil = [this](Clock::time_point due) { dues.push_back(due); };
    }
};

TEST(FramePacing, UnpacedRunsNeverWait) {
    auto engine = MakeTestEngine();
    Waits waits;
    waits.Hook(*engine);
    engine->Run(20);
    EXPECT_TRUE(waits.dues.empty());
    EXPECT_EQ(Time::frameCount(), 20);
}

// Frames fall due one interval apart however long each took, and the last frame of a bounded
// run does not wait at all.
TEST(FramePacing, FramesFallDueOneIntervalApart) {
    auto engine = MakeTestEngine();
    engine->frameRate = 50;
    Waits waits;
    waits.Hook(*engine);
    engine->Run(6);
    ASSERT_EQ(waits.dues.size(), 4u);  // the first wait starts the cadence; the last frame waits for nothing
    for (size_t i = 1; i < waits.dues.size(); ++i)
        EXPECT_EQ(std::chrono::duration_cast<std::chrono::microseconds>(waits.dues[i] - waits.dues[i - 1]).count(),
                  20000);
}

// A stall (a long load) is not made up for with a burst of frames: the next one is due an
// interval after it, not at once again and again.
TEST(FramePacing, AStallRestartsTheCadence) {
    auto engine = MakeTestEngine();
    engine->frameRate = 1000;
    Waits waits;
    waits.Hook(*engine);
    engine->WaitForNextFrame();
    engine->WaitForNextFrame();
    const auto stalled = Clock::now() + std::chrono::milliseconds(20);
    while (Clock::now() < stalled) {
    }
    waits.dues.clear();
    engine->WaitForNextFrame();  // late: starts at once
    engine->WaitForNextFrame();
    ASSERT_EQ(waits.dues.size(), 1u);
    EXPECT_GT(waits.dues[0], stalled);
}

}  // namespace
