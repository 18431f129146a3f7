/*
 * Checks how sound ids and verbs reach audio sources, and how volumes, mutes and the table behave
 * over a manager's life. CallSound looks an id up in the manager's table and acts on the source
 * found; the tests then read that source's state or the mixed level pulled from a null device.
 * Volumes and mutes are static, read from Prefs when a manager is made and written back when it is
 * destroyed, so Prefs has to be open at both moments.
 */
#include "audio/sound_manager.h"

#include <gtest/gtest.h>

#include "audio/sound_controller.h"
#include "platform/application.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_mixer.h"
#include "platform/console.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/view_object.h"
#include "test_support.h"

namespace {

using B = SoundControllerBehaviour;

std::shared_ptr<AudioClip> Constant(float value, int frames = 48000) {
    return AudioClip::Create("c", 1, kOutputRate, std::vector<float>(static_cast<size_t>(frames), value));
}

// A scene with one button, one effect and one music source, each playing a constant level so
// that a pulled sample tells who plays and how loud.
class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::Open(dir / "prefs.db");
        AudioDevice::OpenNull();
        AudioMixer::Main().Reset();
        // Powers of two: with one voice of each, every combination has its own sum and is exact in
        // float, such as 0.125 + 0.5 = 0.625 for click and music.
        button = MakeSource("click", 0.125f);
        effect = MakeSource("whoosh", 0.25f);
        music = MakeSource("music", 0.5f);
    }
    void TearDown() override {
        engine->DestroyEverything();
        Prefs::Close();
        AudioDevice::Close();
    }
    AudioSource* MakeSource(const char* name, float level) {
        auto* s = ViewObject::Create(name)->AddComponent<AudioSource>();
        s->SetClip(Constant(level));
        return s;
    }
    SoundManager* MakeManager(std::vector<SoundReference> table = {}) {
        // An empty table stands for this default one. The voice row names effect source 1 while
        // the manager is given only source 0, so it resolves once AddDinamicSource has registered
        // a source. The bad row names music source 5 of one and resolves to nothing.
        if (table.empty())
            table = {{"click", 0, "4.0", SoundType::BUTTONS},
                     {"score", 0, "21", SoundType::EFFECTS},
                     {"home", 0, "0", SoundType::MUSIC},
                     {"loaded voice", 1, "voice", SoundType::EFFECTS},
                     {"broken row", 5, "bad", SoundType::MUSIC}};
        return ViewObject::Create("SoundManager")
            ->AddComponent<SoundManager>(SoundManager::Settings{{button}, {effect}, {music}, std::move(table)});
    }
    // The mix once level changes have settled.
    static float Level() { return AudioDevice::Pull(AudioMixer::kRampFrames + 1)[2 * AudioMixer::kRampFrames]; }

    TempDir dir;
    std::unique_ptr<Engine> engine = MakeTestEngine();
    AudioSource *button = nullptr, *effect = nullptr, *music = nullptr;
};

TEST_F(SoundManagerTest, FirstRunDefaultsAreStoredWhenTheManagerGoes) {
    auto* m = MakeManager();
    EXPECT_EQ(SoundManager::Instance(), m);
    EXPECT_FLOAT_EQ(SoundManager::masterVolume, 1);
    EXPECT_FLOAT_EQ(SoundManager::musicVolume, 1);
    EXPECT_FLOAT_EQ(SoundManager::fxVolume, 1);
    EXPECT_FALSE(SoundManager::musicMuted);
    EXPECT_FALSE(SoundManager::effectsMuted);
    m->ChangeMasterVolume(0.5f);
    // Destroy() only marks the object and the next frame completes the removal. The settings are
    // stored on the way, without an explicit save.
    m->viewObject()->Destroy();
    engine->Frame();
    EXPECT_EQ(SoundManager::Instance(), nullptr);
    Prefs::Close();  // what a new run reads
    Prefs::Open(dir / "prefs.db");
    for (const char* key : {"masterSound", "musicSound", "fxSound", "musicMuted", "effectsMuted"})
        EXPECT_TRUE(Prefs::HasKey(key)) << key;
    EXPECT_FLOAT_EQ(Prefs::GetFloat("masterSound"), 0.5f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("fxSound"), 1);
    // The default of 7 tells a stored 0 from a missing key.
    EXPECT_EQ(Prefs::GetInt("musicMuted", 7), 0);
}

TEST_F(SoundManagerTest, StoredSettingsAreApplied) {
    // Of the stored values tried, just 1 mutes: 2 leaves the music on.
    struct Case {
        int musicMuted, effectsMuted;
        bool musicExpected, effectsExpected;
    } cases[] = {{1, 0, true, false}, {2, 1, false, true}, {0, 0, false, false}};
    for (auto c : cases) {
        // Set before the manager is made, because it reads the stored settings at that moment.
        Prefs::SetInt("musicMuted", c.musicMuted);
        Prefs::SetInt("effectsMuted", c.effectsMuted);
        Prefs::SetFloat("fxSound", 0.5f);
        Prefs::SetFloat("masterSound", 0.5f);
        auto* m = MakeManager();
        EXPECT_EQ(SoundManager::musicMuted, c.musicExpected) << c.musicMuted;
        EXPECT_EQ(music->mute(), c.musicExpected);
        EXPECT_EQ(effect->mute(), c.effectsExpected);
        EXPECT_FALSE(button->mute());
        // fxSound 0.5 times masterSound 0.5. Buttons follow the effects volume but not the effects
        // mute; music has its own volume, still 1, so the master alone brings it to 0.5.
        EXPECT_FLOAT_EQ(effect->volume(), 0.25f);
        EXPECT_FLOAT_EQ(button->volume(), 0.25f);
        EXPECT_FLOAT_EQ(music->volume(), 0.5f);
        m->viewObject()->Destroy();
        engine->Frame();
    }
}

TEST_F(SoundManagerTest, PlayOnceLayersAndPlayRestarts) {
    MakeManager();
    SoundController::CallSound(B::PlayOneShot, "21");
    SoundController::CallSound(B::PlayOneShot, "21");
    // Level() takes the first sample of the last stereo frame pulled, after the volume ramp. Two
    // one-shots of 0.25 on one source add up to 0.5.
    EXPECT_FLOAT_EQ(Level(), 0.5f);
    SoundController::CallSound(B::Stop, "21");
    EXPECT_FALSE(effect->isPlaying());

    SoundController::CallSound(B::Play, "0");
    // Moves the voice on by 480 frames, so that time 0 below proves the restart.
    AudioDevice::Pull(480);
    SoundController::CallSound(B::Play, "0");
    EXPECT_FLOAT_EQ(music->time(), 0);
    EXPECT_FALSE(music->loop());
    EXPECT_FLOAT_EQ(Level(), 0.5f);  // one voice, started again
    // The verb may also be given as its number; 2 starts a looping play.
    SoundController::CallSound(2, "0");
    EXPECT_TRUE(music->loop());
    SoundController::CallSound(B::Pause, "0");
    EXPECT_FALSE(music->isPlaying());
    SoundController::CallSound(B::Resume, "0");
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(SoundManagerTest, UnknownIdsAndVerbsDoNothing) {
    MakeManager();
    for (const char* id : {"", "99", "bad"}) SoundController::CallSound(B::Play, id);
    SoundController::CallSound(6, "0");
    SoundController::CallSound(-1, "0");
    EXPECT_EQ(AudioMixer::Main().ActiveVoiceCount(), 0);
    EXPECT_EQ(SoundController::GetSound("21"), effect);
    EXPECT_EQ(SoundController::GetSound("nope"), nullptr);
    EXPECT_EQ(SoundController::GetSound("bad"), nullptr);  // row past the end of its sources
}

// Table faults are the scene author's: the first row of an id wins, a row past its sources plays
// nothing, and a development build says so.
TEST_F(SoundManagerTest, TableFaultsAreReportedNotFatal) {
    // The last setting switches the development reports on. It outlives this test, so it is set
    // back below.
    Application::Configure({dir / "data", {}, true});
    std::vector<std::string> lines;
    int sink = Console::AddSink([&](Console::Level, const std::string& line) { lines.push_back(line); });
    Console::SetEchoToStderr(false);
    MakeManager({{"first", 0, "x", SoundType::EFFECTS},
                 {"second", 0, "x", SoundType::MUSIC},
                 {"past the end", 3, "y", SoundType::BUTTONS}});
    EXPECT_EQ(SoundController::GetSound("x"), effect);
    SoundController::CallSound(B::Play, "y");
    EXPECT_EQ(AudioMixer::Main().ActiveVoiceCount(), 0);
    // The sink holds a reference to lines, so it must be removed before lines goes out of scope.
    Console::RemoveSink(sink);
    Console::SetEchoToStderr(true);
    Application::Configure({dir / "data", {}, false});
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(lines[0].find("\"x\" is in the table twice"), std::string::npos) << lines[0];
    EXPECT_NE(lines.back().find("\"y\" names source 3 of 1"), std::string::npos) << lines.back();
}

TEST_F(SoundManagerTest, MuteRules) {
    auto* m = MakeManager();
    m->MuteSound(true);  // effects: buttons and music play on
    SoundController::CallSound(B::Play, "4.0");
    SoundController::CallSound(B::Play, "21");
    SoundController::CallSound(B::Play, "0");
    // The effect is playing but muted, so it adds nothing to click 0.125 and music 0.5.
    EXPECT_FLOAT_EQ(Level(), 0.125f + 0.5f);
    m->UnmuteSound(true);
    // The first argument picks effects or music, the second is the new state. The effect that was
    // started while muted is heard again, so the level becomes 0.125 + 0.25.
    m->SetMuteSoundState(false, true);  // music
    EXPECT_TRUE(SoundManager::musicMuted);
    EXPECT_FLOAT_EQ(Level(), 0.125f + 0.25f);

    // A registered source takes the effects mute when it comes and is left alone afterwards.
    m->MuteSound(true);
    auto* voice = MakeSource("voice", 0.05f);
    m->AddDinamicSource(voice);
    m->AddDinamicSource(voice);
    EXPECT_EQ(m->dinamicSources.size(), 1u);
    EXPECT_TRUE(voice->mute());
    m->UnmuteSound(true);
    EXPECT_TRUE(voice->mute());
    // The voice row's index 1 now counts past the one fixed effect to the first registered source.
    EXPECT_EQ(SoundController::GetSound("voice"), voice);
}

TEST_F(SoundManagerTest, VolumesFollowTheirTypes) {
    auto* m = MakeManager();
    auto* voice = MakeSource("voice", 0.05f);
    m->ChangeMasterVolume(0.5f);
    m->AddDinamicSource(voice);
    EXPECT_FLOAT_EQ(voice->volume(), 1);  // fxVolume alone
    m->ChangeAudioSourceVolume(SoundType::EFFECTS, 0.4f);
    EXPECT_FLOAT_EQ(SoundManager::fxVolume, 0.4f);
    // 0.4 times master 0.5; the registered voice is now scaled by the master too.
    EXPECT_FLOAT_EQ(effect->volume(), 0.2f);
    EXPECT_FLOAT_EQ(voice->volume(), 0.2f);
    EXPECT_FLOAT_EQ(button->volume(), 0.5f);  // until it is played
    SoundController::CallSound(B::Play, "4.0");
    EXPECT_FLOAT_EQ(button->volume(), 0.2f);
    // Volumes are held to 0..1: 7 becomes 1 here and -3 becomes 0 below.
    m->ChangeMasterVolume(7);
    EXPECT_FLOAT_EQ(SoundManager::masterVolume, 1);
    EXPECT_FLOAT_EQ(music->volume(), 1);
    m->ChangeAudioSourceVolume(SoundType::MUSIC, -3);
    EXPECT_FLOAT_EQ(music->volume(), 0);
}

TEST_F(SoundManagerTest, WarningLowersTheMusicWithoutTouchingTheStoredVolume) {
    SoundManager::SetWarning(true);  // no manager: only remembered
    EXPECT_FLOAT_EQ(SoundManager::warningFactor, 1);
    auto* m = MakeManager();
    m->ChangeAudioSourceVolume(SoundType::MUSIC, 0.8f);
    SoundManager::SetWarning(true);
    EXPECT_FLOAT_EQ(SoundManager::musicVolume, 0.8f);
    // A warning multiplies the music by 0.75, so 0.8 is played at 0.6 while musicVolume keeps the
    // user's value.
    EXPECT_FLOAT_EQ(music->volume(), 0.6f);
    SoundController::CallSound(B::PlayLoop, "0");  // a verb sets the volume again: still lowered
    EXPECT_FLOAT_EQ(music->volume(), 0.6f);
    m->ChangeAudioSourceVolume(SoundType::MUSIC, 0.4f);  // changed while the popup is up
    EXPECT_FLOAT_EQ(music->volume(), 0.3f);
    SoundManager::SetWarning(false);
    EXPECT_FLOAT_EQ(SoundManager::musicVolume, 0.4f);
    EXPECT_FLOAT_EQ(music->volume(), 0.4f);

    // Destroyed while a warning is up: the stored music volume is the user's, not 75 % of it.
    SoundManager::SetWarning(true);
    m->viewObject()->Destroy();
    engine->Frame();
    EXPECT_FLOAT_EQ(Prefs::GetFloat("musicSound", -1), 0.4f);
    // The factor is static, so it has to return to 1 or the next manager would start with lowered
    // music.
    EXPECT_FLOAT_EQ(SoundManager::warningFactor, 1);
}

TEST_F(SoundManagerTest, TheIdTableFollowsAReplacingManager) {
    auto* first = MakeManager();
    auto* other = MakeSource("other music", 0.375f);
    // Made while the first manager is still alive: it takes over at once and the first is marked
    // for destruction, which the next frame finishes. That late removal must not clear the new
    // manager's table.
    auto* second =
        ViewObject::Create("SoundManager")
            ->AddComponent<SoundManager>(SoundManager::Settings{{}, {}, {other}, {{"home", 0, "0", SoundType::MUSIC}}});
    EXPECT_EQ(SoundManager::Instance(), second);
    EXPECT_TRUE(first->viewObject()->destroying());
    engine->Frame();
    EXPECT_TRUE(SoundController::hasSet);
    EXPECT_EQ(SoundController::GetSound("0"), other);
    EXPECT_EQ(SoundController::GetSound("21"), nullptr);
    SoundController::CallSound(B::PlayLoop, "0");
    EXPECT_FLOAT_EQ(Level(), 0.375f);
    second->viewObject()->Destroy();
    engine->Frame();
    EXPECT_FALSE(SoundController::SetController());
    SoundController::CallSound(B::Play, "0");  // no live manager: nothing, and no crash
}

TEST_F(SoundManagerTest, ByNameOperations) {
    auto* m = MakeManager();
    m->PlaySoundFromSourceByName("whoosh", SoundType::EFFECTS, true);
    EXPECT_TRUE(effect->loop());
    EXPECT_TRUE(effect->isPlaying());
    m->PauseSoundFromSourceByName("whoosh", SoundType::EFFECTS);
    EXPECT_FALSE(effect->isPlaying());
    m->UnPauseSoundFromSourceByName("whoosh", SoundType::EFFECTS);
    EXPECT_TRUE(effect->isPlaying());
    m->StopSoundFromSourceByName("whoosh", SoundType::EFFECTS);
    m->StopSoundFromSourceByName("music", SoundType::EFFECTS);  // wrong type: untouched
    EXPECT_FALSE(effect->isPlaying());

    // Two names and two silent outcomes: something plays half of the time.
    auto* voice = MakeSource("voice", 0.05f);
    m->AddDinamicSource(voice);
    // A fixed seed makes the draws, and so the count, repeatable.
    Random::InitState(7);
    int played = 0;
    for (int i = 0; i < 2000; ++i) {
        // Two of the four equally likely draws sound, so 2000 rounds give about 1000. Both sources
        // are stopped after each round, or a sound still playing would be counted again.
        m->PlayRandomSoundFromSourceByName({"whoosh", "voice"}, SoundType::EFFECTS, 2, false);
        played += effect->isPlaying() + voice->isPlaying();
        effect->Stop();
        voice->Stop();
    }
    EXPECT_NEAR(played, 1000, 100);
    // The loop flag set by the first call of this test has been cleared by a later play without
    // loop.
    EXPECT_FALSE(effect->loop());
}

}  // namespace
