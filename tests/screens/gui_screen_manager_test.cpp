/*
 * Drives GuiScreenManager and GuiScreen through frames of 0.1 s and checks what they open, hide,
 * fade and play. The fixture puts nine LogScreens under an inactive canvas; Start switches the
 * canvas on, which sets the manager going. A test then makes requests, runs frames with Settle and
 * compares the shared log, the active flags, the alpha values and the music sources. A change can
 * take several frames, so results are mostly read after Settle, or part way through to catch a
 * change under way. The last three tests do without the fixture and cover screen lookup and a
 * single screen's animator.
 */
#include "screens/gui_screen_manager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "audio/sound_controller.h"
#include "audio/sound_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/json.h"
#include "platform/prefs.h"
#include "platform/view_object.h"
#include "support/event_log.h"
#include "test_support.h"

namespace {

// A screen that writes down what the manager asks of it, with the frame it was asked on.
class LogScreen : public GuiScreen {
public:
    std::vector<std::string>* log = nullptr;
    std::string label;
    // The qualified call to the base SetView bypasses the override below, so one request leaves
    // one line in the log. "close" therefore means the manager gave the screen up, while "hide"
    // means it only took the view away.
    void SetActive(bool state) override {
        log->push_back(label + (state ? " open@" : " close@") + std::to_string(Time::frameCount()));
        GuiScreen::SetView(state);
    }
    void SetView(bool state) override {
        log->push_back(label + (state ? " show@" : " hide@") + std::to_string(Time::frameCount()));
        GuiScreen::SetView(state);
    }
    // Gives the screen an animator that takes `delay` seconds to close.
    Animator* Animate(float delay) {
        auto controller = std::make_shared<AnimatorController>();
        controller->AddParameter("Show", AnimatorParameterType::Trigger)
            .AddParameter("Hide", AnimatorParameterType::Trigger);
        // No transition leads out of this only state, so the triggers move nothing and just record
        // what was asked.
        controller->AddState("Idle");
        auto* a = viewObject()->AddComponent<Animator>();
        a->SetController(controller);
        anim = a;
        closedDelay = delay;
        return a;
    }
};

// A canvas with nine logging screens (no animators: they switch their roots), a frame, two
// background panels and a sound manager whose music sources stand for "0" and "5".
class ScreenManagerTest : public ::testing::Test {
protected:
    // Preferences and the audio device are opened before the objects that may use them are
    // created. TearDown goes the other way: objects first, then both services.
    void SetUp() override {
        Prefs::Open(dir / "prefs.db");
        AudioDevice::OpenNull();
        AudioMixer::Main().Reset();
        auto clip = AudioClip::Create("c", 1, kOutputRate, std::vector<float>(48000, 0.1f));
        homeMusic = ViewObject::Create("home music")->AddComponent<AudioSource>();
        setupMusic = ViewObject::Create("setup music")->AddComponent<AudioSource>();
        homeMusic->SetClip(clip);
        setupMusic->SetClip(clip);
        // The number in each reference is a position in the list of music sources, so "0" stands
        // for homeMusic and "5" for setupMusic.
        ViewObject::Create("SoundManager")
            ->AddComponent<SoundManager>(
                SoundManager::Settings{{},
                                       {},
                                       {homeMusic, setupMusic},
                                       {{"home", 0, "0", SoundType::MUSIC}, {"setup", 1, "5", SoundType::MUSIC}}});
        canvas = ViewObject::Create("canvas");
        canvas->SetActive(false);  // built whole, then started
        manager = canvas->AddComponent<GuiScreenManager>();
        // Position, label and ScreenIndex value must agree: the screen at position 3 is GameConfig
        // and logs as "3". Adding screens in another order would make the manager open the wrong
        // ones.
        for (int i = 0; i < 9; ++i) {
            ViewObject* root = ViewObject::Create("screen" + std::to_string(i), canvas);
            root->SetActive(false);
            auto* screen = root->AddComponent<LogScreen>();
            screen->log = &log;
            screen->label = std::to_string(i);
            screen->scene = root;
            screens.push_back(screen);
            manager->screens.emplace_back(screen);
        }
        frame = ViewObject::Create("frame", canvas)->AddComponent<CanvasGroup>();
        frame->alpha = 0;
        manager->screenFrame = frame;
        for (int i = 0; i < 2; ++i) {
            auto* panel = ViewObject::Create("panel" + std::to_string(i), canvas)->AddComponent<CanvasGroup>();
            panel->alpha = 0;
            manager->frameBackground.emplace_back(panel);
        }
        manager->transitionTime = 0.5f;  // five frames of 0.1 s
        manager->backgroundTransitionTime = 0.5f;
    }
    void TearDown() override {
        // Objects are destroyed here because the screens point at log. Members are destroyed in
        // reverse order, so log would be gone before engine, and a screen switched off that late
        // would write into a dead vector.
        engine->DestroyEverything();
        Prefs::Close();
        AudioDevice::Close();
    }
    // Starts the manager (it opens `startScreen`) and runs frames until no change runs.
    void Start(int startScreen = -1) {
        manager->startScreen = startScreen;
        canvas->SetActive(true);
        Settle();
    }
    // Twenty frames are 2 s, four times the 0.5 s transition, which leaves room for a few changes
    // in a row.
    void Settle(int frames = 20) {
        for (int i = 0; i < frames; ++i) engine->Frame();
    }
    bool Shown(int index) const { return screens[static_cast<size_t>(index)]->viewObject()->activeSelf(); }

    TempDir dir;
    std::unique_ptr<Engine> engine = MakeTestEngine(0.1);
    std::vector<std::string> log;
    ViewObject* canvas = nullptr;
    GuiScreenManager* manager = nullptr;
    std::vector<LogScreen*> screens;
    CanvasGroup* frame = nullptr;
    AudioSource *homeMusic = nullptr, *setupMusic = nullptr;
};

// Opening the start screen counts as a change from no screen, which leaves lastScreen at -1.
TEST_F(ScreenManagerTest, StartsOnTheIntroductionWithTheHomeMusic) {
    Start(ScreenIndex::Introduction);
    EXPECT_EQ(manager->currentScreen, ScreenIndex::Introduction);
    EXPECT_EQ(manager->lastScreen, -1);
    EXPECT_TRUE(Shown(ScreenIndex::Introduction));
    EXPECT_TRUE(homeMusic->isPlaying());
    EXPECT_TRUE(homeMusic->loop());
    EXPECT_FLOAT_EQ(frame->alpha, 0);  // the introduction has no frame
}

TEST_F(ScreenManagerTest, ConfigurationFromHomeWaitsTheDelayFadesTheFrameAndSwitchesMusic) {
    Start(ScreenIndex::Introduction);
    manager->SetScreen(ScreenIndex::Home);
    Settle();
    Animator* anim = screens[0]->Animate(0.25f);  // home takes three frames to close
    log.clear();
    // The timing counts from this frame. After two frames, 0.2 s have passed and the delay of 0.25
    // s still runs; the third frame reaches 0.3 s, so configuration opens at at + 3. The fourth
    // frame finds the fade under way, with alpha between 0 and 1.
    const long at = Time::frameCount();
    manager->SetScreen(ScreenIndex::GameConfig);
    EXPECT_FALSE(manager->canTransition);
    EXPECT_TRUE(anim->IsTriggerSet("Hide"));
    Settle(2);
    EXPECT_FALSE(Shown(ScreenIndex::GameConfig));  // still waiting for home to close
    Settle(2);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "0 close@" + std::to_string(at));
    EXPECT_EQ(log[1], "3 open@" + std::to_string(at + 3));
    EXPECT_TRUE(manager->canTransition);
    EXPECT_EQ(manager->lastScreen, ScreenIndex::Home);
    EXPECT_FALSE(homeMusic->isPlaying());
    EXPECT_TRUE(setupMusic->isPlaying());
    EXPECT_GT(frame->alpha, 0);
    EXPECT_LT(frame->alpha, 1);  // fading in over 0.5 s
    Settle();
    EXPECT_FLOAT_EQ(frame->alpha, 1);
}

TEST_F(ScreenManagerTest, MusicRule) {
    struct Case {
        int last, current;
        bool home, setup;  // playing afterwards, both playing before
    };
    // Going from 0 to 3 stops the home music. Going back to 0 from 3, 5 or 6, and going from 4 to
    // 5, stops the setup music. Moves between 3 and 4, and from 8 to 0, stop neither.
    const Case cases[] = {{0, 3, false, true}, {3, 0, true, false}, {5, 0, true, false}, {6, 0, true, false},
                          {4, 5, true, false}, {3, 4, true, true},  {4, 3, true, true},  {8, 0, true, true}};
    for (const Case& c : cases) {
        // Both sources are started again for each case, so a false in the table means that this
        // very call stopped the source.
        homeMusic->Play();
        setupMusic->Play();
        GuiScreenManager::UpdateMusic(c.last, c.current);
        EXPECT_EQ(homeMusic->isPlaying(), c.home) << c.last << " -> " << c.current;
        EXPECT_EQ(setupMusic->isPlaying(), c.setup) << c.last << " -> " << c.current;
    }
}

TEST_F(ScreenManagerTest, PopupOverThePlayingScreenOnlyHidesItsView) {
    Start(ScreenIndex::MiniGame);
    log.clear();
    manager->SetPopup(ScreenIndex::Settings);
    Settle();
    // Settle has run 20 frames since the request, so subtracting 20 gives the frame of the
    // request. Both lines carry it, because the playing screen has no animator to wait for.
    EXPECT_EQ(log, (std::vector<std::string>{"5 hide@" + std::to_string(Time::frameCount() - 20),
                                             "1 open@" + std::to_string(Time::frameCount() - 20)}));
    EXPECT_EQ(manager->currentPopup, ScreenIndex::Settings);
    EXPECT_EQ(manager->currentScreen, ScreenIndex::MiniGame);
    manager->SetPopup(ScreenIndex::Credits);  // a popup replaces a popup directly
    Settle();
    EXPECT_FALSE(Shown(ScreenIndex::Settings));
    EXPECT_TRUE(Shown(ScreenIndex::Credits));
    EXPECT_FALSE(Shown(ScreenIndex::MiniGame));
    // Passing -1 closes the popup and gives the screen beneath its view back. That screen stayed
    // current all along, so it needs no new SetScreen.
    manager->SetPopup(-1);
    Settle();
    EXPECT_TRUE(Shown(ScreenIndex::MiniGame));
    EXPECT_FALSE(Shown(ScreenIndex::Credits));
    EXPECT_EQ(manager->currentPopup, -1);
    EXPECT_FLOAT_EQ(frame->alpha, 1);
    for (auto& line : log) EXPECT_EQ(line.find("5 close"), std::string::npos) << line;  // never closed
}

TEST_F(ScreenManagerTest, ClosingWithoutAPopupOrWithoutAScreenChangesNothing) {
    Start(-1);
    manager->SetPopup(-1);                     // no screen, no popup
    manager->SetPopup(ScreenIndex::Settings);  // no current screen: the popup still opens
    Settle();
    EXPECT_TRUE(Shown(ScreenIndex::Settings));
    manager->SetPopup(-1);
    Settle();
    manager->SetScreen(ScreenIndex::Home);
    Settle();
    log.clear();
    // With a screen but no popup, the request must leave no trace: an empty log, and canTransition
    // still true so that later requests are not held up.
    manager->SetPopup(-1);
    Settle();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(manager->canTransition);
    EXPECT_TRUE(Shown(ScreenIndex::Home));
}

// Three requests are made while the first has only begun. They must be queued, not dropped or
// merged, and canTransition comes back once the last one is done.
TEST_F(ScreenManagerTest, RequestsInOneFrameRunOneAfterAnotherInOrder) {
    Start(ScreenIndex::Home);
    screens[0]->Animate(0.25f);
    log.clear();
    manager->SetScreen(ScreenIndex::GameConfig);
    manager->SetPopup(ScreenIndex::Settings);
    manager->SetScreen(ScreenIndex::TeamConfig);
    Settle();
    const long f = Time::frameCount() - 20;
    // Home closes at once and takes three frames; the popup then goes up over configuration and
    // the last change waits for it.
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log[0], "0 close@" + std::to_string(f));
    EXPECT_EQ(log[1], "3 open@" + std::to_string(f + 3));
    // Only the label and the action are compared here; the exact frame of the later changes is
    // left open.
    EXPECT_EQ(log[2].substr(0, 6), "3 hide");
    EXPECT_EQ(log[3].substr(0, 6), "1 open");
    EXPECT_EQ(manager->currentScreen, ScreenIndex::TeamConfig);
    // The last screen is GameConfig and not Home, because a queued change starts from where the
    // one before it ended, not from the state at the time of the request.
    EXPECT_EQ(manager->lastScreen, ScreenIndex::GameConfig);
    EXPECT_TRUE(manager->canTransition);
}

// A new fade has to take over from the one running on the same group. Two left running would pull
// alpha in opposite directions, so the end value is checked again after another 20 frames, and no
// routine may be left alive.
TEST_F(ScreenManagerTest, FadesOfOneGroupNeverFight) {
    Start(ScreenIndex::Home);
    GuiScreenManager::SetFrame(true);
    engine->Frame();
    GuiScreenManager::SetFrame(false);  // within the transition time
    engine->Frame();
    GuiScreenManager::SetFrame(true);
    Settle();
    EXPECT_FLOAT_EQ(frame->alpha, 1);
    GuiScreenManager::SetFrame(false);
    // Three of the five frames into the fade out, two opposite requests follow in the same frame.
    // The later one decides, so alpha ends at 0.
    Settle(3);
    GuiScreenManager::SetFrame(true);
    GuiScreenManager::SetFrame(false);
    Settle();
    EXPECT_FLOAT_EQ(frame->alpha, 0);
    Settle();
    EXPECT_FLOAT_EQ(frame->alpha, 0);  // nothing left running pulls it back
    EXPECT_EQ(engine->routines().LiveCount(), 0u);
}

// No frame runs between a request and its check. With no time to fill, the routine must reach its
// end inside the starting call, callback included; waiting even one frame would fail here.
TEST_F(ScreenManagerTest, AZeroTransitionTimeSetsTheTargetAtOnce) {
    Start(ScreenIndex::Home);
    manager->transitionTime = 0;
    GuiScreenManager::SetFrame(true);
    EXPECT_FLOAT_EQ(frame->alpha, 1);
    bool called = false;
    manager->StartRoutine(GuiScreenManager::CanvasGroupFade(false, frame, -1, [&] { called = true; }));
    EXPECT_FLOAT_EQ(frame->alpha, 0);
    EXPECT_TRUE(called);
}

TEST_F(ScreenManagerTest, BackgroundCrossfade) {
    Start(ScreenIndex::Home);
    auto& panels = manager->frameBackground;
    // Asking for panel 1 again a frame later must not treat it as the outgoing panel, though it is
    // both the last and the requested one.
    GuiScreenManager::SetFrameBackground(1);
    engine->Frame();
    GuiScreenManager::SetFrameBackground(1);  // again: no fade out, the fade in goes on
    Settle();
    EXPECT_FLOAT_EQ(panels[1]->alpha, 1);
    EXPECT_FLOAT_EQ(panels[0]->alpha, 0);
    GuiScreenManager::SetFrameBackground(0);
    // Two frames are 0.2 s of the 0.5 s crossfade, so panel 0 has risen above 0 while panel 1 has
    // already dropped below 1.
    Settle(2);
    EXPECT_GT(panels[0]->alpha, 0);
    EXPECT_LT(panels[1]->alpha, 1);  // both at the same time
    Settle();
    EXPECT_FLOAT_EQ(panels[0]->alpha, 1);
    EXPECT_FLOAT_EQ(panels[1]->alpha, 0);
    // With -1 there is no incoming panel: the one on show fades out alone.
    GuiScreenManager::SetFrameBackground(-1);
    Settle();
    EXPECT_FLOAT_EQ(panels[0]->alpha, 0);
    EXPECT_EQ(manager->lastFrameBackground, -1);
}

TEST_F(ScreenManagerTest, FadeListEndsWhenEveryGroupIsDone) {
    Start(ScreenIndex::Home);
    auto& panels = manager->frameBackground;
    panels[1]->alpha = 1;  // already there
    // Panel 1 has nothing to do, yet the list must go on for panel 0: still running after 3 frames
    // (0.3 s), finished after 7 (0.7 s), as the fade takes 0.5 s.
    RoutineHandle h = manager->StartRoutine(GuiScreenManager::CanvasGroupFadeList(true, panels, 0.5f, manager));
    Settle(3);
    EXPECT_TRUE(h.IsRunning());
    Settle(4);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_FLOAT_EQ(panels[0]->alpha, 1);
}

TEST_F(ScreenManagerTest, GoBackClosesThePopupThenLeavesSetupScreens) {
    Start(ScreenIndex::TeamConfig);
    manager->SetPopup(ScreenIndex::Credits);
    Settle();
    struct Step {
        int screen, popup;
        bool acted;
    };
    // The first step closes only the popup and stays on TeamConfig. The next two go back one
    // screen each, to GameConfig and then Home, where GoBack returns false and changes nothing.
    for (Step expected : {Step{ScreenIndex::TeamConfig, -1, true}, Step{ScreenIndex::GameConfig, -1, true},
                          Step{ScreenIndex::Home, -1, true}, Step{ScreenIndex::Home, -1, false}}) {
        EXPECT_EQ(manager->GoBack(), expected.acted);
        // Lets the change finish, so the next GoBack starts from the new screen.
        Settle();
        EXPECT_EQ(manager->currentScreen, expected.screen);
        EXPECT_EQ(manager->currentPopup, expected.popup);
    }
    manager->SetScreen(ScreenIndex::MiniGame);
    Settle();
    EXPECT_FALSE(manager->GoBack());  // a game in play is left by its own buttons
}

TEST_F(ScreenManagerTest, EachFinishedChangeIsAnEventLine) {
    ASSERT_TRUE(EventLog::Open(dir / "events.jsonl"));
    Start(ScreenIndex::Introduction);
    manager->SetScreen(ScreenIndex::Home);
    manager->SetPopup(ScreenIndex::Settings);
    manager->SetPopup(-1);
    manager->SetPopup(-1);  // nothing open: no change, no line
    Settle();
    // Closed before the file is read back, so that the lines written are all in it.
    EventLog::Close();
    std::ifstream in(dir / "events.jsonl");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        Json j = Json::parse(line);
        lines.push_back(j["event"].get<std::string>() + " " + j["index"].dump());
    }
    // The start screen leaves a line too, ahead of the three requests that changed something.
    // Closing a popup is written as index -1.
    EXPECT_EQ(lines, (std::vector<std::string>{"screen 8", "screen 0", "popup 1", "popup -1"}));
}

// The class name itself is test data: the searches below match parts of it, so renaming the class
// breaks them.
class GuiScreenHomeStub : public GuiScreen {};

TEST(GuiScreenManager, FindsAScreenByPartOfItsClassName) {
    auto engine = MakeTestEngine();
    auto* canvas = ViewObject::Create("canvas");
    auto* manager = canvas->AddComponent<GuiScreenManager>();
    auto* home = ViewObject::Create("home", canvas)->AddComponent<GuiScreenHomeStub>();
    manager->screens = {nullptr, home};
    // Case is ignored and the part may sit anywhere in the name: "HOMEstub" matches its end,
    // "screenhome" its middle. The null entry at the front must be stepped over.
    EXPECT_EQ(manager->GetScreen("HOMEstub"), home);
    EXPECT_EQ(manager->GetScreen("screenhome"), home);
    EXPECT_EQ(manager->GetScreen("progress"), nullptr);
    engine->DestroyEverything();
}

class HomeScreen : public GuiScreen {};
// Derives from HomeScreen so that an exact class match can be told apart from a cast, which would
// accept both.
class SpecialHomeScreen : public HomeScreen {};

TEST(GuiScreenManager, FindsAScreenByItsExactClass) {
    auto engine = MakeTestEngine();
    auto* canvas = ViewObject::Create("canvas");
    auto* manager = canvas->AddComponent<GuiScreenManager>();
    EXPECT_EQ(GuiScreenManager::instance, manager);
    auto* special = ViewObject::Create("special", canvas)->AddComponent<SpecialHomeScreen>();
    auto* home = ViewObject::Create("home", canvas)->AddComponent<HomeScreen>();
    // The derived screen stands before the plain one on purpose: a search that accepted derived
    // classes would return it first.
    manager->screens = {nullptr, special, home};
    EXPECT_EQ(manager->GetScreenType<HomeScreen>(), home);  // the derived screen does not match
    EXPECT_EQ(manager->GetScreenType<SpecialHomeScreen>(), special);
    EXPECT_EQ(manager->GetScreenType<GuiScreen>(), nullptr);

    // The list keeps its entry for the destroyed screen, so the lookup has to notice that the
    // object is gone.
    home->viewObject()->Destroy();
    engine->Frame();
    EXPECT_EQ(manager->GetScreenType<HomeScreen>(), nullptr);  // a destroyed screen is not found

    // The static instance must be cleared along with its manager, or the next test would start
    // with a dangling pointer.
    canvas->Destroy();
    engine->Frame();
    EXPECT_EQ(GuiScreenManager::instance, nullptr);
}

TEST(GuiScreen, ShowsAndHidesThroughItsAnimatorOrElseItsRoot) {
    auto engine = MakeTestEngine();
    auto* root = ViewObject::Create("home");
    auto* screen = root->AddComponent<HomeScreen>();
    screen->scene = root;
    // Set from the start, to show that ClosedDelay reports 0 without an animator and this value
    // once there is one.
    screen->closedDelay = 0.5f;
    screen->SetActive(false);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_EQ(screen->ClosedDelay(), 0);  // nothing to wait for without an animator
    screen->SetView(true);
    EXPECT_TRUE(root->activeSelf());

    auto controller = std::make_shared<AnimatorController>();
    controller->AddParameter("Show", AnimatorParameterType::Trigger)
        .AddParameter("Hide", AnimatorParameterType::Trigger);
    controller->AddState("Idle");
    screen->anim = root->AddComponent<Animator>();
    screen->anim->SetController(controller);
    // With an animator the same call only sets the Hide trigger. The root stays active, since
    // switching it off now would cut the closing animation short.
    screen->SetActive(false);
    EXPECT_TRUE(root->activeSelf());  // the animation hides it
    EXPECT_TRUE(screen->anim->IsTriggerSet("Hide"));
    EXPECT_FALSE(screen->anim->IsTriggerSet("Show"));
    EXPECT_EQ(screen->ClosedDelay(), 0.5f);
}

}  // namespace
