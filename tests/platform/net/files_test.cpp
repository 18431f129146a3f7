/*
 * Runs asynchronous file writes against real temporary folders and checks both the reported result
 * and what is left on disk. A write is started, waited for by polling or from a frame routine, and
 * only then asked whether it succeeded. The rule behind most checks is that a target holds either
 * its old content or the complete new one, with no stray files beside it.
 */
#include "platform/net/files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/component.h"
#include "platform/view_object.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

std::vector<unsigned char> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// The marker keeps a file that can't be read apart from an empty one, which gives "".
std::string Read(const std::string& path) {
    auto bytes = Files::ReadAll(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<absent>";
}

// Blocks without running engine frames, so the write has to finish independently of them. There is
// no time limit: a write that never completes hangs the test.
void Wait(const Files::Write& write) {
    while (!write.isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Nothing but the listed names is left in the folder (no temporary files).
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    // Directory iteration has no specified order, so the names are sorted before they are
    // compared.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FilesTest, WritesReplacesAndCreatesFolders) {
    TempDir dir;
    // Neither `media` nor `img` exists yet, so the first write has to create both.
    const std::string path = dir / "media/img/cat.png";
    auto first = Files::WriteAsync(path, Bytes("first version"));
    Wait(*first);
    EXPECT_TRUE(first->succeeded()) << first->error();
    EXPECT_EQ(Read(path), "first version");

    auto second = Files::WriteAsync(path, Bytes("new"));
    Wait(*second);
    EXPECT_TRUE(second->succeeded());
    EXPECT_EQ(second->path(), path);
    EXPECT_EQ(Read(path), "new");
    EXPECT_EQ(Names(dir / "media/img"), std::vector<std::string>{"cat.png"});

    auto empty = Files::WriteAsync(dir / "zero", {});
    Wait(*empty);
    EXPECT_TRUE(empty->succeeded());
    EXPECT_EQ(fs::file_size(dir / "zero"), 0u);
}

TEST(FilesTest, AFailedWriteReportsWhyAndKeepsTheOldFile) {
    TempDir dir;
    std::ofstream(dir / "plain") << "a file, not a folder";
    fs::create_directories(dir / "folder");
    struct Case {
        std::string path;
        std::string error;
    };
    // Root ignores permission bits, so the failures come from the shape of the tree.
    const Case cases[] = {
        {dir / "plain/sub/x.bin", "Cannot create folder"},
        {dir / "plain/x.bin", "Cannot create folder"},
        {dir / "folder", "it is a folder"},
        {dir.str() + "/", "Not a file path"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto write = Files::WriteAsync(c.path, Bytes("data"));
        Wait(*write);
        EXPECT_FALSE(write->succeeded());
        EXPECT_NE(write->error().find(c.error), std::string::npos) << write->error();
    }
    EXPECT_EQ(Read(dir / "plain"), "a file, not a folder");
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
}

// A write that breaks off midway (here the process file-size limit, which binds root too, as a
// full disk would) leaves the old file whole and no temporary file behind.
TEST(FilesTest, AWriteBrokenMidwayKeepsTheOldFile) {
    TempDir dir;
    const std::string path = dir / "sound.wav";
    std::ofstream(path) << "old sound";
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // By default SIGXFSZ ends the process. Ignored, it lets the write that exceeds the limit fail
    // with an error that can be reported.
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered; with the hard limit untouched, the saved value can be
    // restored without privileges.
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    auto write = Files::WriteAsync(path, std::vector<unsigned char>(100000, 7));
    // The limit holds for the whole process, so it must stay until the write has ended, and it is
    // lifted before the checks run.
    Wait(*write);
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(write->succeeded());
    EXPECT_NE(write->error().find("Cannot write"), std::string::npos) << write->error();
    EXPECT_EQ(Read(path), "old sound");
    EXPECT_EQ(Names(dir.str()), std::vector<std::string>{"sound.wav"});
}

// Exists only because routines are started from a component.
class Host : public Component {};

Routine Store(const std::string& path, bool& stored) {
    auto write = Files::WriteAsync(path, Bytes("from a routine"));
    // The routine is suspended here and resumed by later engine frames, so `stored` is set only
    // after the write has ended and must outlive the routine.
    co_await write->UntilDone();
    stored = write->succeeded();
}

TEST(FilesTest, FrameRoutinesWaitForWrites) {
    auto engine = MakeTestEngine();
    TempDir dir;
    bool stored = false;
    auto routine = ViewObject::Create("host")->AddComponent<Host>()->StartRoutine(Store(dir / "a/b.txt", stored));
    // The sleep gives the write real time between frames, and the bound of 10000 rounds, at least
    // two seconds, turns a routine that never ends into a failed check instead of a hang.
    for (int i = 0; i < 10000 && routine.IsRunning(); ++i) {
        engine->Frame();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_TRUE(stored);
    EXPECT_EQ(Read(dir / "a/b.txt"), "from a routine");
}

TEST(FilesTest, HelpersAnswerWithoutThrowing) {
    TempDir dir;
    std::ofstream(dir / "f") << "x";
    EXPECT_TRUE(Files::Exists(dir / "f"));
    // `Exists` answers for files only; a folder needs `FolderExists`.
    EXPECT_FALSE(Files::Exists(dir.str()));
    EXPECT_FALSE(Files::Exists(""));
    EXPECT_TRUE(Files::FolderExists(dir.str()));
    EXPECT_EQ(Read(dir / "f"), "x");
    EXPECT_EQ(Read(dir / "none"), "<absent>");
    EXPECT_EQ(Read(dir.str()), "<absent>");
    EXPECT_TRUE(Files::CreateFolders(dir / "x/y/z"));
    EXPECT_TRUE(Files::FolderExists(dir / "x/y/z"));
    // `f` is a file, so nothing can be created beneath it, and the answer is false rather than an
    // exception.
    EXPECT_FALSE(Files::CreateFolders(dir / "f/sub"));
    EXPECT_TRUE(Files::Delete(dir / "f"));
    EXPECT_FALSE(Files::Exists(dir / "f"));
    EXPECT_TRUE(Files::Delete(dir / "f"));   // already gone: no error
    EXPECT_FALSE(Files::Delete(dir / "x"));  // folders are not deleted by it
}

}  // namespace
