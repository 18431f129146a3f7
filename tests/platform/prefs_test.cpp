#include "platform/prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "platform/console.h"
#include "test_support.h"

namespace {

// Runs `body` in a child process and waits for it; the child's exit ends the test's view of it.
template <typename F>
int InChild(F body) {
    pid_t pid = fork();
    if (pid == 0) {
        body();
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

TEST(Prefs, SavedValuesSurviveANewProcessAndUnsavedOnesDoNot) {
    TempDir dir;
    std::string file = dir / "prefs.sqlite";
    InChild([&] {
        Prefs::Open(file);
        Prefs::SetInt("count", 7);
        Prefs::SetFloat("volume", 0.25f);
        Prefs::SetString("name", "Coração");
        Prefs::Save();
        Prefs::SetInt("unsaved", 1);
        _exit(0);  // no Close: like a crash
    });
    Prefs::Open(file);
    EXPECT_EQ(Prefs::GetInt("count"), 7);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("volume"), 0.25f);
    EXPECT_EQ(Prefs::GetString("name"), "Coração");
    EXPECT_FALSE(Prefs::HasKey("unsaved"));
    EXPECT_EQ(Prefs::GetInt("name", -1), -1);  // stored as text
    Prefs::DeleteKey("count");
    Prefs::Close();
    Prefs::Open(file);
    EXPECT_FALSE(Prefs::HasKey("count"));
    EXPECT_TRUE(Prefs::HasKey("volume"));
    Prefs::Close();
}

TEST(Prefs, AProcessKilledInTheMiddleOfSaveLeavesThePreviousStateReadable) {
    TempDir dir;
    std::string file = dir / "prefs.sqlite";
    Prefs::Open(file);
    Prefs::SetString("catalogue", "old");
    Prefs::Close();
    int status = InChild([&] {
        Prefs::Open(file);
        for (int i = 0; i < 200; ++i) Prefs::SetInt(std::string("k").append(std::to_string(i)), i);
        Prefs::SetString("catalogue", "new");
        Prefs::SetRowHookForTests([](int row) {
            if (row == 100) raise(SIGKILL);
        });
        Prefs::Save();
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    Prefs::Open(file);
    EXPECT_EQ(Prefs::GetString("catalogue"), "old");
    EXPECT_FALSE(Prefs::HasKey("k0"));
    Prefs::Close();
}

TEST(Prefs, AnUnreadableStoreIsMovedAsideAndTheGameStartsEmpty) {
    TempDir dir;
    std::string file = dir / "prefs.sqlite";
    {
        std::ofstream out(file);
        out << "this is not a database, but somebody's data all the same...................................";
    }
    std::vector<std::string> lines;
    int sink = Console::AddSink([&](Console::Level, const std::string& l) { lines.push_back(l); });
    Console::SetEchoToStderr(false);
    ASSERT_TRUE(Prefs::Open(file));
    Console::SetEchoToStderr(true);
    Console::RemoveSink(sink);
    EXPECT_FALSE(Prefs::HasKey("anything"));
    Prefs::SetInt("fresh", 1);
    EXPECT_TRUE(Prefs::Save());
    Prefs::Close();
    int aside = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.path()))
        if (e.path().filename().string().find("prefs.sqlite.unreadable-") == 0) ++aside;
    EXPECT_EQ(aside, 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("moved to"), std::string::npos);
}

TEST(Prefs, ARowWithoutAKeyIsSkippedAndTheOthersLoad) {
    TempDir dir;
    std::string file = dir / "prefs.sqlite";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // A text primary key may hold NULL in SQLite; an edited or damaged store can have one.
    const char* rows =
        "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value);"
        "INSERT INTO prefs VALUES(NULL, 0, 5);"
        "INSERT INTO prefs VALUES('count', 0, 3);"
        "INSERT INTO prefs VALUES('name', 2, NULL);";
    ASSERT_EQ(sqlite3_exec(db, rows, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    ASSERT_TRUE(Prefs::Open(file));
    EXPECT_EQ(Prefs::GetInt("count"), 3);
    EXPECT_TRUE(Prefs::HasKey("name"));
    EXPECT_EQ(Prefs::GetString("name", "x"), "");
    Prefs::Close();
}

}  // namespace
