#include "platform/audio/audio_clip.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <filesystem>
#include <fstream>

#include "platform/application.h"
#include "platform/audio/audio_clip_transfer.h"
#include "platform/resources.h"
#include "test_support.h"

namespace {

// data is interleaved, so its size divided by channels gives the frames: six stereo values are
// three frames. ASSERT returns from this helper alone; the calling test runs on after a failure.
void WriteSound(const std::string& path, int channels, int rate, const std::vector<float>& data,
                int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16) {
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = rate;
    info.format = format;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    SNDFILE* sf = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(sf, nullptr) << sf_strerror(nullptr);
    sf_writef_float(sf, data.data(), static_cast<sf_count_t>(data.size()) / channels);
    sf_close(sf);
}

std::vector<unsigned char> Bytes(const std::string& path) { return *Resources::ReadFile(path); }

template <typename Request>
void WaitFor(const Request& r) {
    // The loop is bounded, so a request that never finishes fails the test instead of hanging it.
    for (int i = 0; i < 100000 && !r->isDone(); ++i) std::this_thread::yield();
    ASSERT_TRUE(r->isDone());
}

class AudioClipTest : public ::testing::Test {
protected:
    // dir is declared before wav because members are initialised in this order and wav needs the
    // path.
    TempDir dir;
    std::string wav = dir / "stereo.wav";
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
    EXPECT_FLOAT_EQ(clip->Sample(0, 1), -0.5f);
    EXPECT_FLOAT_EQ(clip->Sample(1, 0), 0.25f);
    // Frame 9 lies past the three frames of the clip, where it reads as silence.
    EXPECT_FLOAT_EQ(clip->Sample(9, 0), 0);
    auto fromFile = AudioClip::FromFile(wav, &error);
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(fromFile->name(), "stereo");
    // Other formats libsndfile reads come through the same door.
    WriteSound(dir / "mono.flac", 1, 48000, {0.5f, 0.25f}, SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
    auto flac = AudioClip::FromFile(dir / "mono.flac", &error);
    ASSERT_TRUE(flac) << error;
    EXPECT_FLOAT_EQ(flac->Sample(1, 0), 0.25f);
}

TEST_F(AudioClipTest, BadOrTruncatedDataGivesAnErrorAndNoClip) {
    WriteSound(dir / "long.wav", 1, 48000, std::vector<float>(4800, 0.5f));
    auto whole = Bytes(dir / "long.wav");
    // The header still promises 4800 samples, but half the file holds about half of them; such a
    // clip has to be refused, not shortened.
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
        EXPECT_NE(error.find("q1"), std::string::npos) << c.what << ": " << error;
    }
    std::string error;
    EXPECT_FALSE(AudioClip::FromFile(dir / "missing.wav", &error));
    EXPECT_NE(error.find("missing.wav"), std::string::npos);
}

TEST_F(AudioClipTest, PackagedResourcesAtOnceAndWithoutBlocking) {
    // dir is the root below which Resources is looked up; a resource is named without that folder
    // and without its extension.
    Application::Configure({dir / "data", dir.str(), false});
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

    // A missing resource still has to finish, with an error and no clip, or callers polling isDone
    // would wait for ever.
    auto missing = AudioClipRequest::LoadResource("sound/Quiz/en/none");
    WaitFor(missing);
    EXPECT_FALSE(missing->clip());
    EXPECT_NE(missing->error().find("sound/Quiz/en/none"), std::string::npos);

    auto file = AudioClipRequest::LoadFile(wav);
    WaitFor(file);
    EXPECT_TRUE(file->clip());
}

TEST_F(AudioClipTest, FileTransferYieldsAClip) {
    // The second argument becomes the clip's name whole, folder and extension included, unlike
    // FromFile, which kept just stereo from stereo.wav.
    auto ok = AudioClipTransfer::Get("file://" + wav, "Quiz/en/q1.wav");
    WaitFor(ok);
    EXPECT_FALSE(ok->hasError());
    ASSERT_TRUE(ok->clip());
    EXPECT_EQ(ok->clip()->name(), "Quiz/en/q1.wav");
    EXPECT_FLOAT_EQ(ok->progress(), 1);

    // The temporary stream closes at the end of this statement, so its bytes are written out
    // before the transfer reads the file.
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
        // Progress reaches 1 for a failed transfer as well, so a progress display completes either
        // way.
        EXPECT_FLOAT_EQ(t->progress(), 1);
    }
}

}  // namespace
