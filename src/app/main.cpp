#include <cstdio>
#include <memory>

#include "app/frame_stats.h"
#include "app/gallery.h"
#include "app/options.h"
#include "app/script.h"
#include "app/sound_test.h"
#include "app/test_game.h"
#include "content/sync/download_manager.h"
#include "platform/application.h"
#include "platform/audio/audio_device.h"
#include "platform/engine.h"
#include "platform/gfx/display.h"
#include "platform/prefs.h"
#include "platform/scene_manager.h"
#include "platform/view_object.h"
#include "scenes/game_scene.h"
#include "scenes/loading_scene.h"
#include "support/event_log.h"

namespace {

// The window (or the offscreen surface) the frames are drawn on.
std::unique_ptr<Display> OpenDisplay(const Options& options) {
    DisplaySettings settings;
    settings.fullscreen = options.fullscreen;
    settings.renderer = options.renderer == "gpu"        ? RendererChoice::Gpu
                        : options.renderer == "software" ? RendererChoice::Software
                                                         : RendererChoice::Auto;
    if (options.width > 0) {
        settings.width = settings.headlessWidth = options.width;
        settings.height = settings.headlessHeight = options.height;
    }
    settings.title = options.gallery ? "Quizroom - widget gallery" : "Quizroom";
    // Without a window there is no way to close the game: only a bounded run may go headless.
    settings.backend = options.headless                                ? DisplayBackend::Headless
                       : options.frames > 0 || !options.script.empty() ? DisplayBackend::WindowOrHeadless
                                                                       : DisplayBackend::Window;
    std::string error;
    auto display = Display::Open(settings, &error);
    if (!display) std::fprintf(stderr, "quizroom: %s\n", error.c_str());
    return display;
}

void RegisterScenes(const Options& options) {
    if (options.gallery) {
        SceneManager::Register(0, BuildGallery);
        return;
    }
    // The game starts on the loading scene, which ends by loading the game scene.
    SceneManager::Register(0, BuildLoadingScene);
    if (options.testGame.empty()) {
        SceneManager::Register(1, BuildGameScene);
    } else {
        static TestGameSettings testGame;
        std::string error;
        ParseTestGame(options.testGame, testGame, error);  // checked in main
        SceneManager::Register(1, [] {
            BuildGameScene();
            ViewObject::Create("TestGame")->AddComponent<TestGame>()->settings = testGame;
        });
    }
    DownloadManager::SetServerUrl(DownloadManager::ResolveServerUrl(options.server));
}

int RunGame(const Options& options, const Script* script) {
    // A headless script runs on fixed 1/60 s frames: its "seconds" are game time, the same on
    // every machine, and it runs as fast as the frames can be made.
    const bool fixedClock = options.headless && script;
    Engine engine(fixedClock ? std::unique_ptr<Clock>(std::make_unique<FixedClock>(1.0 / 60.0))
                             : std::unique_ptr<Clock>(std::make_unique<SteadyClock>()));
    auto display = OpenDisplay(options);
    if (!display) return 1;
    if (!options.events.empty() && !EventLog::Open(options.events)) return 1;
    // Sound through SDL; without a sound card (or headless) the silent device keeps sounds timed.
    std::string audioError;
    if (options.headless || !AudioDevice::OpenSdl(&audioError)) {
        if (!audioError.empty())
            std::fprintf(stderr, "quizroom: %s; playing without sound (no sound device? set SDL_AUDIODRIVER=dummy)\n",
                         audioError.c_str());
        AudioDevice::OpenSilent();
    }
    RegisterScenes(options);
    // A scene is replaced at the end of a frame: one frame, before input and drawing start, puts
    // the first scene in place, so that frame 1 already shows it.
    SceneManager::LoadScene(0);
    engine.Frame();
    display->Attach(engine);
    FrameStats stats;
    if (!options.frameStats.empty() && !stats.Attach(engine, options.frameStats)) return 1;
    if (!options.screenshot.empty()) display->CaptureFrame(options.screenshot, Time::frameCount() + options.frames);
    int rc = 0;
    if (script) {
        std::string error;
        if (!RunScript(*script, engine, *display, error)) {
            std::fprintf(stderr, "quizroom: script %s\n", error.c_str());
            rc = 3;
        }
    } else {
        engine.Run(options.frames);
    }
    // Every OnDestroy runs (some store settings there) before the store is closed.
    engine.DestroyEverything();
    EventLog::Close();
    AudioDevice::Close();
    if (rc == 0 && display->captureFailed()) rc = 1;
    return rc;
}

}  // namespace

int main(int argc, char** argv) {
    Options options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!options.error.empty()) {
        std::fprintf(stderr, "quizroom: %s\n%s", options.error.c_str(), UsageText().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (!options.soundTest.empty()) return RunSoundTest(options.soundTest);
    // A screenshot needs a last frame: one frame unless told otherwise.
    if (!options.screenshot.empty() && options.frames == 0) options.frames = 1;
    Script script;
    if (!options.script.empty()) {
        std::string error;
        if (!LoadScript(options.script, script, error)) {
            std::fprintf(stderr, "quizroom: script %s\n", error.c_str());
            return 3;
        }
    }
    if (options.headless && options.frames == 0 && options.script.empty()) {
        std::fputs("quizroom: --headless needs --frames N (without a window nothing could stop it)\n", stderr);
        return 2;
    }
    if (!options.testGame.empty()) {
        TestGameSettings testGame;
        std::string error;
        if (!ParseTestGame(options.testGame, testGame, error)) {
            std::fprintf(stderr, "quizroom: %s\n", error.c_str());
            return 2;
        }
    }
    Application::Configure({options.dataDir, {}, options.dev, options.verbose});
    if (options.version) {
        // Where an installed game looks: what school IT asks first.
        std::printf("quizroom " QUIZROOM_VERSION "\nassets: %s\ndata: %s\n", Application::dataPath().c_str(),
                    Application::persistentDataPath().c_str());
        return 0;
    }
    Prefs::Open(Application::persistentDataPath() + "/settings.sqlite");
    int rc = RunGame(options, options.script.empty() ? nullptr : &script);
    Prefs::Close();
    return rc;
}
