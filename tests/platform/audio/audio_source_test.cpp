/*
 * Checks how a source's calls show up in the mixed samples. Sources start, pause or stop voices in
 * the main mixer, and PullLeft() then renders the next frames, so an expected value is the sum of
 * the voices at their known positions. Level changes glide over kRamp frames, and many checks
 * either compute a point on that glide or pull past it first. The last test renders straight from
 * the mixer on a second thread instead of through the device.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "audio_fixture.h"
#include "platform/console.h"

namespace {

// The value RampClip stores at this frame; it has to follow the same formula as the fixture.
float Ramp(int frame) { return static_cast<float>(frame + 1) / 4096.0f; }

constexpr int kRamp = AudioMixer::kRampFrames;

// Exact zero is meant: a fade that merely gets close would fail.
bool Silent(const std::vector<float>& v) {
    return std::all_of(v.begin(), v.end(), [](float x) { return x == 0; });
}

using AudioSourceTest = AudioTest;

TEST_F(AudioSourceTest, PlayOneShotLayersOverWhatPlays) {
    auto* s = MakeSource(RampClip(1000));
    s->Play();
    auto a = PullLeft(10);
    s->PlayOneShot(ConstantClip(0.25f, 100));
    auto b = PullLeft(10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_FLOAT_EQ(a[i], Ramp(i));
        EXPECT_FLOAT_EQ(b[i], Ramp(10 + i) + 0.25f) << i;
    }
    // Its own clip layered over itself: two voices of the same clip sum.
    s->PlayOneShot();
    // The own voice has played 20 frames, the constant 10, and the new one-shot starts at frame 0.
    // All three are still sounding, hence the count of 3 below.
    auto c = PullLeft(1);
    EXPECT_FLOAT_EQ(c[0], Ramp(20) + 0.25f + Ramp(0));
    EXPECT_EQ(AudioMixer::Main().ActiveVoiceCount(), 3);
}

TEST_F(AudioSourceTest, PlayRestartsAndKeepsOneOwnVoice) {
    auto* s = MakeSource(RampClip(1000));
    s->Play();
    PullLeft(300);
    EXPECT_NEAR(s->time(), 300.0f / kOutputRate, 1e-6);
    s->Play();
    EXPECT_FLOAT_EQ(s->time(), 0);
    EXPECT_EQ(AudioMixer::Main().ActiveVoiceCount(), 1);
    // The new voice starts at once; the old one fades out under it instead of clicking.
    auto out = PullLeft(kRamp + 1);
    // The restarted voice is at full level from its first frame, while the old one goes on from
    // frame 300, already one step down its fade. At index kRamp the old voice is gone. The fading
    // voice was not counted as active above.
    EXPECT_FLOAT_EQ(out[0], Ramp(0) + Ramp(300) * (1 - 1.0f / kRamp));
    EXPECT_FLOAT_EQ(out[kRamp], Ramp(kRamp));
}

TEST_F(AudioSourceTest, LoopWrapsAndOneShotsNeverLoop) {
    auto* s = MakeSource(RampClip(100));
    s->SetLoop(true);
    s->Play();
    s->PlayOneShot(ConstantClip(0.5f, 50));
    auto out = PullLeft(250);
    // The one-shot's last frame is 49. The 100-frame loop wraps at 100 and 200, so output 249 is
    // frame 49 of the third pass.
    EXPECT_FLOAT_EQ(out[49], Ramp(49) + 0.5f);
    EXPECT_FLOAT_EQ(out[50], Ramp(50));
    EXPECT_FLOAT_EQ(out[99], Ramp(99));
    EXPECT_FLOAT_EQ(out[100], Ramp(0));
    EXPECT_FLOAT_EQ(out[249], Ramp(49));
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, EndsAtTheClipsEnd) {
    auto* s = MakeSource(RampClip(100));
    s->Play();
    auto out = PullLeft(150);
    EXPECT_FLOAT_EQ(out[99], Ramp(99));
    EXPECT_TRUE(std::all_of(out.begin() + 100, out.end(), [](float v) { return v == 0; }));
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PauseAndUnPauseGoOnFromThePosition) {
    auto* s = MakeSource(RampClip(1000));
    s->Play();
    s->PlayOneShot(ConstantClip(0.5f, 1000));
    PullLeft(100);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    auto fade = PullLeft(kRamp);  // out without a click, then held
    // The pause takes the layered sound along: one gain scales both voices.
    EXPECT_FLOAT_EQ(fade[0], (Ramp(100) + 0.5f) * (1 - 1.0f / kRamp));
    EXPECT_FLOAT_EQ(fade[kRamp - 1], 0);
    EXPECT_TRUE(Silent(PullLeft(50)));
    // The voices keep advancing while they fade, so the held position is 100 + kRamp, not the 100
    // at which Pause() was called.
    const int held = 100 + kRamp;
    EXPECT_NEAR(s->time(), static_cast<float>(held) / kOutputRate, 1e-6);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    auto back = PullLeft(kRamp + 1);
    // The way back mirrors the fade: the first frame has gain 1 / kRamp, and full level is reached
    // by index kRamp.
    EXPECT_FLOAT_EQ(back[0], (Ramp(held) + 0.5f) / kRamp);
    EXPECT_FLOAT_EQ(back[kRamp], Ramp(held + kRamp) + 0.5f);
}

TEST_F(AudioSourceTest, StopEndsTheLayeredSoundsToo) {
    auto* s = MakeSource(RampClip(1000));
    s->Play();
    s->PlayOneShot(ConstantClip(0.5f, 1000));
    s->PlayOneShot(ConstantClip(0.25f, 1000));
    PullLeft(10);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    // Stopped voices leave the count at once, although their fade is still to be rendered.
    EXPECT_EQ(AudioMixer::Main().ActiveVoiceCount(), 0);
    auto fade = PullLeft(kRamp);
    EXPECT_LT(fade[0], Ramp(10) + 0.75f);
    EXPECT_TRUE(std::is_sorted(fade.rbegin(), fade.rend()));  // falling
    EXPECT_FLOAT_EQ(fade[kRamp - 1], 0);
    EXPECT_TRUE(Silent(PullLeft(100)));
    // A paused source has nothing to fade: stopping it stays silent.
    s->Play();
    PullLeft(10);
    s->Pause();
    s->Stop();
    EXPECT_TRUE(Silent(PullLeft(10)));
}

TEST_F(AudioSourceTest, VolumeScalesAndMuteSilencesWhileTimeRunsOn) {
    auto* s = MakeSource(ConstantClip(0.75f, 1000));
    s->SetVolume(0.5f);
    s->Play();
    // A null clip means the source's own clip. The one-shot's scale multiplies the source volume:
    // 0.75 * 0.5 * 0.5 = 0.1875, on top of the own voice's 0.75 * 0.5 = 0.375.
    s->PlayOneShot(nullptr, 0.5f);
    EXPECT_FLOAT_EQ(PullLeft(1)[0], 0.375f + 0.1875f);
    s->SetMute(true);
    auto glide = PullLeft(kRamp);  // levels glide, they do not jump
    EXPECT_GT(glide[0], 0.5f);
    EXPECT_TRUE(Silent(PullLeft(71)));
    EXPECT_TRUE(s->isPlaying());
    // The frames pulled so far are 1 + kRamp + 71, which makes 200 with a ramp of 128. Changing
    // kRampFrames means changing the 71 or the 200.
    EXPECT_NEAR(s->time(), 200.0f / kOutputRate, 1e-6);
    s->SetMute(false);
    s->SetVolume(3);  // clamped to 1
    EXPECT_FLOAT_EQ(s->volume(), 1);
    // Both voices follow the new volume, and the one-shot keeps its own 0.5. The sum of 1.125
    // comes through above 1, so the pulled mix is not clamped.
    EXPECT_FLOAT_EQ(PullLeft(kRamp + 1)[kRamp], 0.75f + 0.375f);
}

TEST_F(AudioSourceTest, GroupLevelsInDecibels) {
    auto& mixer = AudioMixer::Main();
    auto* clock = mixer.AddGroup("Clock");
    auto* inner = mixer.AddGroup("Inner", clock);
    mixer.ExposeParameter("ClockVolume", clock);
    auto* s = MakeSource(ConstantClip(1, 1000));
    // The source plays into the inner group, so a level set on its parent has to reach it through
    // the tree.
    s->SetOutputAudioMixerGroup(inner);
    s->Play();
    EXPECT_TRUE(mixer.SetFloat("ClockVolume", -30));
    float db = 0;
    EXPECT_TRUE(mixer.GetFloat("ClockVolume", db));
    EXPECT_FLOAT_EQ(db, -30);
    // Pulls past the glide and returns the first frame after it. The three calls use 3 * (kRamp +
    // 1) frames, which must fit in the 1000-frame clip.
    auto settled = [] { return PullLeft(kRamp + 1)[kRamp]; };
    // Decibels become a factor of 10^(dB / 20): -30 gives 0.0316, and the -6 below gives 0.501.
    EXPECT_NEAR(settled(), 0.0316, 1e-4);
    inner->SetVolume(-6);  // levels multiply down the tree
    EXPECT_NEAR(settled(), 0.0316 * 0.501, 1e-4);
    mixer.master()->SetVolume(-80);
    // By the formula -80 dB would still leave a factor of 0.0001; the mixer is expected to treat
    // it as full silence.
    EXPECT_FLOAT_EQ(settled(), 0);
    EXPECT_FALSE(mixer.SetFloat("NoSuchLevel", 0));
    EXPECT_FALSE(mixer.GetFloat("NoSuchLevel", db));
    EXPECT_EQ(mixer.FindGroup("Inner"), inner);
    // A reset ends the groups; the source plays on through the master.
    mixer.Reset();
    EXPECT_EQ(s->outputAudioMixerGroup(), nullptr);
    s->SetVolume(0.5f);
    s->Play();
    EXPECT_NEAR(PullLeft(1)[0], 0.5f, 1e-4);  // full scale is one step short at 16 bits
}

TEST_F(AudioSourceTest, ClipLengthAndResampledPlayback) {
    EXPECT_FLOAT_EQ(RampClip(24000)->length(), 0.5f);
    EXPECT_FLOAT_EQ(RampClip(22050, 44100)->length(), 0.5f);
    // A 24 kHz clip plays every frame twice as long, the frames between interpolated.
    auto* s = MakeSource(RampClip(100, 24000));
    s->Play();
    // The clip advances half a frame per output frame, so its 100 frames cover outputs 0 to 199
    // and output 200 is the first silent one.
    auto out = PullLeft(202);
    EXPECT_FLOAT_EQ(out[0], Ramp(0));
    EXPECT_FLOAT_EQ(out[1], (Ramp(0) + Ramp(1)) / 2);
    EXPECT_FLOAT_EQ(out[20], Ramp(10));
    EXPECT_FLOAT_EQ(out[200], 0);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, MonoFillsBothSidesAndStereoKeepsThemApart) {
    auto* mono = MakeSource(ConstantClip(0.25f, 100));
    mono->Play();
    auto m = AudioDevice::Pull(1);
    EXPECT_FLOAT_EQ(m[0], 0.25f);
    EXPECT_FLOAT_EQ(m[1], 0.25f);
    mono->Stop();
    // Drains the stopped mono voice's fade, which would otherwise add to the exact stereo samples
    // compared below.
    PullLeft(kRamp);
    auto* stereo = MakeSource(AudioClip::Create("lr", 2, kOutputRate, {0.125f, -0.25f, 0.375f, -0.5f}));
    stereo->Play();
    auto st = AudioDevice::Pull(2);
    EXPECT_EQ(st, (std::vector<float>{0.125f, -0.25f, 0.375f, -0.5f}));
}

TEST_F(AudioSourceTest, HidingTheObjectStopsAndDestroyingFreesTheVoices) {
    auto* s = MakeSource(RampClip(1000));
    s->Play();
    s->PlayOneShot();
    s->viewObject()->SetActive(false);
    // Hiding stops the sound for good: showing the object again does not resume it while
    // playOnAwake is off.
    EXPECT_FALSE(s->isPlaying());
    s->viewObject()->SetActive(true);
    EXPECT_FALSE(s->isPlaying());
    s->playOnAwake = true;  // plays again whenever it is shown
    s->viewObject()->SetActive(false);
    s->viewObject()->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    s->viewObject()->Destroy();
    // Destruction is checked after a frame has run, not straight after Destroy().
    engine->Frame();
    EXPECT_EQ(AudioMixer::Main().ActiveVoiceCount(), 0);
}

TEST_F(AudioSourceTest, BeyondTheVoiceLimitSoundsAreDroppedWithOneLine) {
    int lines = 0;
    // Counts console lines of any level. The sink refers to the local counter, so it has to be
    // removed before the test returns.
    int sink = Console::AddSink([&](Console::Level, const std::string&) { ++lines; });
    Console::SetEchoToStderr(false);
    auto* s = MakeSource(ConstantClip(0.001f, 1000));
    // Five more than the limit: all five are dropped, yet one line is expected in total, not five.
    for (int i = 0; i < AudioMixer::kMaxVoices + 5; ++i) s->PlayOneShot();
    Console::RemoveSink(sink);
    Console::SetEchoToStderr(true);
    EXPECT_EQ(AudioMixer::Main().ActiveVoiceCount(), AudioMixer::kMaxVoices);
    EXPECT_EQ(lines, 1);
    // No frame was pulled before this, so all the voices reach the end of their 1000 frames
    // together.
    PullLeft(1000);  // they end; the voices are free again
    s->Play();
    EXPECT_EQ(AudioMixer::Main().ActiveVoiceCount(), 1);
}

TEST_F(AudioSourceTest, ClipChangeStopsTheOwnVoiceOnly) {
    auto* s = MakeSource(RampClip(1000));
    s->Play();
    s->PlayOneShot(ConstantClip(0.5f, 100));
    s->SetClip(ConstantClip(0.25f, 100));
    // The clip was swapped before a frame was pulled, so the own voice leaves no tail and the
    // one-shot is heard alone. The new clip stays silent until Play().
    EXPECT_FLOAT_EQ(PullLeft(1)[0], 0.5f);
    s->Play();
    EXPECT_FLOAT_EQ(PullLeft(1)[0], 0.5f + 0.25f);
}

TEST_F(AudioSourceTest, SpectrumOfASinePeaksInItsBand) {
    // One second at 1000 Hz holds whole cycles, so the loop joins without a jump that would spread
    // energy into other bands.
    auto* s = MakeSource(SineClip(1000, kOutputRate));
    s->SetLoop(true);
    s->Play();
    PullLeft(20000);
    for (int bands : {64, 256, 1024}) {
        std::vector<float> spectrum(static_cast<size_t>(bands));
        s->GetSpectrumData(spectrum, 0, FFTWindow::BlackmanHarris);
        auto peak = std::max_element(spectrum.begin(), spectrum.end()) - spectrum.begin();
        // The bands share the 24000 Hz below half the output rate. With 64 bands each is 375 Hz
        // wide, and 1000 / 375 = 2.67 rounds to band 3; 256 bands give 11 and 1024 give 43.
        const double bandWidth = 24000.0 / bands;
        EXPECT_EQ(peak, std::lround(1000 / bandWidth)) << bands << " bands";
        // Far from the tone the window keeps the leakage low.
        EXPECT_LT(spectrum[static_cast<size_t>(bands - 1)], 1e-3 * spectrum[static_cast<size_t>(peak)]);
    }
    // 100 is not a power of two like the sizes above. Starting from 1.0 shows that a refused
    // request zeroes the buffer instead of leaving it as it was.
    std::vector<float> wrong(100, 1.0f);
    s->GetSpectrumData(wrong, 0, FFTWindow::BlackmanHarris);
    EXPECT_TRUE(std::all_of(wrong.begin(), wrong.end(), [](float v) { return v == 0; }));
}

// The audio thread mixes while the frame loop starts, stops, swaps and destroys; the sanitizers
// catch a clip freed under a running mix.
TEST_F(AudioSourceTest, MixingOnAnotherThreadWhileTheFrameLoopChangesVoices) {
    std::atomic<bool> stop{false};
    std::thread audio([&] {
        // Room for 256 interleaved stereo frames.
        std::vector<float> out(2 * 256);
        while (!stop.load()) AudioMixer::Main().Render(out.data(), 256);
    });
    for (int round = 0; round < 200; ++round) {
        auto* s = MakeSource(RampClip(500));
        s->Play();
        s->PlayOneShot(ConstantClip(0.1f, 300));
        s->SetClip(RampClip(200));
        s->Play();
        // In one round of three the object is destroyed with its voices paused, in the others
        // while they play.
        if (round % 3 == 0) s->Pause();
        (void)s->isPlaying();
        s->viewObject()->Destroy();
        engine->Frame();
    }
    // The thread has to be joined before the test returns: destroying a joinable std::thread ends
    // the process, and TearDown() resets the mixer it renders from.
    stop = true;
    audio.join();
    EXPECT_EQ(AudioMixer::Main().ActiveVoiceCount(), 0);
}

}  // namespace
