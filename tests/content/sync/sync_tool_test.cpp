// quizroom-sync end to end: the built program against a loopback server in this process.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "sync_fixture.h"

namespace {

// Runs the program as a child process and judges it by its exit code, its two output streams and
// the folder it leaves behind. The call blocks this thread until the child ends, so the fixture's
// server has to answer from another thread meanwhile.
class SyncTool : public SyncFixture {
protected:
    struct Result {
        // The exit code, or -1 when the program did not exit normally, for example when a signal
        // ended it.
        int code;
        std::string out, err;
    };
    // Keeps spaces and shell characters inside one word. The text must not contain a single quote
    // itself, as that would end the quoting early.
    static std::string Quoted(const std::string& s) { return "'" + s + "'"; }
    Result Run(std::vector<std::string> args) { return RunAs({}, std::move(args)); }
    // `as` goes before the program: a command that runs it as another user.
    Result RunAs(const std::vector<std::string>& as, std::vector<std::string> args) {
        // SDL gets drivers that need no display or sound device. The settings stand before the
        // optional user-switching command, which passes them on to the program.
        std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ";
        for (auto& word : as) command.append(Quoted(word)).append(" ");
        command += Quoted(QUIZROOM_BIN_DIR "/quizroom-sync");
        for (auto& arg : args) command.append(" ").append(Quoted(arg));
        // The calling shell opens these files under its own user, so the output is captured even
        // when the program runs as another one. Each run overwrites the last run's output, which
        // is why it is read into the result straight away.
        command += " >" + Quoted(out / "stdout.txt") + " 2>" + Quoted(out / "stderr.txt");
        int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out / "stdout.txt"),
                ReadFile(out / "stderr.txt")};
    }
    // The program's own data folder: the fixture's device stays with this process.
    Result Sync(const std::string& answer, std::vector<std::string> more = {}) {
        std::vector<std::string> args{"--server", server.BaseUrl(), "--data-dir", tool.str(), answer};
        args.insert(args.end(), more.begin(), more.end());
        return Run(args);
    }
    Json PrintStored() {
        Result r = Run({"--print-stored", "--data-dir", tool.str()});
        EXPECT_EQ(r.code, 0) << r.err;
        // Nothing may appear on the error stream, and the output as a whole must parse as JSON.
        EXPECT_EQ(r.err, "");
        auto json = ParseJson(r.out);
        EXPECT_TRUE(json) << r.out;
        return json ? *json : Json();
    }
    static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

    // One folder holds the program's data and the other its captured output and screenshot, so
    // neither mixes with the content being checked.
    TempDir tool, out;
};

TEST_F(SyncTool, YesDownloadsAndStoresWhatTheServerOffers) {
    Publish(Document(Json::array({QuizItem("q1")})));
    Result r = Sync("--yes", {"--screenshot", out / "download.png", "--verbose"});
    ASSERT_EQ(r.code, 0) << r.err << r.out;
    EXPECT_TRUE(Has(r.out, "Screenshot: " + out / "download.png")) << r.out;
    // A PNG file starts with one non-text byte followed by the letters PNG, hence the offset of 1.
    EXPECT_EQ(ReadFile(out / "download.png").substr(1, 3), "PNG");
    EXPECT_TRUE(Has(r.out, "Question: download the new content? yes")) << r.out;
    EXPECT_TRUE(Has(r.out, "Progress: 15/15 100.0%")) << r.out;
    EXPECT_TRUE(Has(r.out, "[QUIZ] [id: q1] [State: True] [Exception: ]")) << r.out;
    EXPECT_TRUE(Has(r.out, "Loading game scene")) << r.out;
    EXPECT_TRUE(Has(r.out, "Summary: 15 files fetched, 0 failed; questions 1 added, 0 updated, 0 removed.")) << r.out;
    EXPECT_FALSE(Has(r.out, "data: {")) << "the document is printed only with --dev";
    EXPECT_EQ(ReadFile(tool / "images/quiz/q1_B.png"), "bytes of images/quiz/q1_B.png");
    Json stored = PrintStored();
    ASSERT_EQ(stored["themes"].size(), 1u);
    EXPECT_EQ(stored["themes"][0]["label"], "Animals");
    EXPECT_EQ(stored["themes"][0]["quiz"][0]["id"], "q1");

    // In step now: nothing to ask, nothing fetched again.
    int before = server.Requests("/images/quiz/q1.png");
    // The same data folder is used again, so this run compares the server with what the first run
    // stored.
    r = Sync("--yes");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_FALSE(Has(r.out, "Question:")) << r.out;
    EXPECT_EQ(server.Requests("/images/quiz/q1.png"), before);
}

TEST_F(SyncTool, NoSkipsTheDownloadButKeepsTheRemovals) {
    Publish(Document(Json::array({QuizItem("q1")})));
    ASSERT_EQ(Sync("--yes").code, 0);
    Json gone = QuizItem("q1");
    gone["deploy_state"] = "0";
    Publish(Document(Json::array({gone, QuizItem("q2")})));
    Result r = Sync("--no");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(Has(r.out, "Question: download the new content? no")) << r.out;
    EXPECT_FALSE(Has(r.out, "Progress:")) << r.out;
    // q1 was the only stored question, and a theme left without questions is not listed, so the
    // themes are an empty array.
    EXPECT_EQ(PrintStored()["themes"], Json::array());
    EXPECT_FALSE(std::filesystem::exists(tool / "images/quiz/q1.png"));
    EXPECT_EQ(server.Requests("/images/quiz/q2.png"), 0);
}

TEST_F(SyncTool, AnUnreachableServerStillEndsTheScene) {
    std::string refused = NetTestServer::RefusedUrl("");
    Result r = Run({"--server", refused, "--data-dir", tool.str(), "--yes", "--verbose"});
    // A server that cannot be reached does not count as a failure by default. The same run with
    // --strict, at the end of this test, exits with 4.
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(Has(r.out, "Loading Server data exception hash: 0")) << r.out;
    EXPECT_TRUE(Has(r.out, "Loading scene ended.")) << r.out;
    EXPECT_TRUE(Has(
        r.out,
        "Summary: no new content, the content server could not be read (it could not be reached or did not answer)"))
        << r.out;
    EXPECT_EQ(Run({"--server", refused, "--data-dir", tool.str(), "--yes", "--strict"}).code, 4);
}

TEST_F(SyncTool, TheSummaryNamesFailedFilesAndStrictReportsThem) {
    Publish(Document(Json::array({QuizItem("q1"), QuizItem("q2")})));
    ASSERT_EQ(Sync("--yes").code, 0);
    // q2 changes and loses a sound on the server; q1 is unpublished.
    Json gone = QuizItem("q1"), changed = QuizItem("q2", "Animals", "v2");
    gone["deploy_state"] = "0";
    Publish(Document(Json::array({gone, changed, QuizItem("q3")})));
    // Must follow Publish, which writes a file for each media path in the document and would put
    // this one back.
    std::filesystem::remove(site / "sound/en/q2_C.wav");
    Result r = Sync("--yes", {"--strict"});
    EXPECT_EQ(r.code, 4) << r.out;
    // The changed q2 is fetched again in full and q3 is new: 2 x 15 = 30 files, of which one is
    // missing, so 29 arrive. The removed q1 needs no transfer.
    EXPECT_TRUE(Has(r.out, "Summary: 29 files fetched, 1 failed; questions 1 added, 1 updated, 1 removed.")) << r.out;
    EXPECT_TRUE(Has(r.out, "  failed: sound/en/q2_C.wav (HTTP 404)")) << r.out;
    // Quiet without --verbose: no diagnostic lines, no progress.
    EXPECT_FALSE(Has(r.out, "Test validate:")) << r.out;
    EXPECT_FALSE(Has(r.out, "Progress:")) << r.out;
    EXPECT_FALSE(Has(r.out, "[QUIZ]")) << r.out;
}

TEST_F(SyncTool, AFileThatCannotBeStoredIsToldAsAStoreFailureNotAnHttpOne) {
    Publish(Document(Json::array({QuizItem("q1")})));
    // A plain file where the sounds' folder would go: the server answers 200, the write fails.
    SyncFixture::WriteFile(tool / "sound", "in the way");
    Result r = Sync("--yes", {"--strict"});
    EXPECT_EQ(r.code, 4) << r.out;
    // The item has 5 pictures, one for the question and one for each option, and 10 sounds. All
    // the sounds go under the blocked folder, so exactly those 10 fail.
    EXPECT_TRUE(Has(r.out, "Summary: 5 files fetched, 10 failed;")) << r.out;
    EXPECT_TRUE(
        Has(r.out, "  failed: sound/en/q1.wav (cannot store " + tool / "sound/en/q1.wav" + ": Cannot create folder"))
        << r.out;
    // The transfer itself succeeded, so its status would hide the real reason.
    EXPECT_FALSE(Has(r.out, "(HTTP 200)")) << r.out;
}

TEST_F(SyncTool, AStoreThatCannotBeWrittenIsAFailureNotQuestionsAdded) {
    Publish(Document(Json::array({QuizItem("q1")})));
    ASSERT_EQ(Run({"--print-stored", "--data-dir", tool.str()}).code, 0);  // makes the store
    // A read-only store in a folder the program may write: root ignores the mode, so run as nobody.
    std::filesystem::permissions(tool / "settings.sqlite", std::filesystem::perms::owner_read |
                                                               std::filesystem::perms::group_read |
                                                               std::filesystem::perms::others_read);
    // Stays empty for an ordinary user, who is already bound by the file mode, and the program
    // then runs directly.
    std::vector<std::string> as;
    if (geteuid() == 0) {
        // Only the folder changes owner. The new user can then work in it, while the store inside
        // still belongs to root and can only be read.
        ASSERT_EQ(chown(tool.str().c_str(), 65534, 65534), 0);
        as = {"setpriv", "--reuid", "65534", "--regid", "65534", "--clear-groups"};
    }
    Result r = RunAs(as, {"--server", server.BaseUrl(), "--data-dir", tool.str(), "--yes", "--strict"});
    EXPECT_EQ(r.code, 4) << r.out;
    // The two streams are joined because the warning may come on either.
    EXPECT_TRUE(Has(r.err + r.out, "settings will not be kept")) << r.err;
    EXPECT_TRUE(Has(r.out, "  not kept: the stored catalogue could not be written")) << r.out;
}

TEST_F(SyncTool, WrongArgumentsAreRefusedWithTheUsage) {
    // In turn: no arguments, two opposite answers, an option without its value and an unknown
    // option.
    for (auto args : std::vector<std::vector<std::string>>{{}, {"--yes", "--no"}, {"--server"}, {"--fast"}}) {
        Result r = Run(args);
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(Has(r.err, "Usage: quizroom-sync")) << r.err;
    }
    // An option is never taken as a value, and the screenshot is a PNG.
    for (auto [args, message] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"--data-dir", "--yes"}, "--data-dir needs a value, not the option '--yes'"},
             {{"--screenshot", "--yes", "--yes"}, "--screenshot needs a value, not the option '--yes'"},
             {{"--screenshot", "half.jpg", "--yes"},
              "--screenshot writes a PNG picture: give a file name ending in .png, not 'half.jpg'"}}) {
        Result r = Run(args);
        EXPECT_EQ(r.code, 2) << r.out;
        EXPECT_TRUE(Has(r.err, "quizroom-sync: " + message)) << r.err;
    }
}

}  // namespace
