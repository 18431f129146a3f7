/*
 * Makes a short MP3 of a sine tone, converts it to WAV and reads the result back twice, through
 * libsndfile for the header and through AudioClip for the samples. A second test feeds in
 * unreadable input and an unwritable target, then confirms that the WAV already on disk kept its
 * text. Files live in a TempDir local to the test, and the paths are built from it.
 */
#include "platform/audio/audio_codecs.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <fstream>
#include <numbers>

#include "platform/audio/audio_clip.h"
#include "test_support.h"

namespace {

// libsndfile encodes MP3 through LAME, which gives the tests a real MP3 without a fixture file.
bool WriteMp3(const std::string& path, int channels, int rate, int frames) {
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = rate;
    info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    SNDFILE* sf = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!sf) return false;
    // Samples are interleaved, so frame i of channel c sits at i * channels + c; in stereo, frame
    // 3 right is index 7.
    std::vector<float> data(static_cast<size_t>(frames * channels));
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            data[static_cast<size_t>(i * channels + c)] =
                0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * 440 * i / rate));
    sf_writef_float(sf, data.data(), frames);
    sf_close(sf);
    return true;
}

TEST(AudioCodecs, Mp3ToWavKeepsRateAndChannels) {
    TempDir dir;
    struct Case {
        int channels, rate;
    } cases[] = {{1, 22050}, {2, 44100}, {2, 48000}};
    for (auto [channels, rate] : cases) {
        const std::string mp3 = dir / "voice.mp3", wav = dir / "voice.wav";
        if (!WriteMp3(mp3, channels, rate, rate / 2)) GTEST_SKIP() << "libsndfile here cannot write MP3";
        // The temporary stream closes at the end of this statement, so the old text is on disk
        // before the conversion starts.
        std::ofstream(wav) << "an older file, replaced";
        std::string error;
        ASSERT_TRUE(ConvertMp3ToWav(mp3, wav, &error)) << error;
        SF_INFO info{};
        SNDFILE* sf = sf_open(wav.c_str(), SFM_READ, &info);
        ASSERT_NE(sf, nullptr);
        // sf_open has already filled info, so the handle can go before the checks.
        sf_close(sf);
        EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
        EXPECT_EQ(info.channels, channels);
        EXPECT_EQ(info.samplerate, rate);
        // The encoder pads a little at both ends.
        EXPECT_NEAR(static_cast<double>(info.frames), rate / 2, rate / 20.0) << rate;
        auto clip = AudioClip::FromFile(wav);
        ASSERT_TRUE(clip);
        float peak = 0;
        // std::abs works on the sample promoted to int, so -32768 does not overflow and gives
        // exactly 1.0.
        for (int16_t v : clip->data()) peak = std::max(peak, std::abs(v) / 32768.0f);
        EXPECT_NEAR(peak, 0.5, 0.05);
    }
}

TEST(AudioCodecs, BadInputReportsAndKeepsTheOldWav) {
    TempDir dir;
    const std::string wav = dir / "out.wav";
    std::ofstream(wav) << "old";
    std::ofstream(dir / "bad.mp3") << "this is not an mp3 stream";
    for (std::string input : {dir / "bad.mp3", dir / "missing.mp3"}) {
        std::string error;
        EXPECT_FALSE(ConvertMp3ToWav(input, wav, &error)) << input;
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    EXPECT_FALSE(WriteWav16(dir / "no/such/folder/x.wav", PcmAudio{48000, 1, {1, 2}}, &error));
    // Three samples cannot fill whole stereo frames, so the write must fail before it touches the
    // file.
    EXPECT_FALSE(WriteWav16(wav, PcmAudio{48000, 2, {1, 2, 3}}, &error));  // odd sample count
    std::ifstream in(wav);
    std::string kept((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(kept, "old");
}

}  // namespace
