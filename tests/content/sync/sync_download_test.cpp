// The content download against a loopback server with faults: progress, failure codes, what
// is stored and what never leaves the storage folder.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "sync_fixture.h"

namespace {

// The tests here publish first and damage the site afterwards, because Publish also puts the
// items' files on it.
class SyncDownload : public SyncFixture {
protected:
    // Checks, then downloads with a progress recorder; returns the "done/total" texts seen.
    std::vector<std::string> SyncRecordingProgress() {
        auto [result, document] = Check();
        std::vector<std::string> seen;
        if (!document) return seen;
        Download(document, [&](float, int done, int total) {
            std::string text = std::to_string(done) + "/" + std::to_string(total);
            // The callback can come several times with the same counts, so only changes are
            // recorded and the result does not depend on how often it fires.
            if (seen.empty() || seen.back() != text) seen.push_back(text);
        });
        return seen;
    }
};

// No check is needed before this download: a default document has no items, so the call is logged
// but no start line follows.
TEST_F(SyncDownload, EmptyDocumentEndsAtOnce) {
    Download(std::make_shared<ApplicationData>());
    EXPECT_TRUE(HasLine("Not has Log instance => msg: [Call Download Server]"));
    EXPECT_EQ(CountLinesStartingWith("Not has Log instance => msg: [Start"), 0);
}

TEST_F(SyncDownload, FifteenFilesReportProgressAndStoreTheItem) {
    Json item = QuizItem("17");
    Publish(Document(Json::array({item})));
    std::vector<std::string> seen = SyncRecordingProgress();
    std::vector<std::string> expected;
    // A full quiz has 3 files for the question and 3 for each of its 4 options, 15 in all, so
    // sixteen texts are expected, from "0/15" to "15/15".
    for (int i = 0; i <= 15; ++i) expected.push_back(std::to_string(i) + "/15");
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(HasLine("[QUIZ] [id: 17] [State: True] [Exception: ]"));
    EXPECT_EQ(ReadFile(Stored("images/quiz/17_C.png")), "bytes of images/quiz/17_C.png");
    GameData stored = DownloadManager::GetLocalData();
    ASSERT_EQ(stored.themes.size(), 1u);
    const auto& record = *stored.themes[0].quiz->at(0);
    EXPECT_EQ(record.questionImage, "images/quiz/17.png");  // the server's relative path
    EXPECT_EQ(record.updateDate, "v1");
    EXPECT_EQ(record.correctAnswer, 1);
}

TEST_F(SyncDownload, FailedFilesAreNotedAndTheValidRecordIsKept) {
    Json item = QuizItem("q1");
    Publish(Document(Json::array({item})));
    std::filesystem::remove(site / "sound/pt/q1.wav");    // 404: code 2
    std::filesystem::remove(site / "sound/en/q1_B.wav");  // 404: code 14
    WriteSite("sound/pt/q1_D.wav", "");                   // zero bytes: code 35
    Sync();
    // The codes number the files of a quiz: 0 to 2 are the question's picture, English and
    // Portuguese sound, and option n, counted from 0, has 3 + 10n, 4 + 10n and 5 + 10n in the same
    // order. The English sound of B is 4 + 10 = 14, the Portuguese one of D is 5 + 30 = 35.
    EXPECT_TRUE(HasLine("[QUIZ] [id: q1] [State: True] [Exception: 2>14>35]"));
    GameData stored = DownloadManager::GetLocalData();
    ASSERT_EQ(stored.themes.size(), 1u);
    const auto& record = *stored.themes[0].quiz->at(0);
    // A file that failed leaves an empty path in the record, so the record never names a file that
    // is not there; the paths beside it keep their values.
    EXPECT_EQ(record.questionSound_pt, "");
    EXPECT_EQ(record.answer[1].soundFile_en, "");
    EXPECT_EQ(record.answer[3].soundFile_pt, "");
    EXPECT_EQ(record.answer[3].soundFile_en, "sound/en/q1_D.wav");
    EXPECT_FALSE(HasStored("sound/pt/q1_D.wav"));
    EXPECT_EQ(CountLinesStartingWith("Not has Log instance => msg: [[Error on Downloading] Path: "), 3);
    EXPECT_EQ(CountLinesStartingWith("Not has Log instance => msg: [[Error on Downloading] Path: " +
                                     server.Url("/sound/pt/q1.wav") + " || to Store: " + Stored("sound/pt/q1.wav")),
              1);
}

// The emptied path makes the stored record incomplete, and that alone gets q1 offered again. q2 is
// whole and stays out of the document.
TEST_F(SyncDownload, AFileThatFailedIsFetchedAgainByTheNextCheck) {
    Publish(Document(Json::array({QuizItem("q1"), QuizItem("q2")})));
    std::filesystem::remove(site / "images/quiz/q1_C.png");
    Sync();
    ASSERT_EQ(DownloadManager::GetLocalData().themes[0].quiz->at(0)->answer[2].imageFile, "");
    ASSERT_EQ(DownloadManager::Report().failures.size(), 1u);
    EXPECT_EQ(DownloadManager::Report().failures[0].path, "images/quiz/q1_C.png");
    EXPECT_EQ(DownloadManager::Report().failures[0].status, 404);

    // Back on the server: the next check offers q1 again (its update stamp did not change), and
    // only q1.
    WriteSite("images/quiz/q1_C.png", "bytes of images/quiz/q1_C.png");
    auto [result, document] = Check();
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(document->quizList.size(), 1u);
    EXPECT_EQ(document->quizList[0].id, "q1");
    Download(document);
    // q1 now comes after q2 because its record was stored anew at the end of the theme.
    EXPECT_EQ(StoredIds(), (std::vector<std::string>{"Animals/q2", "Animals/q1"}));
    EXPECT_EQ(ReadFile(Stored("images/quiz/q1_C.png")), "bytes of images/quiz/q1_C.png");
    // Whole now: nothing is offered any more.
    EXPECT_EQ(DownloadManager::GetChangeDataFile(Check().second), 0);
}

TEST_F(SyncDownload, AKilledRunKeepsWhatWasStoredAndTheNextCheckOffersTheRest) {
    Publish(Document(Json::array({QuizItem("q1"), QuizItem("q2"), QuizItem("q3")})));
    auto [result, document] = Check();
    ASSERT_EQ(DownloadManager::GetChangeDataFile(document), 3);
    // The child works on its own copy of the memory, so whatever it stores reaches this process
    // only through the file on disk.
    pid_t child = fork();
    if (child == 0) {
        // Killed as the third item's first file is in: q1's store went at once and has landed;
        // q2's waits for the next second's store (unless a second has passed), so the kill
        // takes it.
        RunToEnd(DownloadManager::DownloadServerData(document, [](float, int done, int) {
            // Two items make 30 files, so 31 is the first file of the third.
            if (done == 31) {
                Prefs::Flush();
                raise(SIGKILL);
            }
        }));
        // Reached only if the kill never came; the child must not return into the test runner, and
        // the WIFSIGNALED check below then fails.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    // The parent's open store knows nothing of the child's writes, so it is closed and read again
    // from disk.
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(device / "settings.sqlite"));
    std::vector<std::string> kept = StoredIds();
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept[0], "Animals/q1");
    EXPECT_LE(kept.size(), 2u);
    auto [again, rest] = Check();
    ASSERT_NE(rest, nullptr);
    // However many records landed, one or two, each of the three items must be either stored or
    // offered, with none lost and none in both.
    ASSERT_EQ(kept.size() + rest->quizList.size(), 3u) << "what the kill lost is offered again";
    EXPECT_EQ(rest->quizList.back().id, "q3");
}

// Covers both outcomes in one run. h1 cannot do without its background and is discarded, while q1
// loses two pictures but still has labels in their place and is stored.
TEST_F(SyncDownload, InvalidatedRecordIsNotStoredAndItsOwnFilesGo) {
    Json stays = HiddenObjectItem("h0"), fails = HiddenObjectItem("h1"), quiz = QuizItem("q1");
    fails["answer_A_image"] = "images/hidden/h1_A.png";
    fails["hidden_image"] = stays["hidden_image"];  // one picture for both
    Publish(Document(Json::array({quiz}), Json::array(), Json::array({stays, fails})));
    std::filesystem::remove(site / "images/hidden/h1_bg.png");
    std::filesystem::remove(site / "images/quiz/q1_A.png");  // option A keeps its label
    std::filesystem::remove(site / "images/quiz/q1.png");    // the question keeps its label
    Sync();
    EXPECT_TRUE(HasLine("[MISSING OBJECT] [id: h1] [State: False] [Exception: 0]"));
    EXPECT_TRUE(HasLine("[QUIZ] [id: q1] [State: True] [Exception: 0>3]"));
    EXPECT_EQ(StoredIds(), (std::vector<std::string>{"Animals/q1", "Animals/h0"}));
    EXPECT_FALSE(HasStored("images/hidden/h1_A.png"));
    // The cleanup after h1 has to spare a picture that h0, stored in the same run, also uses.
    EXPECT_TRUE(HasStored("images/hidden/h0_obj.png"));  // h0 names it too
    // Not stored, so offered again; q1, stored without two files, is offered again too.
    auto [result, document] = Check();
    ASSERT_EQ(DownloadManager::GetChangeDataFile(document), 2);
    EXPECT_EQ(document->quizList[0].id, "q1");
    EXPECT_EQ(document->hiddenObjectList[0].id, "h1");
}

// With its label blank, option C rests on its picture alone. Losing that (code 3 + 20 = 23) leaves
// three answers, so the quiz is not stored and the files already fetched for it are deleted.
TEST_F(SyncDownload, QuizLosingAllOptionPicturesOfAnUnlabelledOptionIsDropped) {
    Json item = QuizItem("q1");
    item["answer_C_label"] = "";
    Publish(Document(Json::array({item})));
    std::filesystem::remove(site / "images/quiz/q1_C.png");
    Sync();
    EXPECT_TRUE(HasLine("[QUIZ] [id: q1] [State: False] [Exception: 23]"));
    EXPECT_TRUE(StoredIds().empty());
    EXPECT_FALSE(HasStored("images/quiz/q1.png"));
}

// Here the shared picture belongs to a record from an earlier sync. q0 is unchanged and not part
// of the second download, so the cleanup must look at the stored data and not just at the items
// being fetched.
TEST_F(SyncDownload, DroppedQuizKeepsTheFilesAStoredRecordNames) {
    Json stored = QuizItem("q0");
    stored["question_image"] = "images/shared.png";
    Publish(Document(Json::array({stored})));
    Sync();
    Json fails = QuizItem("q1");
    fails["question_image"] = "images/shared.png";
    fails["answer_C_label"] = "";
    Publish(Document(Json::array({stored, fails})));
    std::filesystem::remove(site / "images/quiz/q1_C.png");
    Sync();
    EXPECT_TRUE(HasLine("[QUIZ] [id: q1] [State: False] [Exception: 23]"));
    EXPECT_EQ(StoredIds(), (std::vector<std::string>{"Animals/q0"}));
    EXPECT_TRUE(HasStored("images/shared.png"));  // q0 still shows it
    EXPECT_FALSE(HasStored("images/quiz/q1_A.png"));
}

TEST_F(SyncDownload, StalledAndCutTransfersCountAsFailedFiles) {
    // The short limits make the stalled route fail quickly. They are static and hold for later
    // requests as well, so they are reset right after the sync.
    WebRequest::SetDefaultTimeouts({2, 0.3});
    Json item = QuizItem("q1");
    item["question_sound_en"] = "slow/q1.wav";
    item["question_sound_pt"] = "cut/q1.wav";
    Publish(Document(Json::array({item})));
    std::filesystem::remove_all(site / "slow");  // served by the faulty routes, not the folder
    std::filesystem::remove_all(site / "cut");
    server.ServeStall("/slow/q1.wav", 100, 5);
    server.ServeTruncated("/cut/q1.wav", 100);
    Sync();
    WebRequest::SetDefaultTimeouts({});
    EXPECT_TRUE(HasLine("[QUIZ] [id: q1] [State: True] [Exception: 1>2]"));
    // Part of each body did arrive, but nothing may remain under the final name, where it would
    // pass for a complete file.
    EXPECT_FALSE(HasStored("slow/q1.wav"));
    EXPECT_FALSE(HasStored("cut/q1.wav"));
}

// Three ways out are tried: climbing at once, climbing after stepping into images, and a path that
// looks harmless as text but passes through a link. The last one can only be caught by resolving
// links on the device.
TEST_F(SyncDownload, PathsLeavingTheStorageFolderAreRefused) {
    TempDir outside;
    std::filesystem::create_directory_symlink(outside.path(), device / "elsewhere");
    std::string escape = "../" + std::filesystem::path(outside.str()).filename().string() + "/escape.png";
    Json item = QuizItem("q1");
    item["question_image"] = escape;
    item["answer_A_image"] = "images/../../" + escape;
    item["answer_B_image"] = "elsewhere/linked.png";  // through a link on the device
    Publish(Document(Json::array({item})));
    WriteSite("elsewhere/linked.png", "served");
    Sync();
    EXPECT_TRUE(HasLine("[QUIZ] [id: q1] [State: True] [Exception: 0>3>13]"));
    EXPECT_TRUE(std::filesystem::is_empty(outside.path()));
    // The path is refused before anything is requested, even though the server has the file.
    EXPECT_EQ(server.Requests("/elsewhere/linked.png"), 0);
    GameData stored = DownloadManager::GetLocalData();
    EXPECT_EQ(stored.themes.at(0).quiz->at(0)->questionImage, "");
    EXPECT_EQ(stored.themes.at(0).quiz->at(0)->answer[1].imageFile, "");
}

// The settings store and the log live in the storage folder too; a media path naming the store
// (or one of its journal files) would overwrite, and later delete, the stored catalogue and every
// setting.
TEST_F(SyncDownload, PathsNamingTheSettingsStoreAreRefused) {
    Json item = QuizItem("q1");
    item["question_image"] = "settings.sqlite";
    // The leading slash here and the "./" below name the same places as the bare names would, so
    // comparing the raw text with a list of names would miss them.
    item["answer_A_image"] = "/settings.sqlite-journal";
    item["answer_B_image"] = "./settings.sqlite-wal";
    item["answer_C_image"] = "LogData.txt";
    Publish(Document(Json::array({item})));
    WriteSite("settings.sqlite-journal", "served");
    Sync();
    EXPECT_TRUE(HasLine("[QUIZ] [id: q1] [State: True] [Exception: 0>3>13>23]"));
    EXPECT_NE(ReadFile(Stored("settings.sqlite")), "bytes of settings.sqlite");
    // SQLite may create a journal file of its own, so its existence proves nothing; only the
    // served content would show that the download wrote it.
    EXPECT_FALSE(HasStored("settings.sqlite-journal") && ReadFile(Stored("settings.sqlite-journal")) == "served");
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(Stored("settings.sqlite")));  // the catalogue is still there on disk
    EXPECT_EQ(StoredIds(), (std::vector<std::string>{"Animals/q1"}));
}

// `--data-dir .` names the working folder: its files are inside it like any other folder's.
TEST_F(SyncDownload, DataFolderGivenAsTheWorkingFolderStoresItsFiles) {
    auto before = std::filesystem::current_path();
    std::filesystem::current_path(device.path());
    // Configured after the change of folder, so that "." means the device folder.
    Application::Configure({".", ".", true});
    Json item = QuizItem("q1");
    item["answer_A_image"] = "LogData.txt";
    Publish(Document(Json::array({item})));
    Sync();
    // The working folder is shared by the whole process and must not stay inside a folder made for
    // this test.
    std::filesystem::current_path(before);
    // Code 3 alone shows both sides: the log is still recognised as reserved under ".", and the
    // other fourteen paths count as inside.
    EXPECT_TRUE(HasLine("[QUIZ] [id: q1] [State: True] [Exception: 3]"));  // the log stays the log
    EXPECT_TRUE(HasStored("images/quiz/q1.png"));
}

TEST_F(SyncDownload, ItemsSharingAPathFetchItForEach) {
    Json a = QuizItem("q1"), b = QuizItem("q2");
    a["question_image"] = b["question_image"] = "images/shared.png";
    Publish(Document(Json::array({a, b})));
    Sync();
    EXPECT_EQ(server.Requests("/images/shared.png"), 2);  // the second replaces the first's file
    EXPECT_TRUE(HasStored("images/shared.png"));
    EXPECT_EQ(StoredIds(), (std::vector<std::string>{"Animals/q1", "Animals/q2"}));
}

TEST_F(SyncDownload, FileNamesWithSpacesAreFetchedEscaped) {
    Json item = QuizItem("q1");
    // Both the space and the percent sign need escaping in the request, since "%b." would be read
    // as a broken escape. The file on the device keeps the plain name.
    item["question_image"] = "images/Magic Box/a%b.png";
    Publish(Document(Json::array({item})));
    Sync();
    EXPECT_TRUE(HasLine("[QUIZ] [id: q1] [State: True] [Exception: ]"));
    EXPECT_EQ(ReadFile(Stored("images/Magic Box/a%b.png")), "bytes of images/Magic Box/a%b.png");
}

TEST_F(SyncDownload, WriteThatFailsCountsAsAFailedFile) {
    Json item = QuizItem("q1");
    Publish(Document(Json::array({item})));
    // With a file in the place of the sound folder, no folder can be created below it. The 2
    // question sounds and 8 option sounds fail, 10 in all, while the picture codes 0, 3, 13, 23
    // and 33 are absent from the list.
    WriteFile(Stored("sound"), "a file where a folder must go");
    Sync();
    EXPECT_TRUE(HasLine("[QUIZ] [id: q1] [State: True] [Exception: 1>2>4>5>14>15>24>25>34>35]"));
    EXPECT_EQ(CountLinesStartingWith("Downloading expection: 1"), 10);
}

}  // namespace
