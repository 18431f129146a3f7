#pragma once

// A small playing scene for the controller and mini-game tests: the screen manager, a progress
// screen, the playing screen with its buttons, timer, score and penalty panels, a sound table
// whose every id has its own source (so a test asks which ids play), animators that keep the
// triggers they are given (so a test asks which were set), and packaged pictures and voices in a
// temporary application data folder.

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "audio/sound_controller.h"
#include "audio/sound_manager.h"
#include "content/media/loading_file.h"
#include "gameplay/gui_screen_mini_game.h"
#include "gameplay/timer_behaviour.h"
#include "gameplay_fixture.h"
#include "minigames/gui_mini_game.h"
#include "platform/application.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_codecs.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/console.h"
#include "platform/gfx/widgets.h"
#include "platform/prefs.h"
#include "screens/gui_screen_manager.h"
#include "screens/gui_team_group.h"
#include "standings/gui_screen_progress.h"

// Every parameter the playing screen and the mini-games set; one state and no transitions, so a
// trigger stays set until the test reads it.
inline std::shared_ptr<AnimatorController> KeepingController() {
    auto c = std::make_shared<AnimatorController>();
    for (const char* t : {"Show", "Hide", "Answer", "Reset", "Question", "HiddenObject", "ShowAnswer", "Shake"})
        c->AddParameter(t, AnimatorParameterType::Trigger);
    c->AddParameter("Correct", AnimatorParameterType::Bool);
    c->AddParameter("Active", AnimatorParameterType::Bool);
    c->AddParameter("State", AnimatorParameterType::Int);
    c->AddParameter("Timer", AnimatorParameterType::Float);
    c->AddState("Idle");
    return c;
}

inline Animator* KeepingAnimator(ViewObject* object) {
    static auto controller = KeepingController();
    auto* a = object->AddComponent<Animator>();
    a->SetController(controller);
    return a;
}

// True when `trigger` was set on `anim` since the last reading; reading clears it.
inline bool Fired(const Ref<Animator>& anim, const std::string& trigger) {
    if (!anim || !anim->IsTriggerSet(trigger)) return false;
    anim->ResetTrigger(trigger);
    return true;
}

inline void ClearTriggers(const Ref<Animator>& anim) {
    for (const char* t : {"Show", "Hide", "Answer", "Reset", "Question", "HiddenObject", "ShowAnswer", "Shake"})
        if (anim) anim->ResetTrigger(t);
}

class PlayTest : public GameplayTest {
protected:
    // The sound ids of play.
    static inline const std::vector<std::string> kIds = {
        "11",   "12",   "14",   "20",   "26",          "27",          "30.9",     "13.1",
        "13.2", "13.3", "15.0", "15.1", "tutorial.en", "tutorial.pt", "label.en", "label.pt"};

    PlayTest() : GameplayTest(0.1) {
        Application::Configure({(dir / "data"), (dir / "app"), true});
        Prefs::Open(dir / "prefs.db");
        AudioDevice::OpenNull();
        AudioMixer::Main().Reset();
        Console::SetEchoToStderr(false);
        Texture2D::ClearCache();
        ViewObject::Create("GameManager")->AddComponent<GameManager>();
        for (int i = 0; i < 5; ++i) engine->Frame();  // the start-up load of an empty catalogue ends
        GameManager::SetData(GameData());
        MakeSounds();

        canvas = ViewObject::Create("Canvas");
        screens = canvas->AddComponent<GuiScreenManager>();
        screens->startScreen = -1;
        screens->transitionTime = 0;
        screens->backgroundTransitionTime = 0;
        screens->screens.resize(9);
        progress = ViewObject::Create("Progress", canvas)->AddComponent<GuiScreenProgress>();
        progress->progressScreen.resize(3);
        progress->progressScreen[0].battleModes = {PlayerBattleMode::_1x1};
        progress->progressScreen[1].battleModes = {PlayerBattleMode::_1x3};
        progress->progressScreen[2].battleModes = {PlayerBattleMode::_2x2};
        screens->screens[ScreenIndex::Progress] = progress;
        for (int i : {0, 1, 7}) {
            auto* s = ViewObject::Create("Screen" + std::to_string(i), canvas)->AddComponent<GuiScreen>();
            s->scene = s->viewObject();
            screens->screens[static_cast<size_t>(i)] = s;
        }
        MakeController();
    }
    ~PlayTest() override {
        engine->DestroyEverything();
        Prefs::Close();
        AudioDevice::Close();
        Console::SetEchoToStderr(true);
    }

    void MakeSounds() {
        auto clip = AudioClip::Create("c", 1, kOutputRate, std::vector<float>(48000, 0.1f));
        SoundManager::Settings settings;
        for (size_t i = 0; i < kIds.size(); ++i) {
            auto* s = ViewObject::Create("sound " + kIds[i])->AddComponent<AudioSource>();
            s->SetClip(clip);
            settings.effectsSource.push_back(s);
            settings.reference.push_back({kIds[i], static_cast<int>(i), kIds[i], SoundType::EFFECTS});
        }
        ViewObject::Create("SoundManager")->AddComponent<SoundManager>(std::move(settings));
        SoundController::SetController();
        clockGroup = AudioMixer::Main().AddGroup("Clock");
        AudioMixer::Main().ExposeParameter("ClockVolume", clockGroup);
    }
    bool Playing(const std::string& id) {
        AudioSource* s = SoundController::GetSound(id);
        return s && s->isPlaying();
    }
    void StopAllSounds() {
        for (auto& id : kIds)
            if (AudioSource* s = SoundController::GetSound(id)) s->Stop();
    }
    float ClockVolume() {
        float db = 99;
        AudioMixer::Main().GetFloat("ClockVolume", db);
        return db;
    }

    // A button on its own object.
    Button* MakeButton(const std::string& name, ViewObject* parent) {
        auto* o = Widgets::Create(name, parent, {100, 100});
        o->AddComponent<Image>();
        return o->AddComponent<Button>();
    }

    // A team group template: a selection mark and one picture per player.
    static Template<GuiTeamGroup> GroupTemplate(const std::string& name, ViewObject* parent) {
        return Template<GuiTeamGroup>(name, parent, [](ViewObject* root) {
            auto* group = root->AddComponent<GuiTeamGroup>();
            auto* mark = ViewObject::Create("Selected", root);
            mark->SetActive(false);
            group->teamSelect = mark;
            group->playerModel = Template<ViewObject>("Player", root, [](ViewObject* copy) {
                Widgets::Create("Picture", copy, {64, 64})->AddComponent<Image>();
                return copy;
            });
            return group;
        });
    }

    void MakeController() {
        auto* root = ViewObject::Create("Playing", canvas);
        controller = root->AddComponent<GuiScreenMiniGame>();
        controller->anim = KeepingAnimator(root);
        controller->animator = controller->anim;
        controller->getFlagAnimator = KeepingAnimator(ViewObject::Create("Flag", root));
        controller->scoreContent = KeepingAnimator(ViewObject::Create("ScorePanel", root));
        controller->punishAnim = KeepingAnimator(ViewObject::Create("PunishPanel", root));
        controller->scoreGroupModel = GroupTemplate("ScoreGroup", controller->scoreContent->viewObject());
        controller->punishGroupModel = GroupTemplate("PunishGroup", controller->punishAnim->viewObject());
        controller->endGameButton = MakeButton("EndGame", root);
        controller->configButton = MakeButton("Config", root);
        controller->languageButton = MakeButton("Language", root);
        controller->nextButton = MakeButton("Next", root);
        controller->skipButton = MakeButton("Skip", root);
        for (auto& b : {controller->endGameButton, controller->configButton, controller->languageButton,
                        controller->nextButton, controller->skipButton})
            b->viewObject()->SetActive(false);  // as the scene starts them
        controller->languageImage = Widgets::Create("LanguageFlag", root, {80, 60})->AddComponent<Image>();
        flagEn = Texture2D::Solid(2, 2, Color::White());
        flagPt = Texture2D::Solid(2, 2, Color{0, 1, 0, 1});
        controller->languageContent = {{"en", flagEn}, {"pt", flagPt}};

        auto* timerObject = ViewObject::Create("Timer", root);
        timer = timerObject->AddComponent<TimerBehaviour>();
        timer->anim = KeepingAnimator(timerObject);
        timer->progressImage = Widgets::Create("Dial", timerObject, {100, 100})->AddComponent<Image>();
        timer->pointer = ViewObject::Create("Hand", timerObject);
        timer->number = Widgets::Create("Number", timerObject, {200, 60})->AddComponent<Text>();
        controller->timer = timer;

        screens->screens[ScreenIndex::MiniGame] = controller;
    }

    // Adds a mini-game screen of class T to the playing screen, with its three panels.
    template <typename T>
    T* AddMiniGame(const std::string& name) {
        auto* o = ViewObject::Create(name, controller->viewObject());
        auto* screen = o->AddComponent<T>();
        screen->questionAnim = KeepingAnimator(ViewObject::Create("Question", o));
        screen->waitingAnim = KeepingAnimator(ViewObject::Create("Waiting", o));
        screen->tutorialAnim = KeepingAnimator(ViewObject::Create("Tutorial", o));
        screen->audioChannel = o->AddComponent<AudioSource>();
        controller->miniGamesList.push_back(screen);
        return screen;
    }

    // Runs Start of everything built so far.
    void Begin() { engine->Frame(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame();
    }
    // Frames until the sound queue is empty. Packaged sounds are read off the frame loop, so on a
    // busy machine this waits a little between frames (bounded: about five seconds).
    void Settle(int maxFrames = 5000) {
        for (int i = 0; i < maxFrames && (LoadingFile::loadingFile() || LoadingFile::queuedCount() > 0); ++i) {
            engine->Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // A packaged PNG: the record path to name it by.
    std::string Picture(const std::string& name, int w = 8, int h = 8) {
        std::string file = dir / ("app/Resources/image/" + name + ".png");
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        auto texture = Texture2D::Solid(w, h, Color{1, 0, 0, 1});
        EXPECT_EQ(IMG_SavePNG(texture->surface(), file.c_str()), 0);
        return "Assets/Resources/image/" + name + ".png";
    }
    // A packaged WAV of `frames` frames: the record path.
    std::string Voice(const std::string& name, int frames = 800) {
        std::string file = dir / ("app/Resources/sound/" + name + ".wav");
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        PcmAudio pcm{8000, 1, std::vector<int16_t>(static_cast<size_t>(frames), 1000)};
        std::string error;
        EXPECT_TRUE(WriteWav16(file, pcm, &error)) << error;
        return "Assets/Resources/sound/" + name + ".wav";
    }

    // Plans a game of `modes` with one record of each kind and theme, and opens the playing screen.
    void Open() {
        controller->SetActive(true);
        ASSERT_TRUE(GameplayManager::inGame);
    }

    TempDir dir;
    ViewObject* canvas = nullptr;
    GuiScreenManager* screens = nullptr;
    GuiScreenProgress* progress = nullptr;
    GuiScreenMiniGame* controller = nullptr;
    TimerBehaviour* timer = nullptr;
    AudioMixerGroup* clockGroup = nullptr;
    std::shared_ptr<Texture2D> flagEn, flagPt;
};
