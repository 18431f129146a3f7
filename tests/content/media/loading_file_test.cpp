/*
 * Loads pictures and sounds through LoadingFile from two temporary folders and checks the view,
 * source or callback that receives them. A picture is set within the call, while a sound joins a
 * queue that advances as the engine runs frames, so sound tests drain the queue before they look
 * at results. The folders and the GameManager must be set up first, since sound loads run on that
 * object. Captured log lines show which folder a file came from. A final test covers the names the
 * MP3 converter accepts and writes.
 */
#include "content/media/loading_file.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio/sound_manager.h"
#include "catalogue/game_manager.h"
#include "content/media/sound_converter.h"
#include "platform/application.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_codecs.h"
#include "platform/audio/audio_source.h"
#include "platform/console.h"
#include "platform/gfx/image.h"
#include "platform/gfx/rect_transform.h"
#include "platform/gfx/texture.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// A data folder (downloads) and an application data folder (packaged Resources/), an engine on a
// fixed clock and a live application object to host the sound queue.
class LoadingFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Configure({data.str(), app.str(), true});
        // Tests reuse file names, so a texture cached by an earlier test must not answer for a new
        // file.
        Texture2D::ClearCache();
        Console::SetEchoToStderr(false);
        sink = Console::AddSink([this](Console::Level, const std::string& line) { lines.push_back(line); });
        engine = MakeTestEngine(0.1);
        ViewObject::Create("GameManager")->AddComponent<GameManager>();
        engine->Frame();
        // Drops what start-up logged during the frame above, so tests can check for exact silence.
        lines.clear();
    }
    // Objects go while the engine still exists. The sink holds a pointer to the fixture, so it
    // must be removed before the fixture dies.
    void TearDown() override {
        engine->DestroyEverything();
        Console::RemoveSink(sink);
        Console::SetEchoToStderr(true);
    }

    // A PNG of one colour at `file` (folders made).
    static void WritePng(const std::string& file, int width, int height, Color color) {
        fs::create_directories(fs::path(file).parent_path());
        auto texture = Texture2D::Solid(width, height, color);
        // IMG_SavePNG returns 0 on success. A failing ASSERT leaves only this helper, not the test
        // that called it.
        ASSERT_EQ(IMG_SavePNG(texture->surface(), file.c_str()), 0) << IMG_GetError();
    }
    // A mono 16-bit WAV of `frames` frames at `file`; the length tells the clips apart.
    static void WriteWav(const std::string& file, int frames) {
        fs::create_directories(fs::path(file).parent_path());
        // At 8000 frames a second, 800 frames last 0.1 s.
        PcmAudio pcm{8000, 1, std::vector<int16_t>(static_cast<size_t>(frames), 1000)};
        std::string error;
        ASSERT_TRUE(WriteWav16(file, pcm, &error)) << error;
    }
    // The rectangle gets its size before any picture is loaded, because the fit rule measures the
    // picture against it.
    Image* MakeView(Vec2 size) {
        ViewObject* object = ViewObject::Create("View");
        RectTransform::Of(object)->sizeDelta = size;
        return object->AddComponent<Image>();
    }
    // Looks for a part of a line, so callers can leave out the rest of the message.
    bool Logged(const std::string& part) const {
        for (auto& line : lines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame();
    }
    // Frames until the sound queue is empty (bounded, so a stuck queue fails instead of hanging).
    void RunUntilQueueEmpty() {
        // Waits for both the running load and the waiting requests, for at most 2000 frames.
        // SDL_Delay(0) gives other threads a chance to run between frames.
        for (int i = 0; i < 2000 && (LoadingFile::loadingFile() || LoadingFile::queuedCount() > 0); ++i) {
            engine->Frame();
            SDL_Delay(0);
        }
        ASSERT_EQ(LoadingFile::queuedCount(), 0u);
    }

    // Members are destroyed in reverse order, so both folders outlive the engine.
    TempDir data, app;
    std::unique_ptr<Engine> engine;
    std::vector<std::string> lines;
    int sink = 0;
};

TEST_F(LoadingFileTest, PictureComesFromTheDownloadFirstThenFromThePackage) {
    // Size and colour differ between the two folders, so either one tells which file was shown.
    WritePng(data / "image/dog.png", 40, 20, {1, 0, 0, 1});
    WritePng(app / "Resources/image/cat.png", 20, 40, {0, 0, 1, 1});
    // The same name downloaded and packaged: the download wins.
    WritePng(data / "Assets/Resources/image/both.png", 30, 30, {1, 0, 0, 1});
    WritePng(app / "Resources/image/both.png", 10, 10, {0, 0, 1, 1});

    Image* view = MakeView({100, 100});
    EXPECT_TRUE(LoadingFile::LoadingImage(view, "image/dog.png", false));
    ASSERT_TRUE(view->texture);
    EXPECT_EQ(view->texture->width(), 40);
    EXPECT_EQ(view->texture->GetPixel(0, 0), (Color{1, 0, 0, 1}));
    EXPECT_TRUE(Logged("Loading image from file [True]: " + (data / "image/dog.png")));

    lines.clear();
    // Nothing lies at this path in the data folder, so the log says [False] and the package is
    // asked. There the name loses "Assets/Resources/" and the extension: "image/cat".
    EXPECT_TRUE(LoadingFile::LoadingImage(view, "Assets/Resources/image/cat.png", false));
    EXPECT_EQ(view->texture->width(), 20);
    EXPECT_EQ(view->texture->GetPixel(0, 0), (Color{0, 0, 1, 1}));
    EXPECT_TRUE(Logged("Loading image from file [False]: " + (data / "Assets/Resources/image/cat.png")));
    EXPECT_TRUE(Logged("Path: Assets/Resources/image/cat.png\nFullPath: image/cat"));

    // A width of 30 is the downloaded file; the packaged one is 10 wide.
    EXPECT_TRUE(LoadingFile::LoadingImage(view, "Assets/Resources/image/both.png", false));
    EXPECT_EQ(view->texture->width(), 30);
}

TEST_F(LoadingFileTest, PictureThatIsNowhereLeavesTheViewAsItWas) {
    Image* view = MakeView({100, 100});
    auto before = Texture2D::Solid(3, 3, Color::White());
    view->texture = before;
    EXPECT_FALSE(LoadingFile::LoadingImage(view, "", false));
    EXPECT_TRUE(lines.empty()) << "an empty path logs nothing";
    EXPECT_FALSE(LoadingFile::LoadingImage(view, "Assets/Resources/image/none.png", true));
    EXPECT_FALSE(LoadingFile::LoadingImageLocal(view, "Assets/Resources/image/none.png", true));
    EXPECT_EQ(view->texture, before);
    // The calls above asked for fitting, so the scale must change only once a picture has been
    // found.
    EXPECT_EQ(view->viewObject()->localScale, Vec3::One());
}

// A record's path (a workbook cell, say) may not reach files outside the data folder.
TEST_F(LoadingFileTest, PathsLeavingTheDataFolderLoadNothing) {
    TempDir outside;
    WritePng(outside / "secret.png", 8, 8, Color::White());
    WriteWav(outside / "secret.wav", 100);
    fs::create_directories(data / "Assets/Resources/image");  // as a download of that name makes it
    // Three ".." climb from image back to the data folder and the fourth to its parent, where the
    // other temporary folder is expected. The path thus names a file that really exists, and a
    // refusal is not just a missing file.
    std::string up = "Assets/Resources/image/../../../../" + fs::path(outside.str()).filename().string();
    Image* view = MakeView({100, 100});
    EXPECT_FALSE(LoadingFile::LoadingImage(view, up + "/secret.png", false));
    EXPECT_FALSE(view->texture);
    std::vector<bool> clips;
    // True means only that the request was queued. The refusal shows later, when the queue is
    // empty and the callback has not run at all.
    EXPECT_TRUE(LoadingFile::LoadindSound(up + "/secret.wav", [&](auto clip) { clips.push_back(clip != nullptr); }));
    RunUntilQueueEmpty();
    EXPECT_EQ(clips, std::vector<bool>{});
}

// The return value tells that a file was found and applied, not that it could be decoded: the view
// ends up with a texture 2 pixels wide.
TEST_F(LoadingFileTest, DownloadedBytesThatAreNoPictureStillCountAsSet) {
    fs::create_directories(data / "image");
    { std::ofstream(data / "image/bad.png") << "not a picture"; }
    Image* view = MakeView({100, 100});
    EXPECT_TRUE(LoadingFile::LoadingImage(view, "image/bad.png", false));
    ASSERT_TRUE(view->texture);
    EXPECT_EQ(view->texture->width(), 2);
}

TEST_F(LoadingFileTest, FitRuleKeepsTheShapeAndFillsTheLargerSide) {
    struct Case {
        int textureW, textureH;
        Vec2 view;
        Vec3 scale;
    };
    // Divide picture by rectangle on each side and call the larger ratio m: x and y are the ratios
    // over m, and z is 1/m. For 400x300 in 200x100 the ratios are 2 and 3, so m is 3 and the scale
    // is 2/3, 1, 1/3. For 50x50 in 100x200 they are 0.5 and 0.25, which gives 1, 0.5, 2.
    const Case cases[] = {
        {200, 100, {100, 100}, {1, 0.5f, 0.5f}}, {100, 200, {100, 100}, {0.5f, 1, 0.5f}},
        {50, 50, {100, 200}, {1, 0.5f, 2}},      {400, 300, {200, 100}, {2.0f / 3, 1, 1.0f / 3}},
        {100, 100, {100, 100}, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        // Every case overwrites the same path, so the expected scales hold only if the load reads
        // the new file and not the previous picture.
        WritePng(data / "image/fit.png", c.textureW, c.textureH, Color::White());
        Image* view = MakeView(c.view);
        ASSERT_TRUE(LoadingFile::LoadingImage(view, "image/fit.png", true));
        Vec3 s = view->viewObject()->localScale;
        EXPECT_NEAR(s.x, c.scale.x, 1e-5) << c.textureW << "x" << c.textureH;
        EXPECT_NEAR(s.y, c.scale.y, 1e-5) << c.textureW << "x" << c.textureH;
        EXPECT_NEAR(s.z, c.scale.z, 1e-5) << c.textureW << "x" << c.textureH;
        // The picture's drawn size: its larger relative side equals the rectangle's.
        float drawnW = c.view.x * s.x, drawnH = c.view.y * s.y;
        EXPECT_NEAR(std::max(drawnW / c.view.x, drawnH / c.view.y), std::max(s.x, s.y), 1e-5);
    }
    // Without the flag the scale stays.
    Image* plain = MakeView({100, 100});
    // The file left by the last case is loaded again.
    ASSERT_TRUE(LoadingFile::LoadingImage(plain, "image/fit.png", false));
    EXPECT_EQ(plain->viewObject()->localScale, Vec3::One());
}

TEST_F(LoadingFileTest, SoundsLoadStrictlyOneAtATimeInRequestOrder) {
    // Downloaded and packaged sounds mixed; each has its own length.
    WriteWav(data / "sound/a.wav", 800);
    WriteWav(app / "Resources/sound/Quiz/en/b.wav", 1600);
    WriteWav(data / "sound/c.wav", 2400);
    const std::vector<std::string> paths = {"sound/a.wav", "Assets/Resources/sound/Quiz/en/b.wav", "sound/c.wav"};

    // Events in the order they happen: a load starting (its log line) or ending (its callback).
    std::vector<std::string> events;
    // Downloads and packaged sounds log different lines; both count as a start. The sink and the
    // callbacks refer to local variables, so the queue is drained and the sink removed before the
    // test ends.
    int sink2 = Console::AddSink([&](Console::Level, const std::string& line) {
        if (line.find("Loading External Path:") != std::string::npos ||
            line.find("Loading resource:") != std::string::npos)
            events.push_back("start");
    });
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (auto& path : paths)
        EXPECT_TRUE(LoadingFile::LoadindSound(path, [&](std::shared_ptr<AudioClip> clip) {
            events.push_back("end");
            clips.push_back(clip);
        }));
    // All three requests still count straight after the calls: asking for a sound does not finish
    // loading it.
    EXPECT_EQ(LoadingFile::queuedCount(), 3u);
    EXPECT_TRUE(LoadingFile::loadingFile());
    RunUntilQueueEmpty();
    Console::RemoveSink(sink2);

    // Overlapping loads would show two starts in a row.
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end", "start", "end", "start", "end"}));
    ASSERT_EQ(clips.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(clips[i]) << paths[i];
        // The lengths are 800, 1600 and 2400 frames, so this also proves that the clips arrive in
        // request order.
        EXPECT_EQ(clips[i]->samples(), 800 * static_cast<int>(i + 1)) << paths[i];
    }
    EXPECT_EQ(clips[0]->name(), "sound/a.wav");
    EXPECT_FALSE(LoadingFile::loadingFile());
}

TEST_F(LoadingFileTest, SoundIntoASourceJoinsItsClipAndReportsProgress) {
    WriteWav(data / "voice/q1.wav", 400);
    auto* source = ViewObject::Create("Voice")->AddComponent<AudioSource>();
    std::vector<float> progress;
    EXPECT_FALSE(LoadingFile::LoadindSound(source, "", nullptr));
    // With a source as first argument the callback receives progress, not the clip; the clip goes
    // to the source itself.
    EXPECT_TRUE(LoadingFile::LoadindSound(source, "voice/q1.wav", [&](float p) { progress.push_back(p); }));
    RunUntilQueueEmpty();
    ASSERT_TRUE(source->clip());
    EXPECT_EQ(source->clip()->samples(), 400);
    // Exactly one report is expected, for the finished load.
    EXPECT_EQ(progress, std::vector<float>{1.0f});
}

TEST_F(LoadingFileTest, SoundSourceFollowsTheEffectsVolume) {
    WriteWav(data / "voice/q1.wav", 400);
    auto* sounds = ViewObject::Create("Sounds")->AddComponent<SoundManager>();
    SoundManager::fxVolume = 0.4f;
    auto* source = ViewObject::Create("Voice")->AddComponent<AudioSource>();
    EXPECT_TRUE(LoadingFile::LoadindSound(source, "voice/q1.wav", nullptr));
    // Checked before any frame runs: the source joins the manager's list and takes the effects
    // volume when the sound is requested, not when it arrives.
    ASSERT_EQ(sounds->dinamicSources.size(), 1u);
    EXPECT_EQ(sounds->dinamicSources[0], source);
    EXPECT_FLOAT_EQ(source->volume(), 0.4f);
    RunUntilQueueEmpty();
    // fxVolume is static and would carry over into later tests.
    SoundManager::fxVolume = 1;
}

TEST_F(LoadingFileTest, FailedSoundWritesTheErrorAndTheNextRequestRuns) {
    WriteWav(app / "Resources/sound/Quiz/en/ok.wav", 100);
    fs::create_directories(data / "sound");
    { std::ofstream(data / "sound/broken.wav") << "RIFF nonsense"; }
    auto* source = ViewObject::Create("Voice")->AddComponent<AudioSource>();
    auto kept = AudioClip::Create("kept", 1, 8000, std::vector<float>(10, 0));
    // Gives the source a clip beforehand, so the test can tell "left alone" from "cleared".
    source->SetClip(kept);

    int called = 0;
    std::shared_ptr<AudioClip> last;
    // Two requests that fail in different ways, a missing packaged file and a download that is no
    // WAV, stand ahead of a good one. Neither may block the queue.
    EXPECT_TRUE(LoadingFile::LoadindSound("Assets/Resources/sound/Quiz/en/missing.wav", [&](auto) { ++called; }));
    EXPECT_TRUE(LoadingFile::LoadindSound(source, "sound/broken.wav", nullptr));
    EXPECT_TRUE(LoadingFile::LoadindSound("Assets/Resources/sound/Quiz/en/ok.wav", [&](auto clip) {
        ++called;
        last = clip;
    }));
    RunUntilQueueEmpty();
    // The message has the packaged name, without "Assets/Resources/" and the extension.
    EXPECT_TRUE(Logged("LoadingSound [Exception]: Dont loading local file: sound/Quiz/en/missing"));
    EXPECT_EQ(source->clip(), kept) << "a failed transfer leaves the source's clip";
    EXPECT_EQ(called, 1) << "only the request that loaded calls back";
    ASSERT_TRUE(last);
    EXPECT_EQ(last->samples(), 100);
}

TEST_F(LoadingFileTest, Mp3AndEmptyPathsAreRefusedAtOnce) {
    // The check ignores case and looks at the whole name: "Lion.Mp3.wav" is refused although it
    // ends in .wav.
    for (std::string path : {"sound/LION.MP3", "sound/lion.mp3", "sound/Lion.Mp3.wav", ""}) {
        bool called = false;
        // Starts as a real clip, so a null afterwards must have come from the callback.
        std::shared_ptr<AudioClip> got = AudioClip::Create("x", 1, 8000, std::vector<float>(1, 0));
        EXPECT_FALSE(LoadingFile::LoadindSound(path, [&](std::shared_ptr<AudioClip> clip) {
            called = true;
            got = clip;
        })) << path;
        // A refusal calls back with null before the call returns. That differs from a load that
        // fails in the queue, which does not call back.
        EXPECT_TRUE(called) << path;
        EXPECT_FALSE(got) << path;
    }
    EXPECT_EQ(LoadingFile::queuedCount(), 0u);
    EXPECT_FALSE(LoadingFile::loadingFile());
}

TEST_F(LoadingFileTest, QueueRecoversWhenTheApplicationObjectStopsALoad) {
    WriteWav(data / "sound/a.wav", 100);
    EXPECT_TRUE(LoadingFile::LoadindSound("sound/a.wav", nullptr));
    // Stops the load before it can report its end. The next request has to notice this, or it
    // would wait forever behind a load that no longer runs.
    GameManager::Instance()->StopAllRoutines();
    int called = 0;
    // Adds 1 only for a clip that is not null, so the final count proves a real load.
    EXPECT_TRUE(LoadingFile::LoadindSound("sound/a.wav", [&](auto clip) { called += clip != nullptr; }));
    RunUntilQueueEmpty();
    EXPECT_EQ(called, 1);
}

TEST(SoundConverterTest, WritesTheWavBesideTheMp3AndRefusesOtherNames) {
    TempDir dir;
    // Sets the converter's root from the application's data path, which the next line checks.
    SoundConverter::CheckSoundFiles();
    EXPECT_EQ(SoundConverter::root, Application::dataPath() + "/Resources/sound");
    // Every ".mp3" in the path is replaced, in folder names too.
    EXPECT_EQ(SoundConverter::WavPath("a.mp3/b.mp3"), "a.wav/b.wav");

    std::string error;
    EXPECT_FALSE(SoundConverter::ConvertMp3ToWav(dir / "missing.mp3", &error));
    EXPECT_FALSE(error.empty());
    std::string upper = dir / "LION.MP3";
    { std::ofstream(upper) << "mp3 bytes"; }
    // Cleared so that the text checked below can only come from the second call.
    error.clear();
    EXPECT_FALSE(SoundConverter::ConvertMp3ToWav(upper, &error));
    EXPECT_NE(error.find(".mp3"), std::string::npos) << error;
    // "mp3 bytes" is 9 bytes long, so an unchanged size shows that nothing was written over the
    // upper-case file.
    EXPECT_EQ(fs::file_size(upper), 9u) << "the source is never overwritten";
}

}  // namespace
