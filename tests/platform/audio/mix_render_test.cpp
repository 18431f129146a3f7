#include <gtest/gtest.h>

#include <cmath>

#include "audio_fixture.h"
#include "platform/audio/audio_codecs.h"

namespace {

using MixRender = AudioTest;

// Renders a short scene to a WAV file as a listener would hear it, reads it back and checks each
// part: the music, a layered click, the pause, and the resumed music.
TEST_F(MixRender, SequenceRendersToAWavFile) {
    TempDir dir;
    auto* music = MakeSource(SineClip(440, kOutputRate, 0.4f), "music");
    music->Play();
    PcmAudio pcm{kOutputRate, kOutputChannels, {}};
    auto render = [&](int frames) {
        for (float v : AudioDevice::Pull(frames)) pcm.samples.push_back(static_cast<int16_t>(std::lround(v * 32767)));
    };
    render(4800);                                    // 0.1 s of music
    music->PlayOneShot(ConstantClip(0.3f, 480), 1);  // a 10 ms click over it
    render(4800);
    music->Pause();
    render(2400);  // 50 ms of silence
    music->UnPause();
    render(4800);
    const std::string path = dir / "sequence.wav";
    ASSERT_TRUE(WriteWav16(path, pcm));

    auto clip = AudioClip::FromFile(path);
    ASSERT_TRUE(clip);
    ASSERT_EQ(clip->samples(), 16800);
    ASSERT_EQ(clip->channels(), 2);
    auto sine = [](int musicFrame) { return 0.4 * std::sin(2 * std::numbers::pi * 440 * musicFrame / kOutputRate); };
    const int ramp = AudioMixer::kRampFrames;
    const double q = 3.0 / 32767;  // the clips and the file are both 16-bit: a few steps of rounding
    for (int f = 0; f < 16800; ++f) {
        double expected;
        if (f < 4800)
            expected = sine(f);
        else if (f < 5280)
            expected = sine(f) + 0.3;
        else if (f < 9600)
            expected = sine(f);
        else if (f < 9600 + ramp)
            expected = sine(f) * (1 - (f - 9600 + 1.0) / ramp);  // the pause fades out
        else if (f < 12000)
            expected = 0;
        else  // the music goes on from where it was held, fading in
            expected = sine(f - 12000 + 9600 + ramp) * std::min(1.0, (f - 12000 + 1.0) / ramp);
        ASSERT_NEAR(clip->Sample(f, 0), expected, q) << "frame " << f;
        ASSERT_NEAR(clip->Sample(f, 1), expected, q) << "frame " << f;
    }
}

}  // namespace
