/*
 * Checks the components that turn a control's events into sounds or volume changes. The fixture
 * gives each control sound its own AudioSource under a SoundManager; a test works a control, then
 * Played() names the sounds that started and stops them, so the next check begins in silence.
 * Prefs and the audio device are opened before the manager exists. The slider and scrollbar link
 * is tested without the fixture.
 */
#include "audio/sound_links.h"

#include <gtest/gtest.h>

#include "audio/sound_controller.h"
#include "audio/volume_controller.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/gfx/event_system.h"
#include "platform/gfx/widgets.h"
#include "platform/prefs.h"
#include "test_support.h"

namespace {

// The sound manager with one button source per control sound; each source counts its plays.
class SoundLinksTest : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::Open(dir / "prefs.db");
        AudioDevice::OpenNull();
        AudioMixer::Main().Reset();
        std::vector<SoundReference> table;
        std::vector<Ref<AudioSource>> sources;
        for (const char* id : {"4.0", "4.1", "7.0", "7.1"}) {
            auto* s = ViewObject::Create(id)->AddComponent<AudioSource>();
            s->SetClip(AudioClip::Create(id, 1, kOutputRate, std::vector<float>(4800, 0.1f)));
            // The index is read before the source is appended, so each row points at its own
            // source: 4.0 at 0, 7.1 at 3.
            table.push_back({id, static_cast<int>(sources.size()), id, SoundType::BUTTONS});
            sources.emplace_back(s);
            bySource[id] = s;
        }
        manager = ViewObject::Create("SoundManager")
                      ->AddComponent<SoundManager>(SoundManager::Settings{sources, {}, {}, table});
    }
    void TearDown() override {
        // The manager stores its settings in Prefs as it is destroyed, so the scene has to go
        // while Prefs is still open.
        engine->DestroyEverything();
        Prefs::Close();
        AudioDevice::Close();
    }
    // Ids of the sources playing now; then all are stopped.
    std::string Played() {
        std::string out;
        // The map is ordered by id, so the result lists ids in sorted order, not in the order they
        // were played.
        for (auto& [id, s] : bySource)
            if (s->isPlaying()) {
                out += (out.empty() ? "" : " ") + id;
                s->Stop();
            }
        return out;
    }
    TempDir dir;
    std::unique_ptr<Engine> engine = MakeTestEngine();
    EventSystem events;
    SoundManager* manager = nullptr;
    std::map<std::string, AudioSource*> bySource;
};

TEST_F(SoundLinksTest, ButtonClickAndCancel) {
    ViewObject* o = Widgets::Create("Ok", nullptr, {200, 100});
    o->AddComponent<Image>();
    auto* button = o->AddComponent<Button>();
    o->AddComponent<SoundButtonLink>();
    engine->Frame();
    events.Click({0, 0});
    EXPECT_EQ(Played(), "4.0");
    // The button is 200 wide around 0, so x = 500 is outside it: a press released there is a
    // cancel, with its own sound.
    events.PointerMove({0, 0});
    events.PointerDown();
    events.PointerMove({500, 0});  // slid off
    events.PointerUp();
    EXPECT_EQ(Played(), "4.1");
    button->interactable = false;
    events.Click({0, 0});
    events.PointerDown();
    events.PointerMove({500, 0});
    EXPECT_EQ(Played(), "");
}

TEST_F(SoundLinksTest, ToggleAndInputFieldSounds) {
    ViewObject* t = Widgets::Create("Toggle", nullptr, {100, 100});
    auto* toggle = t->AddComponent<Toggle>();
    t->AddComponent<SoundToggleLink>();
    toggle->SetIsOn(true);
    EXPECT_EQ(Played(), "4.0");
    toggle->SetIsOn(false);
    EXPECT_EQ(Played(), "4.1");
    toggle->interactable = false;
    toggle->SetIsOn(true);
    EXPECT_EQ(Played(), "");

    ViewObject* f = Widgets::Create("Name", nullptr, {300, 80});
    auto* field = f->AddComponent<InputField>();
    f->AddComponent<SoundInputFieldLink>();
    struct Case {
        const char* text;
        const char* sound;
    };
    // Each text is compared with the one before: longer gives 7.1, shorter gives 7.0, an equal
    // length with other letters counts as typing and gives 7.1, and the same text is silent.
    for (const Case& c : {Case{"a", "7.1"}, Case{"ab", "7.1"}, Case{"a", "7.0"}, Case{"b", "7.1"}, Case{"b", ""}}) {
        field->SetText(c.text);
        EXPECT_EQ(Played(), c.sound) << c.text;
    }
    EXPECT_EQ(SoundInputFieldLink::GetIncrementInputField("ab", "ab"), 0);
    EXPECT_EQ(SoundInputFieldLink::GetIncrementInputField("ab", "cd"), 1);
}

TEST_F(SoundLinksTest, IdListsAreSplitAtEveryCommaUntrimmed) {
    EXPECT_EQ(SoundLink::GetIds("4.0,4.1, 7.0"), (std::vector<std::string>{"4.0", "4.1", " 7.0"}));
    auto* link = ViewObject::Create("Link")->AddComponent<SoundLink>();
    // The third id keeps its leading space, matches no row and stays silent.
    link->PlaySound("4.0,7.1, 7.0");
    EXPECT_EQ(Played(), "4.0 7.1");
}

TEST_F(SoundLinksTest, VolumeSliderOpensAtTheStoredVolumeAndStoresOnRelease) {
    manager->ChangeAudioSourceVolume(SoundType::MUSIC, 0.25f);
    ViewObject* o = Widgets::Create("Music", nullptr, {600, 60});
    o->AddComponent<Image>();
    auto* slider = o->AddComponent<Slider>();
    auto* volume = o->AddComponent<VolumeController>();
    volume->controller = VolumeChangeType::Music;
    volume->slider = slider;
    slider->onValueChanged.AddListener([volume](float v) { volume->ChangeValue(v); });
    // The controller gets its slider only after it was added, so the slider takes up the volume
    // set above in this frame.
    engine->Frame();
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    EXPECT_FALSE(Prefs::HasKey("musicSound") && Prefs::GetFloat("musicSound") == 0.25f);

    // The slider spans -300 to 300, so x = 150 is (150 + 300) / 600 = 0.75. The volume follows
    // while the pointer is down; the release is what writes it to disk.
    events.PointerMove({150, 0});  // three quarters along
    events.PointerDown();
    EXPECT_NEAR(SoundManager::musicVolume, 0.75f, 0.01f);
    events.PointerUp();
    Prefs::Close();  // as if the process were killed now: what was flushed is all there is
    Prefs::Open(dir / "prefs.db");
    EXPECT_NEAR(Prefs::GetFloat("musicSound", -1), 0.75f, 0.01f);
    EXPECT_FLOAT_EQ(VolumeController::GetValue(static_cast<VolumeChangeType>(7)), -1);
}

TEST(SliderLink, MirrorsInTheOppositeDirection) {
    auto engine = MakeTestEngine();
    ViewObject* o = Widgets::Create("Both", nullptr, {100, 100});
    auto* link = o->AddComponent<SliderLink>();
    link->slider = Widgets::Create("S", o, {100, 10})->AddComponent<Slider>();
    link->scroll = Widgets::Create("B", o, {10, 100})->AddComponent<Scrollbar>();
    // Each setter stores 1 minus its argument: the scrollbar gets 0.75 and the slider 0.1, within
    // the float rounding of 1 - 0.9.
    link->SetScrollValue(0.25f);
    link->SetSliderValue(0.9f);
    EXPECT_FLOAT_EQ(link->scroll->value(), 0.75f);
    EXPECT_NEAR(link->slider->value(), 0.1f, 1e-6);
    engine->DestroyEverything();
}

}  // namespace
