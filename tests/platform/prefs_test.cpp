/*
 * Checks what the static Prefs store keeps across a reopen, a crash, a kill in mid-save, a damaged
 * file and a folder it cannot write. Forked children stand in for other processes, so a kill or a
 * drop of privileges does not touch the test itself; they report back through their exit status or
 * a pipe. Console sinks catch what the store says about its troubles. Prefs is one store for the
 * whole process, so each test opens a file in its own temporary folder and closes it at the end.
 */
#include "platform/prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <mutex>
#include <thread>

#include "platform/console.h"
#include "test_support.h"

namespace {

// Runs `body` in a child process and waits for it; the child's exit ends the test's view of it.
template <typename F>
int InChild(F body) {
    // The body may end the child itself, with its own exit code or by a signal; otherwise the
    // child exits with 0. The result is the raw waitpid status, to be read with WIFEXITED and the
    // like.
    pid_t pid = fork();
    if (pid == 0) {
        body();
        // _exit skips the exit handlers and stream flushing inherited from the parent, which would
        // otherwise run a second time in the child.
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
        // Set after Save, so it lives only in the child's memory and must be gone in the parent.
        Prefs::SetInt("unsaved", 1);
        _exit(0);  // no Close: like a crash
    });
    Prefs::Open(file);
    EXPECT_EQ(Prefs::GetInt("count"), 7);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("volume"), 0.25f);
    EXPECT_EQ(Prefs::GetString("name"), "Coração");
    EXPECT_FALSE(Prefs::HasKey("unsaved"));
    // A value of another kind gives the caller's default; it is not converted.
    EXPECT_EQ(Prefs::GetInt("name", -1), -1);  // stored as text
    // There is no Save after this: Close writes the pending deletion, which the reopen below
    // confirms.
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
    // Close also stores "old", giving the earlier state that the killed save must leave in place.
    Prefs::Close();
    int status = InChild([&] {
        Prefs::Open(file);
        for (int i = 0; i < 200; ++i) Prefs::SetInt(std::string("k").append(std::to_string(i)), i);
        Prefs::SetString("catalogue", "new");
        // 201 values wait to be saved, so row 100 falls in the middle of the work. SIGKILL cannot
        // be caught, so no cleanup runs. The hook is set in the child and leaves the parent's
        // store alone.
        Prefs::SetRowHookForTests([](int row) {
            if (row == 100) raise(SIGKILL);
        });
        Prefs::Save();
    });
    // Proves that the child died and did not finish; only then do the checks below say something
    // about an interrupted save.
    ASSERT_TRUE(WIFSIGNALED(status));
    Prefs::Open(file);
    EXPECT_EQ(Prefs::GetString("catalogue"), "old");
    // None of the batch may show, whichever rows were written before the kill: a save counts as a
    // whole or not at all.
    EXPECT_FALSE(Prefs::HasKey("k0"));
    Prefs::Close();
}

TEST(Prefs, BackgroundStoresLandInOrderAndReadersWaitForThem) {
    TempDir dir;
    std::string file = dir / "prefs.sqlite";
    Prefs::Open(file);
    Prefs::SetString("catalogue", "v0");
    std::mutex gate;
    gate.lock();  // holds the first store on the worker
    std::atomic<bool> begun{false};
    // Each function is given the value left by the store before it, so the final text spells out
    // which ones ran and in what order. The wait for `begun` below makes sure this one has started
    // and can no longer be replaced.
    Prefs::SetStringInBackground("catalogue", [&](std::string current) {
        begun = true;
        std::lock_guard open(gate);
        return current + ">v1";
    });
    while (!begun) std::this_thread::yield();
    // Queued behind it; a newer one replaces it before it begins.
    Prefs::SetStringInBackground("catalogue", [](std::string current) { return current + ">lost"; });
    Prefs::SetStringInBackground("catalogue", [](std::string current) { return current + ">v2"; });
    Prefs::SetInt("volume", 3);  // other keys go on meanwhile
    EXPECT_EQ(Prefs::GetInt("volume"), 3);
    EXPECT_TRUE(Prefs::IsSavingInBackground());
    // Must come before the GetString: that read waits for the worker, and the worker waits for
    // this lock, so the two would block each other for good.
    gate.unlock();
    EXPECT_EQ(Prefs::GetString("catalogue"), "v0>v1>v2");
    Prefs::Flush();
    EXPECT_FALSE(Prefs::IsSavingInBackground());
    // Committed by the worker: a new process reads it without any Save here.
    int status = InChild([&] {
        Prefs::Open(file);
        // The verdict travels as the exit code, because a failed expectation in the child would
        // not reach the parent's test result.
        _exit(Prefs::GetString("catalogue") == "v0>v1>v2" ? 0 : 1);
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    Prefs::Close();
}

TEST(Prefs, AnUnreadableStoreIsMovedAsideAndTheGameStartsEmpty) {
    TempDir dir;
    std::string file = dir / "prefs.sqlite";
    {
        std::ofstream out(file);
        // The stream's own block closes the file, so the text is on disk before Open reads it.
        out << "this is not a database, but somebody's data all the same...................................";
    }
    std::vector<std::string> lines;
    // The sink holds a reference to `lines`, so it is removed before the vector goes away.
    int sink = Console::AddSink([&](Console::Level, const std::string& l) { lines.push_back(l); });
    Console::SetEchoToStderr(false);
    // Open succeeds although the file was unusable, because a new, empty store takes its place.
    ASSERT_TRUE(Prefs::Open(file));
    Console::SetEchoToStderr(true);
    Console::RemoveSink(sink);
    EXPECT_FALSE(Prefs::HasKey("anything"));
    Prefs::SetInt("fresh", 1);
    EXPECT_TRUE(Prefs::Save());
    Prefs::Close();
    // Counts names that begin with the prefix; what follows it is left open.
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
    // The NULL key must not stop the load. The NULL value belongs to a good key, so "name" exists
    // and reads as empty text, not as the default "x".
    ASSERT_EQ(sqlite3_exec(db, rows, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    ASSERT_TRUE(Prefs::Open(file));
    EXPECT_EQ(Prefs::GetInt("count"), 3);
    EXPECT_TRUE(Prefs::HasKey("name"));
    EXPECT_EQ(Prefs::GetString("name", "x"), "");
    Prefs::Close();
}

}  // namespace

namespace {

// Runs `body` in a child that cannot write where the test can (root drops to nobody) and
// returns the console lines it wrote, one per line.
template <typename F>
std::vector<std::string> LinesOfUnprivilegedChild(F body) {
    // The child sends its console lines through this pipe, since a vector filled after the fork
    // would stay in the child's memory.
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        // The group goes first: once the user id is dropped, the process may no longer change its
        // group. Exit codes 3 and 4 tell a failed set-up from a body that returned false, which
        // gives 1.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        Console::SetEchoToStderr(false);
        Console::AddSink([&](Console::Level, const std::string& l) {
            std::string line = l + "\n";
            if (write(fds[1], line.data(), line.size()) < 0) _exit(4);
        });
        _exit(body() ? 0 : 1);
    }
    // The parent has to close its writing end, or the read loop would never see the end of the
    // data.
    close(fds[1]);
    std::string text;
    char buffer[4096];
    // Reads to the end before waiting for the child; a child with a full pipe would block in write
    // and never exit.
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status << ": " << text;
    std::vector<std::string> lines;
    // Cuts at each newline: "a\nb\n" gives "a" and "b". Text after the last newline is dropped.
    for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(text.substr(at, end - at));
    return lines;
}

void ExpectToldOnceAndNothingMoved(const std::vector<std::string>& lines, const std::string& dir) {
    // The message is built only when the count is wrong, and a list that is not empty then has at
    // least two lines, so lines[1] exists.
    ASSERT_EQ(lines.size(), 1u) << (lines.empty() ? "" : lines[1]);
    EXPECT_EQ(lines[0].rfind("settings will not be kept: ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[0].find("moved"), std::string::npos) << lines[0];
    for (auto& e : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find("unreadable"), std::string::npos) << e.path();
}

// A data folder that cannot be written is told once; the game plays on with its settings in
// memory, and nothing claims a file was moved.
TEST(Prefs, AnUnwritableDataFolderIsToldOnceAndTheSettingsLiveInMemory) {
    TempDir dir;
    // A data folder beneath a plain file can never be made, whoever runs the test.
    std::ofstream(dir / "file") << "x";
    std::vector<std::string> lines;
    int sink = Console::AddSink([&](Console::Level, const std::string& l) { lines.push_back(l); });
    Console::SetEchoToStderr(false);
    EXPECT_FALSE(Prefs::Open(dir / "file/data/prefs.sqlite"));
    Prefs::SetInt("count", 4);
    // Saving twice checks that the repeated failure adds no second line.
    EXPECT_FALSE(Prefs::Save());
    EXPECT_FALSE(Prefs::Save());
    EXPECT_EQ(Prefs::GetInt("count"), 4);
    Prefs::Close();
    Console::SetEchoToStderr(true);
    Console::RemoveSink(sink);
    ExpectToldOnceAndNothingMoved(lines, dir.str());

    // A read-only folder, without a store yet and with one.
    std::string empty = dir / "empty", full = dir / "full";
    std::filesystem::create_directories(empty);
    // The folder "full" does not exist yet; Open creates it. Close then stores the 7 that the
    // child is to find.
    ASSERT_TRUE(Prefs::Open(full + "/prefs.sqlite"));
    Prefs::SetInt("count", 7);
    Prefs::Close();
    for (auto& folder : {empty, full}) {
        std::filesystem::permissions(folder,
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                         std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                                         std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
        // Lets other users pass through the temporary folder, so the unprivileged child can reach
        // the one being tested.
        std::filesystem::permissions(dir.path(), std::filesystem::perms::others_exec,
                                     std::filesystem::perm_options::add);
        bool stored = folder == full;
        // With a store present, Open succeeds and the 7 is read even though nothing can be
        // written. Without one, Open fails and the count is 0. In both cases the new 9 is kept in
        // memory only.
        auto childLines = LinesOfUnprivilegedChild([&] {
            bool opened = Prefs::Open(folder + "/prefs.sqlite");
            bool kept = Prefs::GetInt("count") == (stored ? 7 : 0);
            Prefs::SetInt("count", 9);
            // The second Save runs only when the first has failed, so the expected path tries both
            // and must still give a single line.
            bool saved = Prefs::Save() || Prefs::Save();
            bool inMemory = Prefs::GetInt("count") == 9;
            Prefs::Close();
            return opened == stored && kept && !saved && inMemory;
        });
        ExpectToldOnceAndNothingMoved(childLines, folder);
    }
}

}  // namespace
