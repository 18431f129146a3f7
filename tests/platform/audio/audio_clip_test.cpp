/*
 * These tests check that sounds become clips by each route: bytes, a file, a packaged resource, a
 * request that is waited for, and a transfer by URL. WriteSound() makes real sound files in a
 * temporary folder with libsndfile, and the tests load them back whole, cut short or in a wrong
 * format. Failures must give no clip and an error that names the sound or the reason. Requests are
 * polled through WaitFor() before their result is read.
 */
#include "platform/audio/audio_clip.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/application.h"
#include "platform/audio/audio_clip_transfer.h"
#include "platform/resources.h"
#include "test_support.h"

namespace {

// data holds the channels interleaved, and missing parent folders are created. A failed assertion
// leaves only this helper, so the calling test carries on.
void WriteSound(const std::string& path, int channels, int rate, const std::vector<float>& data,
                int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16) {
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = rate;
    info.format = format;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    SNDFILE* sf = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(sf, nullptr) << sf_strerror(nullptr);
    // The count is in frames, not floats: six floats in two channels are three frames.
    sf_writef_float(sf, data.data(), static_cast<sf_count_t>(data.size()) / channels);
    sf_close(sf);
}

// The file must exist, because the result is dereferenced unchecked.
std::vector<unsigned char> Bytes(const std::string& path) { return *Resources::ReadFile(path); }

// Gives up after 100000 rounds, so a request that never finishes fails the test instead of hanging
// it.
template <typename Request>
void WaitFor(const Request& r) {
    for (int i = 0; i < 100000 && !r->isDone(); ++i) std::this_thread::yield();
    ASSERT_TRUE(r->isDone());
}

class AudioClipTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string wav = dir / "stereo.wav";
    // Three stereo frames. The last value, 32767 / 32768, is the largest that 16-bit samples can
    // hold.
    void SetUp() override { WriteSound(wav, 2, 44100, {0.5f, -0.5f, 0.25f, -0.25f, 0, 1 - 1.0f / 32768}); }
};

TEST_F(AudioClipTest, DecodesWavFromBytesAndFiles) {
    std::string error;
    auto clip = AudioClip::FromBytes("s", Bytes(wav), &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->name(), "s");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 44100);
    EXPECT_EQ(clip->samples(), 3);
    EXPECT_FLOAT_EQ(clip->length(), 3.0f / 44100);
    // Arguments are frame, then channel: (0, 1) is the second float written and (1, 0) the third.
    EXPECT_FLOAT_EQ(clip->Sample(0, 1), -0.5f);
    EXPECT_FLOAT_EQ(clip->Sample(1, 0), 0.25f);
    // Only frames 0 to 2 exist; reading past the end gives silence.
    EXPECT_FLOAT_EQ(clip->Sample(9, 0), 0);
    auto fromFile = AudioClip::FromFile(wav, &error);
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(fromFile->name(), "stereo");
}

// Only RIFF/WAVE is decoded, whatever the file is called, and the header's size is held against a
// bound before any sample is decoded.
TEST_F(AudioClipTest, OnlyWavOfABoundedDecodedSizeIsLoaded) {
    const std::vector<float> samples = {0.5f, 0.25f};
    // All four files are named .wav but hold another format, so a loader going by the name would
    // let them through.
    WriteSound(dir / "flac.wav", 1, 48000, samples, SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
    WriteSound(dir / "ogg.wav", 1, 48000, samples, SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    WriteSound(dir / "aiff.wav", 1, 48000, samples, SF_FORMAT_AIFF | SF_FORMAT_PCM_16);
    WriteSound(dir / "rf64.wav", 1, 48000, samples, SF_FORMAT_RF64 | SF_FORMAT_PCM_16);
    // 8 channels at 96 kHz, 8 bits, for two minutes: a 92 MB file that decodes to 184 MB.
    const uint32_t frames = 96000 * 120, dataBytes = frames * 8;
    // 44 bytes of header, then 92,160,000 bytes of samples; 0x80 is the middle value, and so
    // silence, in unsigned 8-bit sound. At two bytes a sample after decoding, that makes 184 MB.
    std::vector<unsigned char> big(44 + dataBytes, 0x80);
    auto put = [&](size_t at, uint32_t v, int n) {
        // Writes the n lowest bytes of v, lowest first, as WAV expects: 96000 is 0x17700 and
        // becomes 00 77 01 00.
        for (int i = 0; i < n; ++i) big[at + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    std::memcpy(big.data(), "RIFF\0\0\0\0WAVEfmt ", 16);
    // The RIFF size leaves out its own first 8 bytes, hence 36 and not 44.
    put(4, 36 + dataBytes, 4);
    put(16, 16, 4), put(20, 1, 2), put(22, 8, 2), put(24, 96000, 4), put(28, 96000 * 8, 4), put(32, 8, 2);
    put(34, 8, 2);
    std::memcpy(big.data() + 36, "data", 4);
    put(40, dataBytes, 4);
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        const char* says;
    } cases[] = {
        {"flac", Bytes(dir / "flac.wav"), "not a WAV"}, {"ogg", Bytes(dir / "ogg.wav"), "not a WAV"},
        {"aiff", Bytes(dir / "aiff.wav"), "not a WAV"}, {"rf64", Bytes(dir / "rf64.wav"), "not a WAV"},
        {"184 MB decoded", std::move(big), "184 MB"},
    };
    for (auto& c : cases) {
        std::string error;
        EXPECT_FALSE(AudioClip::FromBytes("q1", c.bytes, &error)) << c.what;
        // The text tells the reasons apart: the big file must fail for its size, not for a header
        // built wrongly by hand.
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
    }
    // A packaged sound is found as .wav only.
    Application::Configure({dir / "data", dir.str(), false});
    // The sound is there under the right name but as .flac, so the lookup must report it as not
    // found rather than try to decode it.
    WriteSound(dir / "Resources/sound/q2.flac", 1, 48000, samples, SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
    std::string error;
    EXPECT_FALSE(AudioClip::FromResource("sound/q2", &error));
    EXPECT_NE(error.find("no packaged sound"), std::string::npos) << error;
}

TEST_F(AudioClipTest, BadOrTruncatedDataGivesAnErrorAndNoClip) {
    WriteSound(dir / "long.wav", 1, 48000, std::vector<float>(4800, 0.5f));
    auto whole = Bytes(dir / "long.wav");
    // The cut falls among the samples, so the header is whole but promises twice what follows.
    // headerOnly goes further and keeps no sample at all.
    std::vector<unsigned char> truncated(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2));
    std::vector<unsigned char> headerOnly(whole.begin(), whole.begin() + 44);
    WriteSound(dir / "long.flac", 1, 48000, std::vector<float>(48000, 0.5f), SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
    auto flac = Bytes(dir / "long.flac");
    std::vector<unsigned char> cutFlac(flac.begin(), flac.begin() + static_cast<long>(flac.size() / 2));
    std::string text = "not a sound at all, just text";
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"empty", {}},
        {"text", {text.begin(), text.end()}},
        {"truncated", truncated},
        {"truncated flac", cutFlac},
        {"header only", headerOnly},
        {"cut inside the header", {whole.begin(), whole.begin() + 20}},
    };
    for (auto& c : cases) {
        std::string error;
        EXPECT_FALSE(AudioClip::FromBytes("q1", c.bytes, &error)) << c.what;
        // The error has to carry the name passed in, so that a bad sound can be found among many.
        EXPECT_NE(error.find("q1"), std::string::npos) << c.what << ": " << error;
    }
    std::string error;
    EXPECT_FALSE(AudioClip::FromFile(dir / "missing.wav", &error));
    EXPECT_NE(error.find("missing.wav"), std::string::npos);
}

TEST_F(AudioClipTest, PackagedResourcesAtOnceAndWithoutBlocking) {
    Application::Configure({dir / "data", dir.str(), false});
    // The resource path leaves out the Resources folder and the .wav ending, and the clip is named
    // by the last part only.
    WriteSound(dir / "Resources/sound/Quiz/en/q1.wav", 1, 48000, {0.5f, 0.5f, 0.5f});
    auto clip = AudioClip::FromResource("sound/Quiz/en/q1");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "q1");
    EXPECT_EQ(clip->samples(), 3);

    auto request = AudioClipRequest::LoadResource("sound/Quiz/en/q1");
    WaitFor(request);
    ASSERT_TRUE(request->clip());
    EXPECT_EQ(request->clip()->samples(), 3);
    EXPECT_FLOAT_EQ(request->progress(), 1);

    // A missing sound still has to finish: the request ends as done, with an error and no clip, so
    // waiting code is not stuck.
    auto missing = AudioClipRequest::LoadResource("sound/Quiz/en/none");
    WaitFor(missing);
    EXPECT_FALSE(missing->clip());
    EXPECT_NE(missing->error().find("sound/Quiz/en/none"), std::string::npos);

    auto file = AudioClipRequest::LoadFile(wav);
    WaitFor(file);
    EXPECT_TRUE(file->clip());
}

TEST_F(AudioClipTest, FileTransferYieldsAClip) {
    // The second argument becomes the clip's name in full, folders and ending included.
    auto ok = AudioClipTransfer::Get("file://" + wav, "Quiz/en/q1.wav");
    WaitFor(ok);
    EXPECT_FALSE(ok->hasError());
    ASSERT_TRUE(ok->clip());
    EXPECT_EQ(ok->clip()->name(), "Quiz/en/q1.wav");
    EXPECT_FLOAT_EQ(ok->progress(), 1);

    // Starts with the right four letters but is no WAV. The temporary stream closes at the end of
    // this statement, so the text is on disk before the transfer reads it.
    std::ofstream(dir / "bad.wav") << "RIFF garbage";
    struct Case {
        std::string url, errorPart;
    } cases[] = {
        {"file://" + (dir / "none.wav"), "none.wav"},
        {"file://" + (dir / "bad.wav"), "bad.wav"},
        {"http://127.0.0.1/x.wav", "unsupported"},
    };
    for (auto& c : cases) {
        auto t = AudioClipTransfer::Get(c.url);
        WaitFor(t);
        EXPECT_TRUE(t->hasError()) << c.url;
        EXPECT_FALSE(t->clip()) << c.url;
        EXPECT_NE(t->error().find(c.errorPart), std::string::npos) << t->error();
        // Progress reaches 1 on failure too, so it says that the transfer is over, not that it
        // worked.
        EXPECT_FLOAT_EQ(t->progress(), 1);
    }
}

}  // namespace
