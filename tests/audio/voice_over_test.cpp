/*
 * Drives LanguageSoundButton, LanguageManager and GuiSoundContent through a real mixer with a null
 * audio device, with no sound card involved. The buttons in a test share one AudioSource; each
 * holds clips per language and is shown or hidden by whether the current language has a clip.
 * Playback and frames advance together in Run, which pulls the mix and then steps the engine. The
 * language index, the button list and the language event are static, so the fixture resets them
 * before each test.
 */
#include <gtest/gtest.h>

#include "audio/gui_sound_content.h"
#include "audio/language_manager.h"
#include "audio/language_sound_button.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/gfx/selectable.h"
#include "platform/view_object.h"
#include "test_support.h"

namespace {

// A loud low tone: its lowest spectrum band is well above the full-loudness level.
std::shared_ptr<AudioClip> Tone(const char* name) {
    std::vector<float> data(48000);
    // A square wave: 200 samples at -0.8, then 200 at 0.8, so one cycle takes 400 samples and the
    // clip holds 120 cycles.
    for (size_t i = 0; i < data.size(); ++i) data[i] = (i / 200) % 2 ? 0.8f : -0.8f;
    return AudioClip::Create(name, 1, kOutputRate, std::move(data));
}

class VoiceOverTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioDevice::OpenNull();
        AudioMixer::Main().Reset();
        // Index 0 is "en" here; the switching test relies on starting from it.
        LanguageManager::selectLanguage = 0;
        LanguageManager::dinamicButton.clear();
        LanguageManager::languageChanged.RemoveAllListeners();
        source = ViewObject::Create("voice")->AddComponent<AudioSource>();
    }
    // Objects go first, while the audio device is still open. The listeners are cleared as well
    // because a test's listener may capture its locals by reference, and those are gone by now.
    void TearDown() override {
        engine->DestroyEverything();
        LanguageManager::languageChanged.RemoveAllListeners();
        AudioDevice::Close();
    }
    // Button and GuiSoundContent are added before LanguageSoundButton, whose button and
    // guiSoundContent fields the tests use to reach them.
    LanguageSoundButton* MakeButton() {
        ViewObject* o = ViewObject::Create("VoiceButton");
        o->AddComponent<Button>();
        auto* content = o->AddComponent<GuiSoundContent>();
        content->audioSource = source;
        content->maxSize = {2, 2};
        return o->AddComponent<LanguageSoundButton>();
    }
    // Plays `clip` on the shared source and runs `frames` frames with the mix pulled.
    void Play(std::shared_ptr<AudioClip> clip, int frames) {
        source->SetClip(std::move(clip));
        source->Play();
        Run(frames);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            // 800 per step of 1/60 s comes to 48000 a second. The pull comes before the frame, so
            // the frame sees playback that has already moved on.
            AudioDevice::Pull(800);
            engine->Frame();
        }
    }
    // Created with the fixture object, so it exists before SetUp makes the first view object.
    std::unique_ptr<Engine> engine = MakeTestEngine(1.0 / 60);
    AudioSource* source = nullptr;
};

TEST_F(VoiceOverTest, SwitchingLanguageShowsTheButtonsThatHaveAClipInIt) {
    std::vector<std::string> told;
    LanguageManager::languageChanged.AddListener([&](std::string l) { told.push_back(l); });
    auto* both = MakeButton();
    auto* englishOnly = MakeButton();
    auto* unknown = MakeButton();  // no entry at all for "pt"
    for (auto* b : {both, englishOnly, unknown}) b->SetClick([] {}, source);
    EXPECT_FALSE(both->viewObject()->activeSelf());  // no clip yet
    both->AddLanguage({{"en", Tone("en")}, {"pt", Tone("pt")}});
    englishOnly->AddLanguage({{"en", Tone("en")}, {"pt", nullptr}});  // a failed file: entry without clip
    unknown->AddLanguage("en", Tone("en"));
    // Two languages are in play: the first switch goes from "en" to "pt", the second wraps round
    // to "en".
    LanguageManager::SwipLanguage();
    EXPECT_EQ(LanguageManager::current(), "pt");
    EXPECT_TRUE(both->viewObject()->activeSelf());
    EXPECT_FALSE(englishOnly->viewObject()->activeSelf());
    EXPECT_TRUE(unknown->viewObject()->activeSelf());  // not updated by the switch
    EXPECT_EQ(unknown->GetClip(), nullptr);
    LanguageManager::SwipLanguage();
    EXPECT_EQ(LanguageManager::current(), "en");
    EXPECT_TRUE(englishOnly->viewObject()->activeSelf());
    EXPECT_EQ(told, (std::vector<std::string>{"pt", "en"}));

    // Three buttons were made, so two must remain in the list after this one is destroyed.
    englishOnly->viewObject()->Destroy();
    engine->Frame();
    LanguageManager::SwipLanguage();  // the destroyed button is dropped, not called
    EXPECT_EQ(LanguageManager::dinamicButton.size(), 2u);
}

TEST_F(VoiceOverTest, PressRunsTheActionAndButtonsWithoutSourceStayHidden) {
    auto* b = MakeButton();
    int pressed = 0;
    b->SetClick([&] { ++pressed; }, nullptr);
    b->AddLanguage("en", Tone("en"));
    EXPECT_FALSE(b->viewObject()->activeSelf());
    // The event is invoked directly, so the action runs although the button is hidden.
    b->button->onClick.Invoke();
    b->SetClick([&] { pressed += 10; }, source);  // a new text: one listener still
    b->button->onClick.Invoke();
    // 1 from the first action plus 10 from the second. Had the first listener stayed, the second
    // press would give 12.
    EXPECT_EQ(pressed, 11);
}

TEST_F(VoiceOverTest, ClipsForAReplacedTextAreDropped) {
    auto* b = MakeButton();
    b->SetClick({}, source);
    // The receiver is bound to the text set at this moment; the next SetClick makes it stale, and
    // a clip that arrives through it is ignored.
    auto late = b->Receiver();
    b->SetClick({}, source);  // the next question's text
    late("en", Tone("old"));
    EXPECT_EQ(b->GetClip("en"), nullptr);
    EXPECT_FALSE(b->viewObject()->activeSelf());
    b->Receiver()("en", Tone("new"));
    EXPECT_EQ(b->GetClip()->name(), "new");
    b->viewObject()->Destroy();
    engine->Frame();
    late("en", Tone("after"));  // the button is gone: nothing happens
}

TEST_F(VoiceOverTest, PulsesOnlyWithItsOwnClipAndDecaysWhenAnotherPlays) {
    auto* mine = MakeButton();
    auto* other = MakeButton();
    mine->SetClick({}, source);
    other->SetClick({}, source);
    auto myClip = Tone("mine"), otherClip = Tone("other");
    mine->AddLanguage("en", myClip);
    other->AddLanguage("en", otherClip);
    GuiSoundContent* pulse = mine->guiSoundContent.Get();
    int started = 0, ended = 0;
    pulse->enableBehaviour.AddListener([&] { ++started; });
    pulse->disableBehaviour.AddListener([&] { ++ended; });

    Play(otherClip, 10);
    EXPECT_FALSE(pulse->behaviour);
    EXPECT_FLOAT_EQ(mine->viewObject()->localScale.x, 1);

    // 20 pulls of 800 use at most 16000 of the tone's 48000 samples, so the clip is still playing
    // when the checks run.
    Play(myClip, 20);
    EXPECT_TRUE(pulse->behaviour);
    EXPECT_GT(pulse->progress, 0.5f);
    // With maxSize 2, a scale of 1.5 is halfway from the resting scale of 1, matching the progress
    // of 0.5 above.
    EXPECT_GT(mine->viewObject()->localScale.x, 1.5f);

    // The shared source moves on to the other button's clip: this one shrinks back, step by step.
    Play(otherClip, 1);
    const float afterOne = pulse->progress;
    EXPECT_GT(afterOne, 0.1f);  // one decay step per frame, not all at once
    Run(60);
    EXPECT_FALSE(pulse->behaviour);
    EXPECT_FLOAT_EQ(pulse->progress, 0);
    EXPECT_FLOAT_EQ(mine->viewObject()->localScale.x, 1);
    // One start and one end over the whole run: neither the other clip nor the frames of decay may
    // fire the events again.
    EXPECT_EQ(started, 1);
    EXPECT_EQ(ended, 1);
}

}  // namespace
