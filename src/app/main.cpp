#include <cstdio>

#include "app/options.h"
#include "platform/application.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/scene_manager.h"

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
    Application::Configure({options.dataDir, {}, options.dev});
    Prefs::Open(Application::persistentDataPath() + "/settings.sqlite");
    {
        Engine engine;
        SceneManager::Register(0, [] {});
        SceneManager::LoadScene(0);
        engine.Run(options.frames);
        // Every OnDestroy runs (some store settings there) before the store is closed.
        engine.DestroyEverything();
    }
    Prefs::Close();
    return 0;
}
