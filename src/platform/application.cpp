/*
 * Keeps the process-wide folders and build flags in one State and hands them out. Configure
 * settles them from its options, the environment or the defaults. The two path getters call it
 * with default options if it has not run yet, while the flag getters just read the current values.
 */
#include "platform/application.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/console.h"
#include "platform/engine.h"

namespace fs = std::filesystem;

namespace {
struct State {
    std::string persistent;
    std::string data;
#ifdef QUIZROOM_DEV_BUILD
    bool dev = true;
#else
    bool dev = false;
#endif
    bool verbose = false;
    bool configured = false;
};
// Built at the first call, so code that runs during static initialisation can use it whatever the
// order.
State& S() {
    static State s;
    return s;
}

// Drops trailing slashes but keeps the root: "/data//" becomes "/data" and "/" stays.
std::string Trimmed(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}
}  // namespace

// The first variable that is set and not empty wins. QUIZROOM_DATA_DIR is used as it stands, the
// others get a subfolder: XDG_DATA_HOME=/srv/data/ gives /srv/data/quizroom. A relative
// XDG_DATA_HOME is passed over.
std::string Application::DefaultPersistentDataPath() {
    if (const char* env = std::getenv("QUIZROOM_DATA_DIR"); env && *env) return Trimmed(env);
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && xdg[0] == '/') return Trimmed(xdg) + "/quizroom";
    if (const char* home = std::getenv("HOME"); home && *home) return Trimmed(home) + "/.local/share/quizroom";
    return Trimmed(fs::temp_directory_path().string()) + "/quizroom";
}

std::string Application::DefaultDataPath() {
    // An installed program finds its assets beside it in ../share/quizroom; a build in the tree
    // uses the source assets folder.
    std::error_code ec;
    auto exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // An executable in /usr/bin leads to /usr/share/quizroom, which is taken only if it holds
        // a Resources folder.
        auto installed = exe.parent_path().parent_path() / "share" / "quizroom";
        if (fs::is_directory(installed / "Resources", ec)) return installed.string();
    }
    return QUIZROOM_ASSETS_DIR;
}

void Application::Configure(const Options& options) {
    auto& s = S();
    s.persistent = Trimmed(options.dataDir.empty() ? DefaultPersistentDataPath() : options.dataDir);
    s.data = Trimmed(options.appDataDir.empty() ? DefaultDataPath() : options.appDataDir);
    // The option can turn development mode on but not off.
    s.dev = s.dev || options.developmentBuild;
    s.verbose = options.verbose;
    s.configured = true;
    Console::SetVerbose(s.dev || s.verbose);
    std::error_code ec;
    fs::create_directories(s.persistent, ec);
    // A failure is only reported; the path stays set.
    if (ec) Console::Error("The data folder " + s.persistent + " cannot be created: " + ec.message());
}

const std::string& Application::persistentDataPath() {
    if (!S().configured) Configure({});
    // Refers to the stored string, so a later Configure changes what the caller sees.
    return S().persistent;
}

const std::string& Application::dataPath() {
    if (!S().configured) Configure({});
    return S().data;
}

bool Application::isDevelopmentBuild() { return S().dev; }
bool Application::isVerbose() { return S().dev || S().verbose; }

void Application::Quit() {
    if (auto e = Engine::Current()) e->RequestQuit();
}
