// From workbooks to a device: quizroom-author publish writes a folder, a web server serves it
// (the loopback test server, and nginx when it is installed), quizroom-sync --yes downloads it,
// and the stored catalogue is the imported one. An edited question is then the only download.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>

#include "catalogue/record_json.h"
#include "content/publish/xlsx_writer.h"
#include "net_test_server.h"
#include "test_support.h"

// The tests run the built quizroom-author and quizroom-sync programs as separate processes and
// judge them by exit code, printed text, the server's request counts and the stored catalogue. The
// fixture copies three sample workbooks into a temporary folder, publishes from there into site,
// and syncs into device. Each test must publish before it syncs, and reads the result back through
// quizroom-sync --print-stored. The first test then edits a workbook copy and repeats the cycle in
// the same folders, so the second round shows only the difference.
extern char** environ;

namespace fs = std::filesystem;

namespace {

const std::string kShipped = QUIZROOM_FIXTURES_DIR "/../../authoring/xls/";
const std::string kAssets = QUIZROOM_ASSETS_DIR;

// A file that cannot be opened reads as an empty string, so callers see missing content and no
// error.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The command line goes through a shell, so each argument is wrapped in single quotes. A quote
// inside closes the string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
std::string Quoted(const std::string& arg) {
    std::string out = "'";
    for (char c : arg) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The search resumes one character after the last match, so overlapping matches count: "aa" occurs
// twice in "aaa".
int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class PublishRoundTrip : public testing::Test {
protected:
    struct Result {
        int code;
        std::string out, err;
    };
    // Both output streams go to fixed names in logs, which the next Run overwrites; the Result
    // holds copies, so earlier results stay usable. The SDL variables let the programs run without
    // a screen or a sound device.
    Result Run(const std::string& program, const std::vector<std::string>& args) {
        std::string command =
            "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + Quoted(QUIZROOM_BIN_DIR "/" + program);
        for (auto& arg : args) command.append(" ").append(Quoted(arg));
        command.append(" >").append(Quoted(logs / "stdout.txt")).append(" 2>").append(Quoted(logs / "stderr.txt"));
        int status = std::system(command.c_str());
        // std::system returns a wait status, not an exit code. When the shell did not exit
        // normally the code is -1, which no check for 0 accepts.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(logs / "stdout.txt"),
                ReadFile(logs / "stderr.txt")};
    }
    // Tests work on copies because one of them edits quiz.xlsx; the shipped workbooks must stay as
    // they are.
    void SetUp() override {
        for (auto name : {"quiz.xlsx", "missing_object.xlsx", "magic_box.xlsx"})
            fs::copy_file(kShipped + name, books / name);
    }
    // Names are given without an extension, so quizroom-author finds the .xlsx copies by itself.
    // Both import and publish accept these three flags.
    std::vector<std::string> Workbooks() {
        return {"--quiz",      books / "quiz",     "--missing-object", books / "missing_object",
                "--magic-box", books / "magic_box"};
    }
    // Publishing again writes to the same site folder, and that is what lets the second run tell
    // changed questions from unchanged ones.
    Result Publish() {
        auto args = std::vector<std::string>{"publish", "--app-data", kAssets, "--out", site.str()};
        for (auto& a : Workbooks()) args.push_back(a);
        return Run("quizroom-author", args);
    }
    // The data folder is the same at each call, so a later sync starts from what the earlier one
    // stored.
    Result Sync(const std::string& server) {
        return Run("quizroom-sync", {"--server", server, "--data-dir", device.str(), "--yes", "--verbose"});
    }
    // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
    // function that returns Json. Output that does not parse becomes a null Json.
    Json Stored() {
        Result r = Run("quizroom-sync", {"--print-stored", "--data-dir", device.str()});
        EXPECT_EQ(r.code, 0) << r.err;
        return ParseJson(r.out).value_or(Json());
    }
    // The imported catalogue as the device would store it: server paths (below Resources/), no
    // ids or stamps, only the three kinds the server carries.
    Json Comparable(Json themes, const std::string& prefix) {
        // Records are grouped by theme label and then by kind. A theme without records leaves no
        // entry, so an empty theme on one side alone is no difference; the order of records within
        // a kind does count.
        Json out = Json::object();
        for (auto& theme : themes) {
            // A kind the theme lacks is created as null by operator[], and a loop over null does
            // nothing. This is one reason the themes are taken by value.
            for (auto kind : {"quiz", "hiddenObject", "misteryBox"}) {
                for (auto& record : theme[kind]) {
                    // Setting both fields to "" rather than erasing them makes the two sides equal
                    // even when one of them had no such key.
                    record["id"] = "", record["updateDate"] = "";
                    // A std::function is needed because the lambda calls itself. With the prefix
                    // "/a/Resources/", "/a/Resources/sound/x.wav" becomes "sound/x.wav"; with an
                    // empty prefix each string stays as it is.
                    std::function<void(Json&)> strip = [&](Json& j) {
                        if (j.is_string() && j.get<std::string>().starts_with(prefix))
                            j = j.get<std::string>().substr(prefix.size());
                        else if (j.is_structured())
                            for (auto& e : j) strip(e);
                    };
                    strip(record);
                    out[theme["label"].get<std::string>()][kind].push_back(record);
                }
            }
        }
        return out;
    }

    // books holds the workbook copies, site the published folder, device the data folder of
    // quizroom-sync, and logs the captured output and imported.json. GoogleTest builds a new
    // fixture for each test, so nothing carries over.
    TempDir books, site, device, logs;
};

// On a const Json, operator[] does not create a missing key, so each theme passed in must already
// hold all three kinds.
size_t Records(const Json& themes) {
    size_t n = 0;
    for (auto& theme : themes) n += theme["quiz"].size() + theme["hiddenObject"].size() + theme["misteryBox"].size();
    return n;
}

// The media paths a record names.
std::vector<std::string> Paths(const Json& record, const std::string& prefix) {
    // The walk descends through nested arrays and objects, and a path named twice is listed twice.
    std::vector<std::string> out;
    std::function<void(const Json&)> walk = [&](const Json& j) {
        if (j.is_string() && j.get<std::string>().starts_with(prefix)) out.push_back(j.get<std::string>());
        if (j.is_structured())
            for (auto& e : j) walk(e);
    };
    walk(record);
    return out;
}

// A quiz answer held by one cell of the workbook and by no other text of the catalogue, in a
// question whose files no other question names: editing it changes that question alone. Found,
// not written down, so that new sample content keeps the test meaningful.
struct Edit {
    // The part is the XML file inside the workbook that holds the text, label is the answer before
    // the edit, and question is its imported record.
    std::string part, label;
    Json question;
};
std::optional<Edit> OneAnswer(const Json& themes, const std::string& workbook, const std::string& prefix) {
    std::string all = themes.dump();
    std::vector<std::pair<std::string, std::string>> parts{{"xl/sharedStrings.xml", ""}};
    for (int i = 1; i < 100; ++i) parts.push_back({"xl/worksheets/sheet" + std::to_string(i) + ".xml", ""});
    for (auto& [name, text] : parts) text = ReadXlsxPart(workbook, name);
    for (auto& theme : themes) {
        for (auto& question : theme["quiz"]) {
            bool alone = true;
            // Dumping the path adds its quotes and escapes, so only a whole string value matches
            // and never the tail of a longer path. One match in the whole catalogue means that no
            // other question shares the file.
            for (auto& path : Paths(question, prefix)) alone = alone && Count(all, Json(path).dump()) == 1;
            for (auto& answer : question["answer"]) {
                std::string label = answer["label"];
                // The label must also be unique as a whole string value, or the edit could alter a
                // second question.
                if (!alone || label.empty() || Count(all, Json(label).dump()) != 1) continue;
                int cells = 0;
                std::string part;
                // Matching from ">" to "<" demands the whole text of an XML element. A label with
                // "&" is escaped in the XML, does not match, and is passed over.
                for (auto& [name, text] : parts)
                    if (int n = Count(text, ">" + label + "<")) cells += n, part = name;
                // A total of exactly one means that part names the only place to edit; with more,
                // it would name just the last part that matched.
                if (cells == 1) return Edit{part, label, question};
            }
        }
    }
    return std::nullopt;
}

TEST_F(PublishRoundTrip, TheDeviceStoresWhatWasImportedAndThenOnlyTheEditedQuestion) {
    Result imported = Run("quizroom-author", [&] {
        auto args = std::vector<std::string>{"import", "--app-data", kAssets, "--out", logs / "imported.json"};
        for (auto& a : Workbooks()) args.push_back(a);
        return args;
    }());
    ASSERT_EQ(imported.code, 0) << imported.err;
    EXPECT_EQ(imported.err.find("warning"), std::string::npos) << imported.err;  // every file it names is there
    Json catalogue = ParseJson(ReadFile(logs / "imported.json")).value()["data"]["themes"];
    const int questions = static_cast<int>(Records(catalogue));
    ASSERT_GT(questions, 0);

    Result published = Publish();
    ASSERT_EQ(published.code, 0) << published.err;
    // On a first publish all questions count as new: with 40 of them the text sought is "40
    // questions (40 new".
    EXPECT_NE(published.err.find(std::to_string(questions) + " questions (" + std::to_string(questions) + " new"),
              std::string::npos)
        << published.err;

    NetTestServer server;
    server.Mount("/", site.str());
    Result synced = Sync(server.BaseUrl());
    ASSERT_EQ(synced.code, 0) << synced.err;
    EXPECT_EQ(Count(synced.out, "[State: True] [Exception: ]"), questions) << synced.out;
    Json stored = Stored()["themes"];
    const std::string prefix = kAssets + "/Resources/";
    // Two empty catalogues would compare equal, so this check keeps the next one meaningful.
    EXPECT_FALSE(Comparable(stored, "").empty());
    // The device stores paths already below Resources/, hence the empty prefix on its side.
    EXPECT_EQ(Comparable(stored, ""), Comparable(catalogue, prefix));

    // One answer edited: the question keeps its id and it alone is fetched again, every file of it once.
    auto edit = OneAnswer(catalogue, books / "quiz.xlsx", prefix);
    ASSERT_TRUE(edit) << "no quiz answer of the sample content can be edited alone";
    // The text grows inside its element: ">Paris<" becomes ">Paris (edited)<".
    ASSERT_TRUE(EditXlsx(books / "quiz.xlsx", edit->part, ">" + edit->label + "<", ">" + edit->label + " (edited)<"));
    published = Publish();
    ASSERT_EQ(published.code, 0) << published.err;
    EXPECT_NE(published.err.find("(0 new, 1 changed, " + std::to_string(questions - 1) + " unchanged)"),
              std::string::npos)
        << published.err;
    // The server keeps counting across both syncs, so the total is taken here and subtracted
    // later.
    int before = server.Requests();
    synced = Sync(server.BaseUrl());
    ASSERT_EQ(synced.code, 0) << synced.err;
    EXPECT_EQ(Count(synced.out, "[QUIZ] [id:"), 1) << synced.out;
    EXPECT_EQ(Count(synced.out, "[MAGIC BOX] [id:") + Count(synced.out, "[MISSING OBJECT] [id:"), 0) << synced.out;
    auto files = Paths(edit->question, prefix);
    // OneAnswer allows only files named once in the catalogue, so the list has no duplicates. A
    // question with three files makes four requests.
    EXPECT_EQ(server.Requests() - before, 1 + static_cast<int>(files.size()));  // the document, then its files
    // Two requests per file: one from the first sync and one from the second.
    for (auto& file : files) EXPECT_EQ(server.Requests("/" + file.substr(prefix.size())), 2) << file;
    EXPECT_NE(Stored().dump().find(Json(edit->label + " (edited)").dump()), std::string::npos);
}

// A good sync first fills the device, so that "changes nothing" is tested against real content.
// The exit code of the second sync is not checked, only its messages and the store.
TEST_F(PublishRoundTrip, AServedPackagedCatalogueIsToldAndChangesNothing) {
    ASSERT_EQ(Publish().code, 0);
    NetTestServer published;
    published.Mount("/", site.str());
    ASSERT_EQ(Sync(published.BaseUrl()).code, 0);
    Json before = Stored();
    ASSERT_FALSE(before["themes"].empty());

    NetTestServer server;
    server.Serve("/download", ReadFile(kAssets + "/Resources/InternalGameData.json"), "application/json");
    Result r = Sync(server.BaseUrl());
    EXPECT_EQ(Stored(), before);
    EXPECT_NE(r.out.find("it is a packaged catalogue (InternalGameData.json), not a content server document"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("Loading Server data exception hash: 2"), std::string::npos) << r.out;
}

// nginx on a loopback port with a configuration of our own, in the foreground, as a child.
class Nginx {
public:
    // An empty result means that none of these places has nginx, and the test is then skipped.
    static std::string Program() {
        for (auto path : {"/usr/sbin/nginx", "/usr/bin/nginx", "/usr/local/sbin/nginx"})
            if (fs::exists(path)) return path;
        return {};
    }
    Nginx(const std::string& program, const std::string& root) {
        std::string url = NetTestServer::RefusedUrl("");
        port_ = url.substr(url.rfind(':') + 1);
        // The stream is a temporary, so the file is flushed and closed before nginx is started.
        // Logs, pid file and temporary paths all lie in dir, which spares the test any system
        // folder. Without a daemon or master process, pid_ is the one process to stop.
        std::ofstream(dir / "nginx.conf")
            << "daemon off;\nmaster_process off;\npid " << dir / "nginx.pid"
            << ";\nerror_log " << dir / "error.log"
            << ";\nevents {}\nhttp {\n  access_log " << dir / "access.log"
            << ";\n  client_body_temp_path " << dir / "body"
            << ";\n  proxy_temp_path " << dir / "proxy"
            << ";\n  fastcgi_temp_path " << dir / "fcgi"
            << ";\n  uwsgi_temp_path " << dir / "uwsgi"
            << ";\n  scgi_temp_path " << dir / "scgi"
            << ";\n  types { image/png png; audio/wav wav; }\n  default_type application/octet-stream;\n"
            << "  server {\n    listen 127.0.0.1:" << port_ << ";\n    root " << root
            << ";\n    location / { try_files $uri =404; }\n  }\n}\n";
        std::string prefix = dir.str() + "/", conf = dir / "nginx.conf", log = dir / "error.log";
        // posix_spawn wants mutable pointers and a closing nullptr. The strings behind prefix,
        // conf and log must live until the call returns.
        std::vector<char*> argv{const_cast<char*>(program.c_str()),
                                const_cast<char*>("-p"),
                                prefix.data(),
                                const_cast<char*>("-c"),
                                conf.data(),
                                const_cast<char*>("-e"),
                                log.data(),
                                nullptr};
        // With pid_ at -1, Ready gives up at once and the destructor has nothing to stop.
        if (posix_spawn(&pid_, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) pid_ = -1;
    }
    // Waiting after the signal reaps the child, and it has ended before dir, a member destroyed
    // after this body, goes away.
    ~Nginx() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    // Waits until it answers (it may also have failed to start: see the error log).
    bool Ready() {
        // At most 500 tries with 10 ms between them, so about five seconds when nothing answers.
        for (int i = 0; i < 500 && pid_ > 0; ++i) {
            // A match means that nginx has exited and is now reaped. Clearing pid_ keeps the
            // destructor from signalling a number the system may have given to another process.
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                return false;
            }
            int fd = socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            address.sin_port = htons(static_cast<uint16_t>(std::stoi(port_)));
            // An accepted connection is proof enough that nginx listens; no request is sent. Each
            // try uses a new socket, as one whose connect failed should not be reused.
            bool up = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
            close(fd);
            if (up) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    std::string Url() const { return "http://127.0.0.1:" + port_; }
    std::string Log() const { return ReadFile(dir / "error.log"); }

private:
    TempDir dir;
    std::string port_;
    pid_t pid_ = -1;
};

TEST_F(PublishRoundTrip, NginxServesThePublishedFolder) {
    std::string program = Nginx::Program();
    if (program.empty()) GTEST_SKIP() << "nginx is not installed";
    ASSERT_EQ(Publish().code, 0);
    Nginx nginx(program, site.str());
    ASSERT_TRUE(nginx.Ready()) << nginx.Log();
    Result synced = Sync(nginx.Url());
    ASSERT_EQ(synced.code, 0) << synced.err;
    // Every published item stored with all its files, "Magic Box" folders (a space in the path)
    // included.
    Json published = ParseJson(ReadFile(site / "download")).value_or(Json());
    // If the document did not parse, the lists are null with size 0, and the check that follows
    // stops the test.
    size_t items =
        published["quizList"].size() + published["misteryBoxList"].size() + published["hiddenObjectList"].size();
    ASSERT_GT(items, 0u);
    EXPECT_EQ(Count(synced.out, "[State: True] [Exception: ]"), static_cast<int>(items)) << synced.out << nginx.Log();
    Json stored = Stored()["themes"];
    size_t records = 0;
    for (auto& theme : stored)
        records += theme["quiz"].size() + theme["hiddenObject"].size() + theme["misteryBox"].size();
    EXPECT_EQ(records, items);
    EXPECT_TRUE(fs::exists(device / "sound/Magic Box/en/box_sun_tip_a.wav"));
}

}  // namespace
