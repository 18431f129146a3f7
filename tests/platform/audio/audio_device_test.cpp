#include "platform/audio/audio_device.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "audio_fixture.h"

namespace {

using AudioDeviceTest = AudioTest;

// The real device path: SDL's thread pulls the mix. Under SDL_AUDIODRIVER=dummy no sound card is
// needed; the play position moves because the callback runs.
TEST_F(AudioDeviceTest, SdlDevicePullsTheMixOnItsOwnThread) {
    std::string error;
    if (!AudioDevice::OpenSdl(&error)) GTEST_SKIP() << error;
    EXPECT_EQ(AudioDevice::current(), AudioDevice::Kind::Sdl);
    auto* s = MakeSource(SineClip(440, kOutputRate));
    s->SetLoop(true);
    s->Play();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (s->time() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_GT(s->time(), 0);
    EXPECT_TRUE(AudioDevice::Pull(4).size() == 8);  // refused while SDL plays: zeros, no second mixer thread
    AudioDevice::Close();
    EXPECT_EQ(AudioDevice::current(), AudioDevice::Kind::None);
    const float stopped = s->time();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(s->time(), stopped);
}

TEST_F(AudioDeviceTest, SilentDeviceKeepsTime) {
    AudioDevice::OpenSilent();
    auto* s = MakeSource(SineClip(440, 480));  // 10 ms
    s->Play();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (s->isPlaying() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_FALSE(s->isPlaying());  // the sound ended although nothing could be heard
    AudioDevice::Close();
}

}  // namespace
