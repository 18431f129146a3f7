// The update check against a loopback content server: what it removes from the device, what it
// leaves in the document to download, and what it reports when the server fails.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <set>

#include "sync_fixture.h"

namespace {

// Adds nothing to the fixture. Check on its own may already delete stored records and their files,
// so a test that looks at the device after Check sees those removals without any download having
// run.
class SyncCheck : public SyncFixture {};

// One item is synced first, so each bad answer has something it could wrongly remove. The expected
// codes sort the failures: 0 for a refused connection, 1 for the 500 status, 2 for an answer that
// arrived but cannot be used as a catalogue.
TEST_F(SyncCheck, ServerFailuresReportIgnoreDownloadAndTouchNothing) {
    Publish(Document(Json::array({QuizItem("q1")})));
    Sync();
    ASSERT_EQ(StoredIds(), std::vector<std::string>{"Animals/q1"});
    server.ServeStatus("/broken/download", 500, "oops");
    server.ServeEmpty("/empty/download");
    server.Serve("/notjson/download", "<html>maintenance</html>", "text/html");
    server.Serve("/array/download", "[1, 2]", "application/json");
    // Answers that are JSON objects but no catalogue: read as one, each would remove everything.
    server.Serve("/maintenance/download", R"({"error": "down for maintenance"})", "application/json");
    // One list of the wrong type spoils the whole answer, even though the other list is a proper
    // empty array.
    server.Serve("/wrongtype/download", R"({"quizList": {"id": "q1"}, "misteryBoxList": []})", "application/json");
    // Here quizList is an array, so looking at the type of the list is not enough: its entries
    // must be objects too.
    server.Serve("/wrongitems/download", R"({"quizList": [1, 2], "hiddenObjectList": []})", "application/json");

    struct Case {
        std::string base;
        int code;
    };
    for (const Case& c :
         {Case{NetTestServer::RefusedUrl(""), 0}, Case{server.Url("/broken"), 1}, Case{server.Url("/empty"), 2},
          Case{server.Url("/notjson"), 2}, Case{server.Url("/array"), 2}, Case{server.Url("/maintenance"), 2},
          Case{server.Url("/wrongtype"), 2}, Case{server.Url("/wrongitems"), 2}}) {
        SCOPED_TRACE(c.base);
        DownloadManager::SetServerUrl(c.base);
        // Several cases share code 2, so a line left over from the previous case would satisfy the
        // HasLine below even if this one logged nothing.
        lines.clear();
        std::filesystem::remove(Stored("images/quiz/q1_A.png"));  // would drop q1 if anything looked
        auto [result, document] = Check();
        EXPECT_EQ(result, NetworkingCallback::IgnoreDownload);
        EXPECT_EQ(document, nullptr);
        EXPECT_TRUE(HasLine(
            "Not has Log instance => msg: [Loading Server data exception hash: " + std::to_string(c.code) + "]"));
        // No validate line means the stored files were not even tested, which is why the missing
        // picture did not cost q1 its record.
        EXPECT_EQ(CountLinesStartingWith("Test validate: "), 0);
        EXPECT_EQ(StoredIds(), std::vector<std::string>{"Animals/q1"});
    }
}

// The counterpart of the failure cases: a document that has its lists, all empty, is a valid
// answer, so the check goes on and removes what is stored. The report names the removed item by
// kind and id, without its theme.
TEST_F(SyncCheck, ThreeEmptyListsStillMeanNothingIsPublished) {
    Publish(Document(Json::array({QuizItem("q1")})));
    Sync();
    Publish(Document());
    auto [result, document] = Check();
    EXPECT_EQ(result, NetworkingCallback::UserChoice);
    EXPECT_TRUE(StoredIds().empty());
    EXPECT_FALSE(HasStored("images/quiz/q1.png"));
    EXPECT_EQ(DownloadManager::Report().removed, std::set<std::string>{"quiz/q1"});
}

TEST_F(SyncCheck, UnfinishedDownloadsOfGoneProcessesAreRemoved) {
    // The pid of a process that has ended names a write that will never be renamed.
    pid_t gone = fork();
    // The child leaves through _exit so that it neither runs the remaining tests nor the parent's
    // exit handlers.
    if (gone == 0) _exit(0);
    // Until it is waited for, the ended child remains a zombie that still holds its pid, and the
    // pid would look like that of a living process.
    waitpid(gone, nullptr, 0);
    std::string left = "images/quiz/q1.png.part-" + std::to_string(gone) + "-3";
    // This pid belongs to the test itself, which is alive, so the file counts as a write still
    // under way and must survive.
    std::string running = "images/quiz/q2.png.part-" + std::to_string(getpid()) + "-0";
    // The third name contains ".part-" but no pid after it, so matching on that text alone would
    // delete an ordinary file.
    for (auto name : {left, running, std::string("images/quiz/notes.part-of-it.txt")}) WriteFile(Stored(name), "x");
    Publish(Document(Json::array({QuizItem("q1")})));
    Check();
    EXPECT_FALSE(HasStored(left));
    EXPECT_TRUE(HasStored(running));
    EXPECT_TRUE(HasStored("images/quiz/notes.part-of-it.txt"));
}

// GetChangeDataFile counts items, one of each kind here, while GetTotalDownloadFiles counts the
// media paths that are filled in: 15 - 1 for the quiz, 1 + 4 + 4 for the box and 2 for the hidden
// object, 25 in all.
TEST_F(SyncCheck, NewItemsAreOfferedWithTheirFileCount) {
    Json quiz = QuizItem("q1");
    quiz["question_sound_pt"] = "";   // 14 files
    Json box = MisteryBoxItem("b1");  // picture, 4 tip sounds, 4 answer sounds
    Publish(Document(Json::array({quiz}), Json::array({box}), Json::array({HiddenObjectItem("h1")})));
    auto [result, document] = Check();
    ASSERT_EQ(result, NetworkingCallback::UserChoice);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(DownloadManager::GetChangeDataFile(document), 3);
    EXPECT_EQ(DownloadManager::GetTotalDownloadFiles(document), 14 + 9 + 2);
    EXPECT_TRUE(HasLine("Not has Log instance => msg: [Sucess from get server data]"));
    for (std::string step : {"data: ", "original: ", "validate: ", "local filter: ", "filter: "})
        EXPECT_EQ(CountLinesStartingWith(step), 1) << step;
}

TEST_F(SyncCheck, UnpublishedAndUnusableItemsAreDroppedFromTheDocument) {
    Json unpublished = QuizItem("q2");
    unpublished["deploy_state"] = "0";
    Json threeAnswers = QuizItem("q3");
    // Label and picture are both blanked because an option can live on either one. With neither,
    // the quiz has only three answers and is dropped.
    threeAnswers["answer_B_label"] = "";
    threeAnswers["answer_B_image"] = "";
    Json noHiddenImage = HiddenObjectItem("h1");
    noHiddenImage["hidden_image"] = "";
    Publish(Document(Json::array({QuizItem("q1"), unpublished, threeAnswers}), Json::array(),
                     Json::array({noHiddenImage})));
    auto [result, document] = Check();
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(document->quizList.size(), 1u);
    EXPECT_EQ(document->quizList[0].id, "q1");
    EXPECT_TRUE(document->hiddenObjectList.empty());
}

// The stamps on both sides are equal, so every item is filtered out. The document is still
// returned, only empty: a null document stands for a failed check, not for having nothing to do.
TEST_F(SyncCheck, UnchangedItemsAreNotOfferedAgain) {
    Publish(Document(Json::array({QuizItem("q1")}), Json::array({MisteryBoxItem("b1")}),
                     Json::array({HiddenObjectItem("h1")})));
    Sync();
    ASSERT_EQ(StoredIds().size(), 3u);
    auto [result, document] = Check();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(DownloadManager::GetChangeDataFile(document), 0);
    EXPECT_EQ(DownloadManager::GetTotalDownloadFiles(document), 0);
    EXPECT_EQ(StoredIds().size(), 3u);
    EXPECT_TRUE(HasStored("images/quiz/q1.png"));
}

// An item with deploy_state "0" is treated like one that is missing from the list, even though the
// server still sends it. q2 has the same stamp as before, so nothing is left to download.
TEST_F(SyncCheck, UnpublishedStoredItemIsRemovedWithItsFiles) {
    Publish(Document(Json::array({QuizItem("q1"), QuizItem("q2")})));
    Sync();
    ASSERT_TRUE(HasStored("images/quiz/q1_C.png"));
    Json gone = QuizItem("q1");
    gone["deploy_state"] = "0";
    Publish(Document(Json::array({gone, QuizItem("q2")})));
    auto [result, document] = Check();
    // Removed before anyone is asked: skipping the download keeps the removal.
    EXPECT_EQ(StoredIds(), std::vector<std::string>{"Animals/q2"});
    EXPECT_FALSE(HasStored("images/quiz/q1_C.png"));
    EXPECT_FALSE(HasStored("sound/pt/q1.wav"));
    EXPECT_TRUE(HasStored("images/quiz/q2.png"));
    EXPECT_EQ(DownloadManager::GetChangeDataFile(document), 0);
}

// Stamps are compared as text, so the trailing space in "v1 " is enough to make q1 a changed item.
// The old record and its files go during the check, and all 15 files are counted again, not just
// those that differ.
TEST_F(SyncCheck, ChangedItemIsRemovedAndOfferedAgain) {
    Publish(Document(Json::array({QuizItem("q1")})));
    Sync();
    // The same instant written differently is a different stamp.
    Publish(Document(Json::array({QuizItem("q1", "Animals", "v1 ")})));
    auto [result, document] = Check();
    EXPECT_TRUE(StoredIds().empty());
    EXPECT_FALSE(HasStored("images/quiz/q1.png"));
    EXPECT_EQ(DownloadManager::GetChangeDataFile(document), 1);
    EXPECT_EQ(DownloadManager::GetTotalDownloadFiles(document), 15);
}

// Two different keys are at work. A stored record stays as long as its id is published under
// whatever theme, but an offered item is matched by theme and id together. Animals/q1 therefore
// survives while Farm/q1 finds no stored partner and is offered as new.
TEST_F(SyncCheck, RehomedItemStaysInItsOldThemeAndIsOfferedForTheNewOne) {
    Publish(Document(Json::array({QuizItem("q1", "Animals")})));
    Sync();
    Publish(Document(Json::array({QuizItem("q1", "Farm")})));
    auto [result, document] = Check();
    EXPECT_EQ(StoredIds(), std::vector<std::string>{"Animals/q1"});
    EXPECT_EQ(DownloadManager::GetChangeDataFile(document), 1);
    Download(document);
    EXPECT_EQ(StoredIds(), (std::vector<std::string>{"Animals/q1", "Farm/q1"}));
}

// The stamp of q1 has not changed. It is offered again only because the incomplete record is
// removed before the document is filtered, which leaves nothing stored to match it. b1 has all its
// files and is untouched.
TEST_F(SyncCheck, DeletedStoredFileRemovesTheRecordAndReoffersIt) {
    Publish(Document(Json::array({QuizItem("q1")}), Json::array({MisteryBoxItem("b1")})));
    Sync();
    std::filesystem::remove(Stored("sound/en/q1_D.wav"));
    auto [result, document] = Check();
    EXPECT_EQ(StoredIds(), std::vector<std::string>{"Animals/b1"});
    EXPECT_FALSE(HasStored("images/quiz/q1.png"));  // its other files go with it
    EXPECT_TRUE(HasLine("Test validate: " + Stored("sound/en/q1_D.wav") + " => False"));
    ASSERT_EQ(DownloadManager::GetChangeDataFile(document), 1);
    EXPECT_EQ(document->quizList[0].id, "q1");
}

// Removing a record here deletes its files without asking whether another record names them. The
// first check drops q1 and the shared picture but still keeps q2; the second finds q2's picture
// missing, drops that record and offers it for download.
TEST_F(SyncCheck, RecordsSharingAPathFallTogetherOneCheckApart) {
    Json a = QuizItem("q1"), b = QuizItem("q2", "Farm");
    b["question_image"] = a["question_image"];
    Publish(Document(Json::array({a, b})));
    Sync();
    ASSERT_EQ(StoredIds().size(), 2u);
    Json gone = a;
    gone["deploy_state"] = "0";
    Publish(Document(Json::array({gone, b})));
    Check();
    EXPECT_EQ(StoredIds(), std::vector<std::string>{"Farm/q2"});
    EXPECT_FALSE(HasStored("images/quiz/q1.png"));
    auto [result, document] = Check();
    EXPECT_TRUE(StoredIds().empty());  // its shared picture went with q1
    ASSERT_EQ(DownloadManager::GetChangeDataFile(document), 1);
    EXPECT_EQ(document->quizList[0].id, "q2");
}

// With q1 gone its theme holds no records, and the stored data must not keep an empty Animals
// entry beside Farm.
TEST_F(SyncCheck, ThemeWithoutRecordsLeftDisappears) {
    Publish(Document(Json::array({QuizItem("q1", "Animals"), QuizItem("q2", "Farm")})));
    Sync();
    Publish(Document(Json::array({QuizItem("q2", "Farm")})));
    Check();
    GameData stored = DownloadManager::GetLocalData();
    ASSERT_EQ(stored.themes.size(), 1u);
    EXPECT_EQ(stored.themes[0].label, "Farm");
}

// The base ends in a slash and the second path starts with one, yet the joined address has exactly
// one between them. Asset paths get the same treatment for doubled slashes inside them.
TEST_F(SyncCheck, BindServerUrlAddsOneSlash) {
    DownloadManager::SetServerUrl("http://127.0.0.1:9/");
    EXPECT_EQ(DownloadManager::BindServerUrl("download"), "http://127.0.0.1:9/download");
    EXPECT_EQ(DownloadManager::BindServerUrl("/download"), "http://127.0.0.1:9/download");
    EXPECT_EQ(DownloadManager::BindAssetPath("image//a.png"), device / "image/a.png");
}

TEST_F(SyncCheck, ServerAddressComesFromTheOptionThenTheEnvironmentThenTheBuild) {
    // A value inherited from the shell that started the tests would hide the built-in address.
    unsetenv("QUIZROOM_SERVER");
    EXPECT_EQ(DownloadManager::ResolveServerUrl(""), QUIZROOM_SERVER_URL);
    setenv("QUIZROOM_SERVER", "http://127.0.0.1:1", 1);
    EXPECT_EQ(DownloadManager::ResolveServerUrl(""), "http://127.0.0.1:1");
    EXPECT_EQ(DownloadManager::ResolveServerUrl("http://127.0.0.1:2"), "http://127.0.0.1:2");
    // The environment belongs to the whole process, so the variable is taken out again before
    // other tests run.
    unsetenv("QUIZROOM_SERVER");
}

// The outside file sits next to the storage folder and its full path begins with the folder's own
// path, so comparing plain text prefixes would take it for an inner file. ValidateAsset answers
// false although the file exists, and RemoveStoreData leaves it alone.
TEST_F(SyncCheck, PathsLeavingTheStorageFolderAreNeverTestedOrDeleted) {
    std::string outside = device.str() + "-outside.png";
    WriteFile(outside, "keep me");
    std::string relative = "../" + std::filesystem::path(outside).filename().string();
    EXPECT_FALSE(DownloadManager::ValidateAsset(relative));
    DownloadManager::RemoveStoreData(relative);
    EXPECT_EQ(ReadFile(outside), "keep me");
    std::filesystem::remove(outside);
}

}  // namespace

namespace {

// FilterServerData exactly as written: nested walks, removing at once, converting every time.
void ReferenceFilterServerData(GameData& local, ApplicationData& server) {
    // Both inner loops run from the back, so erasing an element shifts only those already visited.
    // An unusable item is erased only if the walk reaches it: one whose unit has no stored records
    // stays in the document, and the real filter has to keep that too.
    for (size_t t = 0; t < local.themes.size(); ++t) {
        ThemeData& theme = local.themes[t];
        auto& records = *theme.quiz;
        for (int r = static_cast<int>(records.size()) - 1; r >= 0; --r) {
            auto& items = server.quizList;
            for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i) {
                if (items[i].unit != theme.label) continue;
                auto converted = items[i].GetData();
                if (!converted) {
                    items.erase(items.begin() + i);
                    continue;
                }
                if (converted->id != records[r]->id) continue;
                // Equal stamps drop the item, since the device is up to date; different stamps
                // drop the record and leave the item to be downloaded.
                if (converted->updateDate == records[r]->updateDate)
                    items.erase(items.begin() + i);
                else
                    records.erase(records.begin() + r);
                // A record settles at most one item, the last match in the list. With items q1@v0,
                // q1@v1 and a record q1@v1, the second item is erased and q1@v0 stays offered.
                // After a record is erased, index r no longer refers to it, so the walk must stop
                // here in any case.
                break;
            }
        }
    }
}

// Writes each record as theme/id@stamp, for example "T1/3@v0", in stored order, so comparing two
// results also compares their order.
std::vector<std::string> Ids(const GameData& data) {
    std::vector<std::string> ids;
    for (auto& theme : data.themes)
        for (auto& r : *theme.quiz) ids.push_back(theme.label + "/" + r->id + "@" + r->updateDate);
    return ids;
}
std::vector<std::string> Ids(const ApplicationData& data) {
    std::vector<std::string> ids;
    for (auto& item : data.quizList) ids.push_back(item.unit + "/" + item.id + "@" + item.update_at);
    return ids;
}

class SyncFilter : public SyncFixture {};

// Duplicated ids, items of other units, changed stamps and unusable items, mixed at random.
TEST_F(SyncFilter, FilterServerDataKeepsTheOutcomeOfTheNestedWalk) {
    // The fixed seed repeats the same rounds on every run, and the plain remainder in pick avoids
    // the library distributions, whose results may differ between implementations.
    std::mt19937 random(7);
    auto pick = [&](int n) { return static_cast<int>(random() % n); };
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        GameData stored;
        Json list = Json::array();
        for (int i = 0; i < 12; ++i) {
            // Twelve items are drawn from 6 ids and 3 units, only 18 pairs, so duplicates are
            // frequent.
            std::string id = std::to_string(pick(6)), unit = std::string("T").append(std::to_string(pick(3)));
            Json item = QuizItem(id, unit, std::string("v").append(std::to_string(pick(2))));
            // Without media paths no files are needed; the labels alone keep the items usable.
            for (auto& [key, value] : item.items())
                if (IsMediaKey(key)) value = "";
            // About one item in five cannot be converted.
            if (pick(5) == 0) item["correct_answer"] = "x";
            list.push_back(item);
            if (pick(2) == 0) {
                // About half the items also get a stored record. Its stamp and theme are drawn
                // anew, so it may match, differ in stamp or sit under another unit, and the answer
                // is reset so that the record converts even when the item does not.
                Json copy = item;
                copy["update_at"] = std::string("v").append(std::to_string(pick(2)));
                copy["correct_answer"] = "a";
                auto doc = ApplicationData::Read(Document(Json::array({copy})).dump());
                GameData::AddData(stored, doc->quizList[0].GetData(), std::string("T").append(std::to_string(pick(3))));
            }
        }
        auto document = ApplicationData::Read(Document(list).dump());
        GameData expectedLocal(stored);
        ApplicationData expectedServer = *document;
        ReferenceFilterServerData(expectedLocal, expectedServer);
        DownloadManager::SetLocalData(expectedLocal);  // prunes like the store does
        GameData copy(stored);
        // This must follow the store of the reference result, or FilterServerData would start from
        // data that is already filtered.
        DownloadManager::SetLocalData(copy);
        DownloadManager::FilterServerData(document);
        EXPECT_EQ(Ids(*document), Ids(expectedServer));
        EXPECT_EQ(Ids(DownloadManager::GetLocalData()), Ids(expectedLocal));
    }
}

}  // namespace
