// quizroom-sync: runs the loading scene headless, exactly as the game starts, with the download
// question answered from the command line; or prints the stored catalogue.

#include <cctype>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/record_json.h"
#include "content/sync/download_manager.h"
#include "content/sync/download_ui_manager.h"
#include "platform/application.h"
#include "platform/console.h"
#include "platform/engine.h"
#include "platform/gfx/display.h"
#include "platform/gfx/image.h"
#include "platform/gfx/selectable.h"
#include "platform/gfx/text.h"
#include "platform/net/transfer_budget.h"
#include "platform/net/web_request.h"
#include "platform/prefs.h"
#include "platform/scene_manager.h"
#include "scenes/loading_scene.h"
#include "screens/popup_confirmation.h"

namespace {

const char* kUsage =
    "Usage: quizroom-sync [--server URL] [--data-dir DIR] [--screenshot FILE] [--strict]\n"
    "                     [--verbose | --dev] (--yes | --no)\n"
    "       quizroom-sync --print-stored [--data-dir DIR]\n"
    "\n"
    "Runs the game's loading scene without a window: checks the content server, answers its\n"
    "question to download new content with --yes or --no, downloads, and ends where the game\n"
    "would open its game scene, with a summary of what it fetched, what failed and what changed.\n"
    "Exits 0 also when the network failed (the game would play on).\n"
    "  --server URL    the content server (default: $QUIZROOM_SERVER, else " QUIZROOM_SERVER_URL
    ")\n"
    "  --data-dir DIR  the data folder to keep in step (default: the game's)\n"
    "  --screenshot FILE  write the download screen as PNG once half of the files are in\n"
    "  --strict        exit 4 when anything failed (the server, a file, an item)\n"
    "  --verbose       also print the log, the console lines and the progress\n"
    "  --dev           as --verbose, and development behaviour (the server's document is printed)\n"
    "  --print-stored  print the stored catalogue's JSON on standard output, and nothing else\n";

struct Arguments {
    std::string server, dataDir, screenshot, error;
    int answer = 0;  // 1 --yes, -1 --no
    bool printStored = false, help = false, strict = false, verbose = false, dev = false;
};

bool IsPngName(const std::string& name) {
    std::string lower;
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.size() > 4 && lower.ends_with(".png") && !lower.ends_with("/.png");
}

Arguments Parse(const std::vector<std::string>& args) {
    Arguments a;
    for (size_t i = 0; i < args.size() && a.error.empty(); ++i) {
        const std::string& arg = args[i];
        bool hasValue = i + 1 < args.size();
        if (arg == "--server" || arg == "--data-dir" || arg == "--screenshot") {
            if (!hasValue)
                a.error = arg + " needs a value";
            else if (args[i + 1].starts_with("--"))
                a.error = arg + " needs a value, not the option '" + args[i + 1] + "'";
            else
                (arg == "--server" ? a.server : arg == "--data-dir" ? a.dataDir : a.screenshot) = args[++i];
        } else if (arg == "--yes" || arg == "--no") {
            int answer = arg == "--yes" ? 1 : -1;
            if (a.answer && a.answer != answer) a.error = "give either --yes or --no, not both";
            a.answer = answer;
        } else if (arg == "--print-stored") {
            a.printStored = true;
        } else if (arg == "--strict") {
            a.strict = true;
        } else if (arg == "--verbose") {
            a.verbose = true;
        } else if (arg == "--dev") {
            a.dev = a.verbose = true;
        } else if (arg == "--help" || arg == "-h") {
            a.help = true;
        } else {
            a.error = "unknown argument '" + arg + "'";
        }
    }
    if (a.error.empty() && !a.screenshot.empty() && !IsPngName(a.screenshot))
        a.error = "--screenshot writes a PNG picture: give a file name ending in .png, not '" + a.screenshot + "'";
    if (a.error.empty() && !a.help && !a.printStored && a.answer == 0)
        a.error = "say whether to download new content: --yes or --no";
    return a;
}

// Answers the download question as soon as the popup shows, and prints the download screen's
// progress whenever it changes.
class SyncOperator : public Component {
public:
    int answer = 0;
    bool verbose = false;
    std::string screenshot;  // written once, at half of the download

protected:
    void Update() override {
        DownloadManager* manager = DownloadManager::Instance();
        if (!manager) return;
        if (!answered_ && manager->userQueryPopup && manager->userQueryPopup->view) {
            answered_ = true;
            Ref<Button> button = answer > 0 ? manager->toDownloadButton : manager->skipDownloadButton;
            std::printf("Question: download the new content? %s\n", answer > 0 ? "yes" : "no");
            if (button) button->onClick.Invoke();
        }
        // The download reports at the end of frames, its last report just before the game scene
        // replaces this one: look once all of the frame's routines have run.
        Ref<SyncOperator> self(this);
        Engine::Get().AtEndOfFrame([self] {
            if (self) self->PrintProgress();
        });
    }

private:
    void PrintProgress() {
        DownloadManager* manager = DownloadManager::Instance();
        Ref<DownloadUIManager> ui = manager ? manager->uiManager : Ref<DownloadUIManager>();
        if (!ui || !ui->fileProgressText || !ui->downloadProgressText) return;
        bool shown = ui->downloadScreen && ui->downloadScreen->activeInHierarchy();
        downloading_ |= shown;
        std::string line = ui->fileProgressText->text + " " + ui->downloadProgressText->text;
        if (ui->downloadLabelText) line += " " + ui->downloadLabelText->text;
        // Written from the frame drawn after the report that reached half, so the picture shows it.
        if (!screenshot.empty() && halfDrawn_ && shown && Display::current() &&
            Display::current()->SavePng(screenshot)) {
            std::printf("Screenshot: %s\n", screenshot.c_str());
            screenshot.clear();
        }
        halfDrawn_ = shown && ui->downloadProgressBar && ui->downloadProgressBar->fillAmount >= 0.5f;
        if (verbose && downloading_ && line != last_) {
            std::printf("Progress: %s\n", line.c_str());
            last_ = line;
        }
    }

    bool answered_ = false, downloading_ = false, halfDrawn_ = false;
    std::string last_;
};

int PrintStored() {
    GameData stored = DownloadManager::GetLocalData();
    std::string json = WriteGameData(stored);
    std::fwrite(json.data(), 1, json.size(), stdout);
    std::fputc('\n', stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

// Runs frames at 60 Hz until the scene quits. Between frames it sleeps until the next one is
// due, or until a transfer has news: a server that does not answer costs no processor time.
void RunPaced(Engine& engine, bool screenshot) {
    // Nobody watches these frames: downloads may hold most of each one. For a picture of the
    // download half done, one file a frame, so that the half shows in a drawn frame.
    TransferBudget::SetSeconds(screenshot ? 0 : 0.012);
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
    auto next = Clock::now();
    while (!engine.quitRequested()) {
        engine.Frame();
        next += period;
        auto now = Clock::now();
        if (next < now) next = now;  // a long frame: go on from here, do not catch up
        while (now < next && !WebRequest::WaitForNews(std::chrono::duration<double>(next - now).count()))
            now = Clock::now();
    }
}

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", seconds);
    return text;
}

// The summary, and whether anything failed.
bool PrintSummary(int answer, double seconds) {
    const DownloadManager::SyncReport& r = DownloadManager::Report();
    static const char* fetchErrors[] = {"it could not be reached or did not answer", "it answered with an HTTP error",
                                        "its answer is not a catalogue"};
    if (r.checkError >= 0) {
        std::printf(
            "Summary: no new content, the content server could not be read (%s); nothing was changed. "
            "Took %s.\n",
            fetchErrors[std::min(r.checkError, 2)], Seconds(seconds).c_str());
        return true;
    }
    int added = 0, updated = 0, removed = 0;
    for (auto& key : r.stored) (r.removed.contains(key) ? updated : added)++;
    for (auto& key : r.removed) removed += !r.stored.contains(key);
    std::printf("Summary: %d files fetched, %zu failed%s; questions %d added, %d updated, %d removed%s. Took %s.\n",
                r.filesFetched, r.failures.size(),
                r.itemsNotStored ? (", " + std::to_string(r.itemsNotStored) + " questions left out").c_str() : "",
                added, updated, removed, answer < 0 ? " (download skipped)" : "", Seconds(seconds).c_str());
    for (auto& failure : r.failures) {
        std::string why = failure.status > 0 ? "HTTP " + std::to_string(failure.status) : failure.error;
        std::printf("  failed: %s (%s)\n", failure.path.c_str(), why.c_str());
    }
    // Counted as done above, but gone with this process: the next check offers them again.
    const bool kept = Prefs::IsKept();
    if (!kept)
        std::printf("  not kept: the stored catalogue could not be written (the settings store %s cannot be written)\n",
                    Prefs::Path().c_str());
    return !r.failures.empty() || r.itemsNotStored > 0 || !kept;
}

int RunLoadingScene(const Arguments& a) {
    const auto start = std::chrono::steady_clock::now();
    DownloadManager::SetServerUrl(DownloadManager::ResolveServerUrl(a.server));
    // One transcript on standard output, in the order things happen: warnings and errors always,
    // the diagnostic lines with --verbose.
    Console::SetEchoToStderr(false);
    Console::AddSink([verbose = a.verbose](Console::Level level, const std::string& line) {
        if (level == Console::Level::Info && !verbose) return;
        std::printf("%s%s\n",
                    level == Console::Level::Error     ? "error: "
                    : level == Console::Level::Warning ? "warning: "
                                                       : "",
                    line.c_str());
    });
    std::printf("Content server: %s\nData folder: %s\n", DownloadManager::ServerUrl().c_str(),
                Application::persistentDataPath().c_str());

    Engine engine;
    std::string error;
    // The headless backend draws offscreen like the game's; small, since nobody looks at it.
    DisplaySettings settings;
    settings.backend = DisplayBackend::Headless;
    // Nobody looks at it unless a screenshot is asked for: keep it small then.
    if (a.screenshot.empty()) settings.headlessWidth = 480, settings.headlessHeight = 270;
    settings.title = "quizroom-sync";
    auto display = Display::Open(settings, &error);
    if (!display) {
        std::fprintf(stderr, "quizroom-sync: %s\n", error.c_str());
        return 1;
    }
    display->Attach(engine);
    SceneManager::Register(0, [&] {
        BuildLoadingScene();
        auto* op = ViewObject::Create("sync operator")->AddComponent<SyncOperator>();
        op->answer = a.answer;
        op->verbose = a.verbose;
        op->screenshot = a.screenshot;
    });
    // Where the game would open its game scene, the loading scene has done its work.
    SceneManager::Register(1, [] { Application::Quit(); });
    SceneManager::LoadScene(0);
    RunPaced(engine, !a.screenshot.empty());
    engine.DestroyEverything();
    if (a.verbose) std::printf("Loading scene ended.\n");
    bool failed =
        PrintSummary(a.answer, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    return a.strict && failed ? 4 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments a = Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (a.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!a.error.empty()) {
        std::fprintf(stderr, "quizroom-sync: %s\n%s", a.error.c_str(), kUsage);
        return 2;
    }
    Application::Configure({a.dataDir, {}, a.dev, a.verbose});
    if (!Prefs::Open(Application::persistentDataPath() + "/settings.sqlite")) {
        std::fprintf(stderr, "quizroom-sync: cannot open the settings store in %s\n",
                     Application::persistentDataPath().c_str());
        return 1;
    }
    int rc = a.printStored ? PrintStored() : RunLoadingScene(a);
    Prefs::Close();
    return rc;
}
