/*
 * Checks the log component's outputs (console, on-screen text, transcript and file) and its
 * control of the quality level. PrintLog is static: it reaches the component through the current
 * instance and writes to the file only while a separately registered host object is active.
 * Quality is restored from Prefs when the component is created, so a test sets the stored value
 * first, and with automatic adjustment the level follows frame rate samples taken every half
 * second. The console sink, the file log host and the quality level live outside the fixture,
 * which is why the sink and host are removed again.
 */
#include "support/log_manager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "platform/application.h"
#include "platform/console.h"
#include "platform/gfx/quality_settings.h"
#include "platform/gfx/text.h"
#include "platform/prefs.h"
#include "platform/view_object.h"
#include "test_support.h"

namespace {

// A component that only hosts routines, standing in for the application object.
class Host : public Component {};

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Options options;
        options.dataDir = dir / "data";
        options.developmentBuild = true;
        Application::Configure(options);
        Prefs::Open(dir / "data/prefs.sqlite");
        engine = MakeTestEngine(0.1);
        sink = Console::AddSink([this](Console::Level, const std::string& line) { console.push_back(line); });
        Console::SetEchoToStderr(false);
    }
    void TearDown() override {
        // The sink writes into a member of this fixture, so it goes first; messages from the
        // engine's teardown then no longer reach it.
        Console::RemoveSink(sink);
        Console::SetEchoToStderr(true);
        engine.reset();
        Prefs::Close();
    }
    LogManager* MakeLog(LogManager::Settings settings = {}) {
        return ViewObject::Create("log")->AddComponent<LogManager>(settings);
    }
    std::string LogFile() {
        // Binary mode keeps line ends as written, so tests can compare exact bytes. A file that
        // does not exist reads as an empty string.
        std::ifstream in(LogManager::GetLocalLogPath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    TempDir dir;
    std::unique_ptr<Engine> engine;
    std::vector<std::string> console;
    int sink = 0;
};

TEST_F(LogTest, WithoutAComponentMessagesGoToTheConsoleWrapped) {
    LogManager::PrintLog("hello", false);
    EXPECT_EQ(console, (std::vector<std::string>{"Not has Log instance => msg: [hello]"}));
}

TEST_F(LogTest, APersistentLogOutlivesTheScene) {
    // The non-persistent case has to come first: a persistent log would still be alive when the
    // next one is made.
    for (bool persistent : {false, true}) {
        auto log = MakeLog({.isPersistent = persistent});
        EXPECT_EQ(LogManager::Instance(), log);
        engine->ClearScene();
        EXPECT_EQ(LogManager::Instance() != nullptr, persistent);
    }
}

TEST_F(LogTest, ConsoleMirroringAndTranscript) {
    auto log = MakeLog();
    auto panel = ViewObject::Create("panel");
    log->currentText = panel->AddComponent<Text>();
    log->allText = ViewObject::Create("all", panel)->AddComponent<Text>();
    // Drops whatever creating the component printed, so only the two messages below count.
    console.clear();
    LogManager::PrintLog("quiet", false);
    EXPECT_TRUE(console.empty());
    // The second argument decides the console copy only; the transcript gets both messages.
    LogManager::PrintLog("loud", true);
    EXPECT_EQ(console, (std::vector<std::string>{"loud"}));
    EXPECT_EQ(log->currentText->text, "loud");
    // Each entry starts and ends with a line break, which leaves an empty line between two of
    // them. The closing $ requires the newest entry to be last.
    std::regex line("\n\\d\\d:\\d\\d:\\d\\d : quiet\n\n\\d\\d:\\d\\d:\\d\\d : loud\n$");
    EXPECT_TRUE(std::regex_search(log->allText->text, line)) << log->allText->text;
    EXPECT_EQ(log->transcript(), log->allText->text);
}

TEST_F(LogTest, LogFileEntriesAreAppendedWithEmptyLinesBetween) {
    auto log = MakeLog({.saveLocalFile = true});
    EXPECT_NE(std::find(console.begin(), console.end(), "Log Path: " + dir / "data/LogData.txt"), console.end());
    // Opening truncates the file, and the temporary closes it at the end of the statement, before
    // the next entry is appended. The text has no line break of its own.
    std::ofstream(LogManager::GetLocalLogPath(), std::ios::binary) << "old text";
    LogManager::PrintLog("no host yet", false);  // without the application object: no file entry
    auto host = ViewObject::Create("game")->AddComponent<Host>();
    LogManager::SetFileLogHost(host);
    LogManager::PrintLog("first", false);
    LogManager::PrintLog("second : with colon", false);
    host->viewObject()->SetActive(false);
    LogManager::PrintLog("host inactive", false);
    host->viewObject()->SetActive(true);

    std::string date = "[A-Z][a-z]+day, \\d\\d [A-Z][a-z]+ \\d{4}  \\d\\d:\\d\\d:\\d\\d : ";
    // The whole file must match, so the messages sent without a host and with an inactive one are
    // shown to be absent. The line break after the old text belongs to the first entry.
    std::regex bytes("old text\n" + date + "first\n\n" + date + "second : with colon\n");
    EXPECT_TRUE(std::regex_match(LogFile(), bytes)) << LogFile();
    // The host is static state and would otherwise still point at this test's object.
    LogManager::SetFileLogHost(nullptr);
    (void)log;
}

TEST_F(LogTest, FirstEntryOfANewFileFollowsAnEmptyLine) {
    MakeLog({.saveLocalFile = true});
    auto host = ViewObject::Create("game")->AddComponent<Host>();
    LogManager::SetFileLogHost(host);
    LogManager::PrintLog("one", false);
    std::string text = LogFile();
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.front(), '\n');
    EXPECT_EQ(text.substr(text.size() - 5), " one\n");
    LogManager::SetFileLogHost(nullptr);
}

TEST_F(LogTest, QualityLevelIsRestoredShownAndStored) {
    Prefs::SetInt(LogManager::qualityPreferenceKey, 0);
    // Differs from the stored 0, so the check after creation can tell a restored level from an
    // untouched one.
    QualitySettings::SetQualityLevel(2);
    auto log = MakeLog();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    // The panel's views arrive after creation; they show what creation wrote once it starts.
    log->qualitySettings = ViewObject::Create("quality")->AddComponent<Text>();
    engine->Frame();
    EXPECT_EQ(log->qualitySettings->text, "Quality: " + QualitySettings::names()[0]);
    EXPECT_NE(log->transcript().find("Graphics tier: "), std::string::npos);
    EXPECT_NE(log->transcript().find("\nQualitySettings level: " + QualitySettings::names()[0]), std::string::npos);
    // True steps the level up by one, here from 0 to 1.
    log->AdjustedQualityButton(true);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    log->SetQualitySettings(2);
    Prefs::Close();
    Prefs::Open(dir / "data/prefs.sqlite");  // flushed to disk
    // The fallback of -1 is no level set here, so a value that never reached the disk would be
    // noticed.
    EXPECT_EQ(Prefs::GetInt(LogManager::qualityPreferenceKey, -1), 2);
}

TEST_F(LogTest, FrameRateRule) {
    struct Case {
        float rate;
        int change;
    };
    // Below 25 the level falls and at exactly 60 it rises; 59.99 and 61 both leave it alone.
    // Starting from level 1 leaves room to move either way.
    for (auto c : std::vector<Case>{{24, -1}, {24.99f, -1}, {25, 0}, {59, 0}, {60, +1}, {61, 0}, {59.99f, 0}}) {
        auto log = MakeLog();
        QualitySettings::SetQualityLevel(1);
        EXPECT_EQ(log->UpdateResolution(c.rate), c.change != 0) << c.rate;
        EXPECT_EQ(QualitySettings::GetQualityLevel(), 1 + c.change) << c.rate;
        log->viewObject()->Destroy();
        // Completes the deferred destruction, so two logs never exist together.
        engine->Frame();
    }
}

// At a steady 24 frames per second the level drops once per 10 samples (5 s), down to the lowest.
TEST_F(LogTest, SlowFramesLowerTheQualityEveryFiveSeconds) {
    engine = MakeTestEngine(1.0 / 24.0);
    QualitySettings::SetQualityLevel(2);
    // Must come before the log is created, or a stored level could replace the 2 set above.
    Prefs::DeleteAll();
    auto log = MakeLog({.automaticAdjusteQuality = true});
    std::vector<double> drops;  // seconds at which the level went down
    int level = QualitySettings::GetQualityLevel();
    // 384 frames are 16 s, enough for drops near 5 s and 10 s and for the rule to fire once more
    // near 15 s.
    for (int f = 1; f <= 24 * 16; ++f) {
        engine->Frame();
        if (QualitySettings::GetQualityLevel() != level) drops.push_back(f / 24.0);
        level = QualitySettings::GetQualityLevel();
        // Frame 107 is about 4.46 s in, while the tenth half-second sample cannot come before 5 s.
        if (f == 24 * 5 - 13) {
            EXPECT_EQ(log->frameRateLabel(), "") << "shown only once 10 samples are in";
        }
    }
    // Each of the 10 half-second waits ends on the first frame at or past its time: up to one
    // frame (1/24 s) late.
    ASSERT_EQ(drops.size(), 2u);
    // Ten waits, each up to 1/24 s late, add about 0.42 s, so a drop falls between 5 and 5.42 s
    // after the one before.
    const double late = 10 / 24.0;
    EXPECT_GE(drops[0], 5.0);
    EXPECT_LE(drops[0], 5.0 + late);
    EXPECT_GE(drops[1] - drops[0], 5.0);
    EXPECT_LE(drops[1] - drops[0], 5.0 + late);
    EXPECT_EQ(level, 0);
    EXPECT_EQ(log->frameRateLabel(), "Config");  // the rule fired again at 15 s, at the lowest level
}

TEST_F(LogTest, FrameRateIsShownWithoutAdjusting) {
    engine = MakeTestEngine(1.0 / 24.0);
    QualitySettings::SetQualityLevel(2);
    auto log = MakeLog();
    auto view = ViewObject::Create("fps")->AddComponent<Text>();
    log->frameRate = view;
    // 144 frames are 6 s, past the latest moment, about 5.42 s, at which ten samples are in.
    for (int f = 0; f < 24 * 6; ++f) engine->Frame();
    EXPECT_EQ(log->frameRateLabel(), "24");
    EXPECT_EQ(view->text, "24");
    // A rate of 24 would lower the level if adjustment were on; the default settings only display
    // it.
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
}

}  // namespace
