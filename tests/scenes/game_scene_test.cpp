/*
 * Plays the built game scene through clicks, key presses and counted frames, and checks what a
 * player would meet: screens, popups, sounds, stored levels and prepared texts. A test calls Start
 * to create the driver and the scene parts, then usually ToHome to let the introduction run out.
 * After an action it waits with Reach, which polls the screen manager and lets the animations
 * finish before views are measured. Preferences live in a temporary folder made for the test, so
 * levels written before Start are the ones the scene opens with.
 */
#include "scenes/game_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <thread>

#include "audio/sound_manager.h"
#include "platform/application.h"
#include "platform/console.h"
#include "platform/gfx/display.h"
#include "platform/gfx/keyboard_navigation.h"
#include "platform/gfx/selectable.h"
#include "platform/gfx/ui_probe.h"
#include "platform/gfx/warm_up.h"
#include "platform/gfx/widgets.h"
#include "platform/prefs.h"
#include "scene_driver.h"
#include "scenes/sound_table.h"
#include "screens/gui_data.h"
#include "screens/gui_screen_home.h"
#include "screens/gui_screen_introduction.h"
#include "screens/gui_screen_manager.h"
#include "support/brightness_effect.h"
#include "test_support.h"

namespace {

constexpr const char* kHome = "GameScene/Screens/Home";
constexpr const char* kSettings = "GameScene/Screens/Settings";
constexpr const char* kCredits = "GameScene/Screens/Credits";

// The real game scene, with the shipped assets, on a fixed clock.
class GameSceneTest : public ::testing::Test {
protected:
    // The scene is not built here but in Start, so that a test can first store preferences or open
    // a display.
    void SetUp() override {
        Application::Configure({data.str(), {}, false});
        Prefs::Open(data / "settings.sqlite");
        Console::SetEchoToStderr(std::getenv("QUIZROOM_VERBOSE") != nullptr);
    }
    // The driver is destroyed while the preferences are still open. The console echo is
    // process-wide, so it is put back on for the tests that follow.
    void TearDown() override {
        drive.reset();
        Prefs::Close();
        Console::SetEchoToStderr(true);
    }
    // drive is null and parts is empty until this has run, so manager(), Settled, Reach and Escape
    // must not be called before it.
    void Start() {
        drive = std::make_unique<SceneDriver>();
        parts = BuildGameSceneParts();
    }
    GuiScreenManager& manager() { return *parts.manager; }
    // A popup lies over a screen, so both indexes are compared: the settings over home are (Home,
    // Settings), and -1 means no popup. canTransition keeps a change still under way from counting
    // as arrived.
    bool Settled(int screen, int popup) {
        return manager().canTransition && manager().currentScreen == screen && manager().currentPopup == popup;
    }
    // With QUIZROOM_SCREENSHOTS set: the frame as PNG at 1920 x 1080 and 1280 x 720 in that folder.
    void Screenshot(const std::string& name) {
        const char* dir = std::getenv("QUIZROOM_SCREENSHOTS");
        if (!dir) return;
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(RenderSceneToPng(std::string(dir) + "/" + name + "_1920.png", 1920, 1080));
        EXPECT_TRUE(RenderSceneToPng(std::string(dir) + "/" + name + "_1280.png", 1280, 720));
    }
    // The two are not opposites: a view halfway through a fade, at 0.5 say, is neither visible nor
    // gone, so a test that checks too early fails either way.
    static bool Visible(ViewObject* screen) { return UiProbe::GroupAlpha(screen) > 0.99f; }
    static bool Gone(ViewObject* screen) { return UiProbe::GroupAlpha(screen) <= 0; }
    // Until the change is over and its show and hide animations have played.
    ::testing::AssertionResult Reach(int screen, int popup) {
        if (!drive->RunUntil([&] { return Settled(screen, popup); }))
            return ::testing::AssertionFailure() << "never reached screen " << screen << ", popup " << popup;
        drive->Seconds(0.5);
        return ::testing::AssertionSuccess();
    }
    void Escape() { KeyboardNavigation::KeyDownByName(drive->events(), "Escape"); }
    void ToHome() {
        ASSERT_TRUE(drive->RunUntil([&] { return Settled(ScreenIndex::Home, -1); }, 10));
        drive->Seconds(0.5);
    }

    TempDir data;
    std::unique_ptr<SceneDriver> drive;
    GameSceneParts parts;
};

TEST_F(GameSceneTest, StartsOnTheIntroductionThenGoesHome) {
    Start();
    drive->Seconds(2);
    Screenshot("introduction");
    ASSERT_EQ(manager().screens.size(), 9u);
    EXPECT_EQ(manager().screens[ScreenIndex::Introduction].Get(), static_cast<GuiScreen*>(parts.introduction.screen));
    EXPECT_EQ(manager().GetScreen("home"), static_cast<GuiScreen*>(parts.home.screen));
    EXPECT_EQ(manager().currentScreen, ScreenIndex::Introduction);
    EXPECT_TRUE(Visible(parts.introduction.root));
    // Comparing the whole list also rules out a second loop: the only one started so far is "0".
    EXPECT_EQ(drive->SoundIds(SoundControllerBehaviour::PlayLoop), std::vector<std::string>{"0"});
    // Two seconds have run already, so this stops about 0.2 s before openTime: with an openTime of
    // 5 it would add 2.8 and reach 4.8. The introduction must still be up then, and ToHome sees it
    // leave.
    drive->Seconds(parts.introduction.screen->openTime - 2.2);
    EXPECT_EQ(manager().currentScreen, ScreenIndex::Introduction);
    ToHome();
    EXPECT_TRUE(Gone(parts.introduction.root));
    EXPECT_TRUE(Visible(parts.home.root));
    EXPECT_FALSE(parts.home.schoolLabel->viewObject()->activeSelf());  // the family edition
    EXPECT_TRUE(parts.home.homeLabel->viewObject()->activeSelf());
    EXPECT_FLOAT_EQ(parts.frame->alpha, 0);  // home has no frame
    Screenshot("home");
}

// The rectangle a piece of the popup covers: a rounded panel with its edge pieces, or a small
// card with its shadow beside it.
Rect Extent(ViewObject* o) {
    Rect r = UiProbe::WorldRect(o);
    // Grows r to the smallest rectangle around both: {0, 0, 100, 50} with {-10, 5, 30, 60} gives
    // {-10, 0, 110, 65}. The far edges are compared as positions and turned back into sizes, since
    // the corner may have moved.
    auto add = [&r](Rect q) {
        const float x0 = std::min(r.x, q.x), y0 = std::min(r.y, q.y);
        r = {x0, y0, std::max(r.xMax(), q.xMax()) - x0, std::max(r.yMax(), q.yMax()) - y0};
    };
    for (auto& c : o->children())
        if (c->name == "Top" || c->name == "Bottom" || c->name == "Corner") add(UiProbe::WorldRect(c.get()));
    // The shadow is looked up as a sibling, VolumeShadow for Volume, so o needs a parent; a piece
    // without a shadow keeps the extent found so far.
    if (ViewObject* shadow = o->parent()->FindChild(o->name + "Shadow")) add(UiProbe::WorldRect(shadow));
    return r;
}

bool Inside(Rect inner, Rect outer) {
    // Shared edges count as inside, so a rectangle is inside itself.
    return inner.x >= outer.x && inner.y >= outer.y && inner.xMax() <= outer.xMax() && inner.yMax() <= outer.yMax();
}

TEST_F(GameSceneTest, SettingsAndCreditsOpenAndCloseByClick) {
    Start();
    ToHome();
    ASSERT_TRUE(drive->Click(std::string(kHome) + "/Settings"));
    ASSERT_TRUE(Reach(ScreenIndex::Home, ScreenIndex::Settings));
    EXPECT_TRUE(Gone(parts.home.root));  // only its view: home stays the screen
    EXPECT_TRUE(Visible(parts.settings.root));
    drive->Seconds(0.5);
    EXPECT_FLOAT_EQ(parts.backgrounds[0]->alpha, 1);
    Screenshot("settings");
    // Its rows and buttons lie apart from each other, on the card, and the card inside the frame.
    {
        ViewObject* card = UiProbe::Find(std::string(kSettings) + "/Card");
        const Rect cardRect = Extent(card);
        EXPECT_TRUE(Inside(cardRect, Rect{-934, -514, 1868, 1028}));
        std::vector<std::pair<std::string, Rect>> pieces;
        for (const char* name : {"Volume", "Music", "Effects", "Brightness", "MoreGames", "Credits", "Back"})
            pieces.emplace_back(name, Extent(card->FindChild(name)));
        for (size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_TRUE(Inside(pieces[i].second, cardRect)) << pieces[i].first;
            for (size_t j = i + 1; j < pieces.size(); ++j) {
                const Rect a = pieces[i].second, b = pieces[j].second;
                // Two rectangles are apart when one ends before the other begins on at least one
                // axis. Touching is allowed: x from 0 to 100 beside x from 100 to 200 passes.
                EXPECT_TRUE(a.xMax() <= b.x || b.xMax() <= a.x || a.yMax() <= b.y || b.yMax() <= a.y)
                    << pieces[i].first << " overlaps " << pieces[j].first;
            }
        }
    }

    ASSERT_TRUE(drive->Click(std::string(kSettings) + "/Card/Credits"));
    ASSERT_TRUE(Reach(ScreenIndex::Home, ScreenIndex::Credits));
    const auto& lines = parts.credits.lines;
    ASSERT_GT(lines.size(), 20u);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](Text* t) {
        return t->text.find("Andika") != std::string::npos;  // the shipped credits
    }));
    EXPECT_GT(RectTransform::Of(lines[0]->viewObject()->parent())->size().y, 560);  // taller than its window
    drive->Seconds(1);
    Screenshot("credits");
    ASSERT_TRUE(drive->Click(std::string(kCredits) + "/Card/Back"));
    ASSERT_TRUE(Reach(ScreenIndex::Home, ScreenIndex::Settings));
    ASSERT_TRUE(drive->Click(std::string(kSettings) + "/Card/Back"));
    ASSERT_TRUE(Reach(ScreenIndex::Home, -1));
    EXPECT_TRUE(Visible(parts.home.root));
    EXPECT_TRUE(Gone(parts.settings.root));
    EXPECT_TRUE(Gone(parts.credits.root));
    std::vector<std::string> clicks = drive->SoundIds(SoundControllerBehaviour::Play);
    // One for each click above: Settings, Credits and Back twice. Counting this id leaves room for
    // other sounds that were played.
    EXPECT_EQ(std::count(clicks.begin(), clicks.end(), "4.0"), 4);
}

// The settings popup is made ready while the introduction plays, not at its start, and the credits
// once settings has opened, so that their first frames only copy what is ready; credits lines out
// of sight wait their turn.
// The introduction, once gone, lets go of its texts' pictures.
TEST_F(GameSceneTest, PopupsAreMadeReadyWhileTheIntroductionPlays) {
    DisplaySettings settings;
    settings.backend = DisplayBackend::Headless;
    settings.headlessWidth = 640;  // small frames: the test is about what gets rasterised when
    settings.headlessHeight = 360;
    auto display = Display::Open(settings, nullptr);
    ASSERT_TRUE(display);
    Start();
    // Steps the scene and renders after each step, at 60 frames to the second: 0.5 makes 30 frames
    // and 1.0 / 60 just one.
    auto drawn = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            drive->Frames(1);
            display->Render();
        }
    };
    // Waits at most 600 frames, then draws 30 more for the animations. The state is checked again
    // at the end, so both a time-out and a scene that has moved on return false.
    auto drawnUntil = [&](int screen, int popup) {
        for (int i = 0; i < 600 && !Settled(screen, popup); ++i) drawn(1.0 / 60);
        drawn(0.5);
        return Settled(screen, popup);
    };
    const std::vector<Text*> texts = parts.settings.root->GetComponentsInChildren<Text>();
    const std::vector<Text*>& lines = parts.credits.lines;
    ASSERT_GT(texts.size(), 10u);
    // Sums the counters afresh at each call. Opening the popup must leave the sum where the
    // warm-up put it, so a text rasterised twice shows as a larger number.
    auto rasterised = [&] {
        int n = 0;
        for (Text* t : texts) n += t->rasterCount();
        return n;
    };
    drawn(0.5);
    EXPECT_EQ(manager().currentScreen, ScreenIndex::Introduction);
    EXPECT_EQ(rasterised(), 0);
    // Both conditions are needed: before the warm-up starts there is nothing to be busy with, so
    // busy() alone could end the loop at once; the count alone would end it after the first text.
    for (int i = 0; i < 600 && (rasterised() == 0 || DrawWarmUp::busy()); ++i) drawn(1.0 / 60);
    EXPECT_EQ(manager().currentScreen, ScreenIndex::Introduction);  // ready before home shows
    for (Text* t : texts) EXPECT_EQ(t->rasterCount(), 1) << t->text;
    EXPECT_EQ(lines.front()->rasterCount(), 0);  // the credits wait for the settings popup

    ASSERT_TRUE(drawnUntil(ScreenIndex::Home, -1));
    EXPECT_FALSE(parts.introduction.title->holdsGlyphs());  // gone, it lets go of its big title
    manager().SetPopup(ScreenIndex::Settings);
    ASSERT_TRUE(drawnUntil(ScreenIndex::Home, ScreenIndex::Settings));
    EXPECT_EQ(rasterised(), static_cast<int>(texts.size()));  // shown as made ready
    EXPECT_EQ(lines.front()->rasterCount(), 1);
    EXPECT_EQ(lines.back()->rasterCount(), 0);
    manager().SetPopup(ScreenIndex::Credits);
    ASSERT_TRUE(drawnUntil(ScreenIndex::Home, ScreenIndex::Credits));
    // Still 1: the popup used the picture made while the settings were open.
    EXPECT_EQ(lines.front()->rasterCount(), 1);
    EXPECT_EQ(lines.back()->rasterCount(), 0);  // the roll has not brought it up yet
}

TEST_F(GameSceneTest, EscapeClosesThePopupOrGoesBack) {
    Start();
    ToHome();
    Escape();  // home: nowhere to go back to
    drive->Seconds(0.5);
    EXPECT_TRUE(Settled(ScreenIndex::Home, -1));
    ASSERT_TRUE(drive->Click(std::string(kHome) + "/Settings"));
    ASSERT_TRUE(Reach(ScreenIndex::Home, ScreenIndex::Settings));
    ASSERT_TRUE(drive->Click(std::string(kSettings) + "/Card/Credits"));
    ASSERT_TRUE(Reach(ScreenIndex::Home, ScreenIndex::Credits));
    // Unlike the credits' Back button, which returns to the settings, Escape closes down to home
    // with no popup at all.
    Escape();
    Escape();  // during the change: ignored, not queued
    ASSERT_TRUE(Reach(ScreenIndex::Home, -1));
    EXPECT_TRUE(Visible(parts.home.root));
    ASSERT_TRUE(drive->Click(std::string(kHome) + "/Play"));
    ASSERT_TRUE(Reach(ScreenIndex::GameConfig, -1));
    Escape();
    ASSERT_TRUE(Reach(ScreenIndex::Home, -1));
}

TEST_F(GameSceneTest, SettingsAndCreditsFromTheKeyboard) {
    Start();
    ToHome();
    // Tab until the focus ring is on `name`; false when a round of the controls never gets there.
    auto focusOn = [&](const std::string& name) {
        // Tab is pressed before the name is compared, so the search starts after the current
        // focus, and a control that already has it is found only after a full round.
        for (int i = 0; i < 12; ++i) {
            KeyboardNavigation::KeyDownByName(drive->events(), "Tab");
            if (Selectable* f = KeyboardNavigation::focused(); f && f->viewObject()->name == name) return true;
        }
        return false;
    };
    ASSERT_TRUE(focusOn("Settings"));
    KeyboardNavigation::KeyDownByName(drive->events(), "Return");
    ASSERT_TRUE(Reach(ScreenIndex::Home, ScreenIndex::Settings));
    ASSERT_TRUE(focusOn("MusicSlider"));
    const float before = parts.settings.music->value();
    KeyboardNavigation::KeyDownByName(drive->events(), "Left");
    EXPECT_NEAR(parts.settings.music->value(), before - 0.1f, 1e-4);
    EXPECT_NEAR(SoundManager::musicVolume, before - 0.1f, 1e-4);
    ASSERT_TRUE(focusOn("Credits"));
    KeyboardNavigation::KeyDownByName(drive->events(), "Space");
    ASSERT_TRUE(Reach(ScreenIndex::Home, ScreenIndex::Credits));
    Escape();
    ASSERT_TRUE(Reach(ScreenIndex::Home, -1));
    EXPECT_NEAR(Prefs::GetFloat("musicSound", -1), before - 0.1f, 1e-4);  // stored as the popup closed
}

TEST_F(GameSceneTest, SlidersOpenAtTheStoredLevelsAndClosingStoresThem) {
    Prefs::SetFloat("musicSound", 0.5f);
    Prefs::SetFloat("Settings_Brightness", -0.2f);
    Start();
    ToHome();
    ASSERT_TRUE(drive->Click(std::string(kHome) + "/Settings"));
    ASSERT_TRUE(Reach(ScreenIndex::Home, ScreenIndex::Settings));
    EXPECT_FLOAT_EQ(parts.settings.music->value(), 0.5f);
    EXPECT_FLOAT_EQ(parts.settings.master->value(), 1);
    EXPECT_FLOAT_EQ(parts.settings.brightness->value(), -0.2f);
    EXPECT_FLOAT_EQ(parts.brightness->brightness, -0.2f);

    ASSERT_TRUE(drive->Click(parts.settings.muteMusic));
    EXPECT_TRUE(SoundManager::musicMuted);
    // The mute is already in the preferences here, while the popup is still open; the slider
    // levels are looked up after it has closed.
    EXPECT_EQ(Prefs::GetInt("musicMuted", -1), 1);
    parts.settings.effects->SetValue(0.25f);
    parts.settings.brightness->SetValue(0.1f);
    EXPECT_FLOAT_EQ(SoundManager::fxVolume, 0.25f);
    ASSERT_TRUE(drive->Click(std::string(kSettings) + "/Card/Back"));
    // Settled alone, without the half second Reach adds: the levels have to be stored by the time
    // the change is over.
    ASSERT_TRUE(drive->RunUntil([&] { return Settled(ScreenIndex::Home, -1); }));
    Prefs::Close();  // killed now: only what was flushed is kept
    Prefs::Open(data / "settings.sqlite");
    // A key that was never written would come back as -1 and fail.
    EXPECT_FLOAT_EQ(Prefs::GetFloat("fxSound", -1), 0.25f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Settings_Brightness", -1), 0.1f);
}

TEST_F(GameSceneTest, PlayGoesToTheConfigurationAndBackWithTheMusic) {
    Start();
    ToHome();
    drive->ClearRecords();
    ASSERT_TRUE(drive->Click(std::string(kHome) + "/Play"));
    ASSERT_TRUE(Reach(ScreenIndex::GameConfig, -1));
    drive->Seconds(0.5);
    EXPECT_FLOAT_EQ(parts.frame->alpha, 1);
    Screenshot("game_config");
    ASSERT_TRUE(drive->Click("GameScene/Screens/GameConfig/Back"));
    ASSERT_TRUE(drive->RunUntil([&] { return Settled(ScreenIndex::Home, -1); }));
    drive->Seconds(1);
    EXPECT_FLOAT_EQ(parts.frame->alpha, 0);
    const std::vector<std::string> music{"0", "5", "5", "0"};  // stop, loop, stop, loop
    std::vector<std::string> heard;
    // Other sounds, such as the clicks on the buttons, are left out so that the order of the two
    // music ids can be compared exactly.
    for (auto& s : drive->sounds)
        if (s.id == "0" || s.id == "5") heard.push_back(s.id);
    EXPECT_EQ(heard, music);
}

TEST_F(GameSceneTest, EverySoundIdHasARealClipAndEveryCharacterItsPictures) {
    Start();
    // Clips decode on worker threads: wait in real time, not in frames.
    auto allLoaded = [] {
        for (auto& sound : GameSounds())
            if (auto* s = SoundController::GetSound(sound.id); !s || !s->clip()) return false;
        return SoundController::GetSound("lion_happy")->clip() != nullptr;
    };
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The sleep gives the workers time while frames keep running. If the 30 seconds pass, the loop
    // just ends and the ASSERT below reports it.
    while (!allLoaded() && std::chrono::steady_clock::now() < until) {
        drive->Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(allLoaded());
    for (auto& sound : GameSounds()) EXPECT_GT(SoundController::GetSound(sound.id)->clip()->length(), 0) << sound.id;
    ASSERT_EQ(parts.characters->players.size(), 8u);
    std::set<int> ids;
    for (auto& p : parts.characters->players) {
        // A repeated id would vanish in the set, so eight players and the ids 0 to 7 together
        // prove that each id occurs once.
        ids.insert(p.id);
        EXPECT_TRUE(p.faceIcon && p.penalityIcon) << p.id;
        ASSERT_TRUE(SoundController::GetSound(p.positiveSpeak)) << p.positiveSpeak;
        EXPECT_TRUE(SoundController::GetSound(p.negativeSpeak)) << p.negativeSpeak;
        EXPECT_TRUE(p.character);
    }
    EXPECT_EQ(ids, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    // One past the last id: asking for a player that does not exist gives an empty result.
    EXPECT_FALSE(GuiData::GetPlayer(8));
    ViewObject* figure = parts.characters->players[2].character.Instantiate(parts.root);
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->GetComponentsInChildren<Image>().size(), 6u);  // legs, arms, body, face
    EXPECT_TRUE(parts.characters->players[2].Anim());
}

}  // namespace
