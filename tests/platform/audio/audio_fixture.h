/*
 * Gives audio tests an engine, a null output device and a reset main mixer, plus clips whose
 * samples can be computed by hand. A test makes a source, starts it and pulls frames itself, so
 * sound time moves by exactly the number of frames asked for. The mixer and the device are
 * process-wide, which is why both are put back after a test.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/view_object.h"
#include "test_support.h"

// An engine on the null device with a clean main mixer.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioDevice::OpenNull();
        AudioMixer::Main().Reset();
    }
    void TearDown() override {
        // Objects go first, while the mixer and device that their sources play through are still
        // there.
        engine->DestroyEverything();
        AudioMixer::Main().Reset();
        AudioDevice::Close();
    }

    AudioSource* MakeSource(std::shared_ptr<AudioClip> clip = nullptr, const char* name = "source") {
        auto* s = ViewObject::Create(name)->AddComponent<AudioSource>();
        s->SetClip(std::move(clip));
        return s;
    }
    // Left channel of the next `frames` frames.
    static std::vector<float> PullLeft(int frames) {
        auto mix = AudioDevice::Pull(frames);
        std::vector<float> left(static_cast<size_t>(frames));
        // The mix is interleaved stereo: the left sample of frame 3 is at index 6.
        for (int i = 0; i < frames; ++i) left[static_cast<size_t>(i)] = mix[static_cast<size_t>(2 * i)];
        return left;
    }

    // Built with the fixture, so it exists before SetUp() and outlives TearDown().
    std::unique_ptr<Engine> engine = MakeTestEngine();
};

// Mono clip whose frame i holds (i + 1) / 4096 (exact at 16 bits): a sample tells the play position.
inline std::shared_ptr<AudioClip> RampClip(int frames, int frequency = kOutputRate) {
    std::vector<float> data(static_cast<size_t>(frames));
    // Frame 4095 reaches 1.0, full scale; a clip whose samples are compared has to stay shorter.
    for (int i = 0; i < frames; ++i) data[static_cast<size_t>(i)] = static_cast<float>(i + 1) / 4096.0f;
    return AudioClip::Create("ramp", 1, frequency, std::move(data));
}

inline std::shared_ptr<AudioClip> ConstantClip(float value, int frames, int channels = 1) {
    return AudioClip::Create("constant", channels, kOutputRate,
                             std::vector<float>(static_cast<size_t>(frames * channels), value));
}

inline std::shared_ptr<AudioClip> SineClip(float hertz, int frames, float amplitude = 0.5f) {
    std::vector<float> data(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        data[static_cast<size_t>(i)] =
            amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * hertz * i / kOutputRate));
    return AudioClip::Create("sine", 1, kOutputRate, std::move(data));
}
