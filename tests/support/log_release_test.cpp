// Runs in a process of its own: the development flag, once set, stays set for the process.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/application.h"
#include "platform/console.h"
#include "platform/gfx/quality_settings.h"
#include "platform/prefs.h"
#include "platform/view_object.h"
#include "support/log_manager.h"
#include "test_support.h"

namespace {

// Checks that outside a development build the log manager keeps no transcript, shows no frame
// rate, writes no log file and leaves the quality level alone. A console sink collects what is
// printed before and after the manager is created. The engine then runs on a fixed clock, so work
// done over time gets its chance to show.
TEST(LogReleaseBuild, NothingIsLoggedAndNoQualityIsRestored) {
    TempDir dir;
    Application::Options options;
    options.dataDir = dir.str();
    Application::Configure(options);
    if (Application::isDevelopmentBuild()) GTEST_SKIP() << "a development build";
    Prefs::Open(dir / "prefs.sqlite");
    // The stored level 0 differs from the current level 2, so a restore would show in the check at
    // the end.
    Prefs::SetInt(LogManager::qualityPreferenceKey, 0);
    QualitySettings::SetQualityLevel(2);
    auto engine = MakeTestEngine(1.0 / 24.0);
    std::vector<std::string> console;
    int sink = Console::AddSink([&](Console::Level, const std::string& line) { console.push_back(line); });

    LogManager::PrintLog("before", true);
    auto log = ViewObject::Create("log")->AddComponent<LogManager>(
        LogManager::Settings{.automaticAdjusteQuality = true, .saveLocalFile = true});
    // The "Log Path: " line is written in every build.
    EXPECT_EQ(std::erase_if(console, [](const std::string& l) { return l.starts_with("Log Path: "); }), 1u);
    LogManager::PrintLog("after", true);
    EXPECT_TRUE(console.empty());
    // 144 frames of 1/24 s make six seconds of engine time.
    for (int f = 0; f < 24 * 6; ++f) engine->Frame();

    EXPECT_EQ(LogManager::Instance(), nullptr);
    EXPECT_TRUE(log->transcript().empty());
    EXPECT_TRUE(log->frameRateLabel().empty());
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_FALSE(std::filesystem::exists(LogManager::GetLocalLogPath()));
    // The sink holds a reference to the local vector, so it must go before the vector does.
    Console::RemoveSink(sink);
    engine.reset();
    Prefs::Close();
}

}  // namespace
