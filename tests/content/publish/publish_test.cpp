// Publishing workbooks into a content server folder: the document's shape, stable ids, stamps that
// change exactly when an item changed, withdrawn items, and nothing written when something fails.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/publish/publisher.h"
#include "content/sync/server_records.h"
#include "platform/application.h"
#include "platform/json.h"
#include "test_support.h"
#include "xlsx_writer.h"

namespace fs = std::filesystem;

namespace {

// These nine titles match the nine cells of QuizRow by position, so a column put in the middle
// here needs a cell at the same place there. A column appended at the end leaves plain rows valid:
// they simply have no cell for it.
const std::vector<std::string> kQuizHeader{
    "Category",         "Question Label",   "Question Image",   "Question Sound [en]", "Answer Label (a)",
    "Answer Label (b)", "Answer Label (c)", "Answer Label (d)", "Correct Answer"};

// Builds a row whose category is Blue and whose correct answer is c; a test can vary the
// question's label, image and sound and the first answer. An empty argument leaves that cell out
// of the workbook, because SheetXml skips empty cells.
std::vector<std::string> QuizRow(const std::string& label, const std::string& image = "", const std::string& sound = "",
                                 const std::string& answerA = "Cat") {
    return {"Blue", label, image, sound, answerA, "Dog", "Lion", "Cow", "c"};
}

// A file that is absent or cannot be opened gives an empty string, the same as an empty file.
// Tests that care about the difference check fs::exists as well.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces a file that is already there. The stream is a temporary, so the bytes are flushed and
// the file closed before the function returns, and the publisher can read it at once.
void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Holds one teacher's setup: Media() puts pictures and sounds below app, Quiz() writes the
// workbook into work, Run() publishes both into out, and Document() and QuizItems() read the
// result back. Calling Run() again publishes over the earlier result, which is how the tests
// compare one publish with the next.
class Publish : public testing::Test {
protected:
    // GoogleTest makes a new fixture for each test, and with it new temporary folders, so the
    // application's paths have to be set again each time.
    void SetUp() override { Application::Configure({device.str(), app.str(), false}); }

    // The name is relative to Resources/, so "image/cat.png" lands in app/Resources/image/cat.png.
    // Calling it again with other bytes stands for a teacher replacing the file.
    void Media(const std::string& resource, const std::string& bytes) {
        WriteFile(app / ("Resources/" + resource), bytes);
    }
    // Each call replaces the whole workbook. A failed ASSERT leaves this helper but not the
    // calling test, which goes on and is still reported as failed.
    void Quiz(const std::vector<std::pair<std::string, XlsxRows>>& sheets) {
        ASSERT_TRUE(WriteXlsx(work / "quiz.xlsx", sheets));
    }
    PublishResult Run(const std::string& stamp, bool prune = false) {
        PublishOptions options;
        options.appData = app.str();
        options.quiz = work / "quiz";
        // These two kinds are named only while their workbook exists, so deleting boxes.xlsx
        // between two runs means "do not publish this kind". The Quiz is named even when its file
        // is gone, which the "no workbook" failure case relies on.
        if (fs::exists(work / "objects.xlsx")) options.missingObject = work / "objects";
        if (fs::exists(work / "boxes.xlsx")) options.magicBox = work / "boxes";
        options.out = out.str();
        options.prune = prune;
        // A fixed clock makes stamps predictable, and passing the same stamp to two runs shows
        // what happens when time has not moved on.
        options.now = [stamp] { return stamp; };
        return Publisher::Publish(options);
    }
    Json Document() { return ParseJson(ReadFile(out / "download")).value(); }
    // The quiz items by question label.
    std::map<std::string, Json> QuizItems() {
        // Items that share a label collapse into the last one here, so a test with repeated or
        // empty labels has to look at the list from Document() instead.
        std::map<std::string, Json> items;
        Json doc = Document();
        for (auto& item : doc["quizList"]) items[item["question_label"]] = item;
        return items;
    }
    // Collects files and folders at any depth below out whose name starts with a dot. The tests
    // expect none after a publish, whether it succeeded or failed, so working files left behind
    // show up here.
    std::vector<std::string> Hidden() {
        std::vector<std::string> names;
        for (auto& entry : fs::recursive_directory_iterator(out.path()))
            if (entry.path().filename().string().starts_with(".")) names.push_back(entry.path().string());
        return names;
    }

    // Joining one of these with "/" gives a string, which lets the expected error texts below be
    // put together with "+".
    TempDir device, app, work, out;
};

TEST_F(Publish, TheDocumentHasTheServerShapeAndNamesFilesThatAreThere) {
    Media("image/cat.png", "cat picture");
    // The sheet calls this file "Leão.mp3". It is found with the accent folded, with the extension
    // .wav, and in the folder named by the [en] of the column title; "dica.mp3" under [pt] is
    // found the same way.
    Media("sound/Quiz/en/Leao.wav", "lion voice");
    Media("image/room.png", "room"), Media("image/key.png", "key"), Media("image/box.png", "box");
    Media("sound/Magic Box/pt/dica.wav", "tip voice");
    // The sheet name becomes the item's unit. Items follow sheet order and then row order, so the
    // two Animals rows are at 0 and 1 and the Space row is at 2.
    Quiz({{"Animals", {kQuizHeader, QuizRow("Which one purrs?", "cat.png", "Leão.mp3"), QuizRow("Which one barks?")}},
          {"Space", {kQuizHeader, QuizRow("Which one is a star?")}}});
    ASSERT_TRUE(WriteXlsx(work / "objects.xlsx",
                          {{"Animals",
                            {{"Category", "Question Image", "Hidden Image", "Answer Label (a)", "Answer Label (b)",
                              "Answer Label (c)", "Answer Label (d)", "Correct Answer"},
                             {"Red", "room.png", "key.png", "Key", "Cup", "Hat", "Pen", "A"}}}}));
    ASSERT_TRUE(
        WriteXlsx(work / "boxes.xlsx",
                  {{"Space",
                    {{"Category", "Question Image", "Tip Label (a)", "Tip Sound (a) [pt]", "Answer Label (a)",
                      "Answer Label (b)", "Answer Label (c)", "Answer Label (d)", "Correct Answer"},
                     {"Special Events", "box.png", "It shines", "dica.mp3", "Sun", "Moon", "Star", "Comet", "d"}}}}));

    PublishResult r = Run("T1");
    ASSERT_TRUE(r.ok) << r.error;
    // Counts all kinds together: three quiz rows, one missing object and one magic box.
    EXPECT_EQ(r.added, 5);
    EXPECT_TRUE(r.warnings.empty());
    std::string text = ReadFile(out / "download");
    Json doc = ParseJson(text).value();

    // The keys are compared as a sequence, so the order of the three lists is part of what is
    // checked, not just their presence.
    std::vector<std::string> keys;
    for (auto& [key, value] : doc.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"quizList", "misteryBoxList", "hiddenObjectList"}));
    for (auto& [list, items] : doc.items())
        for (auto& item : items)
            for (auto& [key, value] : item.items()) EXPECT_TRUE(value.is_string()) << list << " " << key;

    Json quiz = doc["quizList"][0];
    std::vector<std::string> quizKeys;
    for (auto& [key, value] : quiz.items()) quizKeys.push_back(key);
    // An item carries its full set of fields even though the row filled in fewer; cells left empty
    // do not shorten it.
    EXPECT_EQ(quizKeys.size(), 28u);
    EXPECT_EQ(quizKeys[0], "id");
    EXPECT_EQ(quizKeys[7], "deploy_state");
    EXPECT_EQ(quiz["unit"], "Animals");
    EXPECT_EQ(quiz["category"], "Blue");
    EXPECT_EQ(quiz["correct_answer"], "c");
    EXPECT_EQ(quiz["deploy_state"], "1");
    // Both stamps are equal on an item's first publish; afterwards update_at moves and create_at
    // stays.
    EXPECT_EQ(quiz["update_at"], "T1");
    EXPECT_EQ(quiz["create_at"], "T1");
    // The media path rule's names, below Resources/, copied there.
    EXPECT_EQ(quiz["question_image"], "image/cat.png");
    EXPECT_EQ(quiz["question_sound_en"], "sound/Quiz/en/Leao.wav");
    EXPECT_EQ(quiz["answer_A_label"], "Cat");
    EXPECT_EQ(ReadFile(out / "sound/Quiz/en/Leao.wav"), "lion voice");
    EXPECT_EQ(doc["quizList"][2]["unit"], "Space");

    Json box = doc["misteryBoxList"][0];
    // The sheet says "Special Events"; the document carries the shorter name, which the reader
    // below turns into AgeMode::Events.
    EXPECT_EQ(box["category"], "Events");
    EXPECT_EQ(box["tip_A_label"], "It shines");
    EXPECT_EQ(box["tip_A_sound_pt"], "sound/Magic Box/pt/dica.wav");
    EXPECT_EQ(ReadFile(out / "sound/Magic Box/pt/dica.wav"), "tip voice");
    Json object = doc["hiddenObjectList"][0];
    // The sheet has a capital "A", and the document has the letter in lower case.
    EXPECT_EQ(object["correct_answer"], "a");
    EXPECT_EQ(object["question_image"], "image/room.png");
    EXPECT_EQ(object["hidden_image"], "image/key.png");

    // The device's reader takes every item as published and playable.
    auto read = ApplicationData::Read(text);
    // Read gives null for a document it does not accept, so the test must stop here before the
    // pointer is used.
    ASSERT_TRUE(read);
    for (auto& item : read->quizList) EXPECT_TRUE(item.enable() && item.GetData()) << item.id;
    ASSERT_TRUE(read->misteryBoxList.at(0).GetData());
    EXPECT_EQ(read->misteryBoxList[0].GetData()->type, AgeMode::Events);
    ASSERT_TRUE(read->hiddenObjectList.at(0).GetData());
    // GoogleTest evaluates the streamed message only when the check fails, so front() is not
    // called on an empty list.
    EXPECT_TRUE(Hidden().empty()) << Hidden().front();
}

TEST_F(Publish, IdsStayAndStampsChangeExactlyWithTheItem) {
    Media("image/cat.png", "cat v1");
    Media("image/dog.png", "dog");
    Quiz({{"Animals",
           {kQuizHeader, QuizRow("Which one purrs?", "cat.png"), QuizRow("Which one barks?", "dog.png"),
            QuizRow("Which one roars?")}}});
    ASSERT_TRUE(Run("T1").ok);
    // Kept as the baseline for ids and creation stamps in the runs that follow.
    auto first = QuizItems();
    EXPECT_TRUE(first["Which one purrs?"]["id"].get<std::string>().starts_with("quiz-"));

    PublishResult same = Run("T2");
    ASSERT_TRUE(same.ok) << same.error;
    // Nothing was edited, so T2 must not appear anywhere: whole items are compared with the first
    // publish, stamps included.
    EXPECT_EQ(same.unchanged, 3);
    EXPECT_EQ(same.filesWritten, 0);
    EXPECT_EQ(QuizItems(), first);

    // Purrs: new picture bytes. Roars: an answer edited. Barks: its question text edited, so it is
    // a new item and the old one is withdrawn.
    Media("image/cat.png", "cat v2");
    Quiz({{"Animals",
           {kQuizHeader, QuizRow("Which one purrs?", "cat.png"), QuizRow("Which one says woof?", "dog.png"),
            QuizRow("Which one roars?", "", "", "Tiger")}}});
    PublishResult edited = Run("T3");
    ASSERT_TRUE(edited.ok) << edited.error;
    // Purrs counts as changed although its row is the same as before, so the comparison has to
    // cover the content of the files an item names and not just its cells.
    EXPECT_EQ(edited.changed, 2);
    EXPECT_EQ(edited.added, 1);
    EXPECT_EQ(edited.withdrawn, 1);
    auto now = QuizItems();
    // An edit outside the question text keeps the item's identity: same id, same creation stamp,
    // new update stamp.
    for (auto label : {"Which one purrs?", "Which one roars?"}) {
        EXPECT_EQ(now[label]["id"], first[label]["id"]) << label;
        EXPECT_EQ(now[label]["update_at"], "T3") << label;
        EXPECT_EQ(now[label]["create_at"], "T1") << label;
    }
    EXPECT_EQ(ReadFile(out / "image/cat.png"), "cat v2");
    EXPECT_EQ(now["Which one says woof?"]["update_at"], "T3");
    // The map's operator[] would add a null item for a label that is not there, so a lost item
    // fails the comparisons below.
    Json gone = now["Which one barks?"];
    EXPECT_EQ(gone["id"], first["Which one barks?"]["id"]);
    // A state of "0" makes enable() false in the reader, so a device that fetches the document
    // stops treating the item as published.
    EXPECT_EQ(gone["deploy_state"], "0");
    EXPECT_EQ(gone["update_at"], "T3");

    // A withdrawn item stays one publish only; a stamp never repeats the one it replaces.
    PublishResult later = Run("T3");
    ASSERT_TRUE(later.ok) << later.error;
    // Barks, withdrawn by the previous run, now leaves the document. The three unchanged items are
    // purrs, roars and woof.
    EXPECT_EQ(later.dropped, 1);
    EXPECT_EQ(later.unchanged, 3);
    EXPECT_EQ(QuizItems().count("Which one barks?"), 0u);
    Quiz({{"Animals", {kQuizHeader, QuizRow("Which one purrs?", "cat.png", "", "Kitten")}}});
    ASSERT_TRUE(Run("T3", true).ok);
    // Purrs already had the stamp T3 and changed again while the clock still said T3. The suffix
    // keeps the new stamp different, so a comparison of stamps still notices the edit.
    EXPECT_EQ(QuizItems()["Which one purrs?"]["update_at"], "T3-2");
}

TEST_F(Publish, AnIdColumnNamesItemsAndRepeatsAreTold) {
    auto header = kQuizHeader;
    header.push_back("Id");
    // Takes the row by value, so the caller's cells stay as they were. A row not passed through
    // this has no Id cell and gets a derived id.
    auto withId = [](std::vector<std::string> row, const std::string& id) {
        row.push_back(id);
        return row;
    };
    // The header is row 1, so these are rows 2 to 5. Four questions go in and three come out: row
    // 5 repeats the id of row 2.
    Quiz({{"Animals",
           {header, withId(QuizRow("Which one purrs?"), "q-7"), QuizRow("Which one barks?"),
            QuizRow("Which one barks?"), withId(QuizRow("Which one roars?"), "q-7")}}});
    PublishResult r = Run("T1");
    ASSERT_TRUE(r.ok) << r.error;
    Json list = Document()["quizList"];
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]["id"], "q-7");
    // The derived id depends on the kind, the sheet and the question text, which rows 3 and 4
    // share. A repeated derived id gets a suffix and is published without a warning, while a
    // repeated id written in the sheet is refused.
    std::string derived = Publisher::DerivedId(MiniGame::Quiz, "Animals", "Which one barks?");
    EXPECT_EQ(list[1]["id"], derived);
    EXPECT_EQ(list[2]["id"], derived + "-2");
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_EQ(r.warnings[0],
              "Quiz, sheet Animals, row 5: not published: its id 'q-7' is already that of Quiz, sheet "
              "Animals, row 2");
    // The column is known to the import: not listed among the columns it does not read.
    EXPECT_TRUE(r.workbooks.at(0).report.sheets.at(0).unknownTitles.empty());
}

// Publishing the Quiz workbook alone keeps the other kinds, and their files, as they were.
TEST_F(Publish, AKindNotNamedIsKeptWithItsFiles) {
    Media("image/box.png", "box v1");
    Quiz({{"Animals", {kQuizHeader, QuizRow("Which one purrs?")}}});
    ASSERT_TRUE(WriteXlsx(work / "boxes.xlsx", {{"Space",
                                                 {{"Category", "Question Image", "Answer Label (a)", "Answer Label (b)",
                                                   "Answer Label (c)", "Answer Label (d)", "Correct Answer"},
                                                  {"Red", "box.png", "Sun", "Moon", "Star", "Comet", "a"}}}}));
    ASSERT_TRUE(Run("T1").ok);
    // With the workbook gone, Run() leaves magicBox unset, and the kind counts as not named.
    fs::remove(work / "boxes.xlsx");
    // The source picture now differs from the published copy. It must not be picked up, or the box
    // would show a new picture under its old stamp.
    Media("image/box.png", "box v2");
    PublishResult r = Run("T2");
    ASSERT_TRUE(r.ok) << r.error;
    Json box = Document()["misteryBoxList"].at(0);
    EXPECT_EQ(box["update_at"], "T1");
    EXPECT_EQ(box["deploy_state"], "1");
    EXPECT_EQ(ReadFile(out / "image/box.png"), "box v1");
}

TEST_F(Publish, PruneDropsAtOnceAndRemovesTheFilesOnlyItNamed) {
    Media("image/cat.png", "cat");
    // Lies in a folder of its own, so that the test can also see what happens to a folder that
    // becomes empty.
    Media("image/extra/dog.png", "dog");
    Quiz({{"Animals",
           {kQuizHeader, QuizRow("Which one purrs?", "cat.png"), QuizRow("Which one barks?", "extra/dog.png")}}});
    ASSERT_TRUE(Run("T1").ok);
    // No item ever names this file, so pruning has no claim to it and must leave it alone.
    WriteFile(out / "index.html", "the school's own page");
    ASSERT_TRUE(fs::exists(out / "image/extra/dog.png"));

    Quiz({{"Animals", {kQuizHeader, QuizRow("Which one purrs?", "cat.png")}}});
    PublishResult r = Run("T2", true);
    ASSERT_TRUE(r.ok) << r.error;
    // With prune the item goes at once, without the publish in which it would stay as withdrawn.
    EXPECT_EQ(r.dropped, 1);
    // Only dog.png counts: cat.png is still named by an item, and the emptied folder is removed
    // without being counted.
    EXPECT_EQ(r.filesRemoved, 1);
    EXPECT_EQ(Document()["quizList"].size(), 1u);
    EXPECT_FALSE(fs::exists(out / "image/extra"));
    EXPECT_TRUE(fs::exists(out / "image/cat.png"));
    EXPECT_TRUE(fs::exists(out / "index.html"));
}

TEST_F(Publish, AMissingFileIsLeftOutAndAnItemThatNeedsItIsNotPublished) {
    Media("image/cat.png", "cat");
    // A name that climbs out of the media folder is never copied, whatever it names.
    Media("escape.png", "outside image/");
    Quiz({{"Animals",
           {kQuizHeader, QuizRow("Which one purrs?", "cat.png", "purr.wav"), QuizRow("", "gone.png"),
            QuizRow("", "../escape.png")}}});
    PublishResult r = Run("T1");
    ASSERT_TRUE(r.ok) << r.error;
    // Warnings follow row order: the first is about row 2, the third closes row 3 and the fourth
    // opens row 4.
    ASSERT_EQ(r.warnings.size(), 5u);
    EXPECT_NE(r.warnings[3].find("row 4: " + app.str() + "/Resources/image/../escape.png is outside"),
              std::string::npos)
        << r.warnings[3];
    EXPECT_EQ(r.warnings[0], "Quiz, sheet Animals, row 2: Question Sound [en] 'purr.wav' is missing (looked for " +
                                 app.str() + "/Resources/sound/Quiz/en/purr.wav); left out");
    EXPECT_NE(r.warnings[2].find("row 3: not published"), std::string::npos) << r.warnings[2];
    Json list = Document()["quizList"];
    // Row 2 still has a label and a picture, so it survives with an empty sound. Rows 3 and 4 have
    // no label, and without their picture no question is left.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["question_sound_en"], "");
    EXPECT_EQ(list[0]["question_image"], "image/cat.png");
}

// Teachers' folders and file names are often Portuguese: the media path rule folds the accents
// of the whole path, the folder's included, while the files stay where they are. A folder named
// with a trailing "/" (as a shell completes it) is the same folder.
TEST_F(Publish, TheFolderAsTeachersNameItPublishesItsFilesAndMissingOnesAreToldAsWritten) {
    for (std::string name : {"Ciências da Conceição", "plain/"}) {
        std::string folder = app / name;
        // Messages show the folder without its trailing slash, so "plain/" must not lead to a
        // double slash in the path looked for.
        std::string shown = folder.ends_with("/") ? folder.substr(0, folder.size() - 1) : folder;
        // The file has the folded name while the first folder keeps its accents on disk; folding
        // the whole path and opening that would not find it.
        WriteFile(folder + "/Resources/image/Coracao.png", "heart " + name);
        Quiz({{"Formas", {kQuizHeader, QuizRow("Qual é o coração?", "Coração.png", "miau.mp3")}}});
        // Run() publishes from app into out, so the options are built here to use a folder below
        // each.
        PublishOptions options;
        options.appData = folder;
        options.quiz = work / "quiz";
        options.out = out / name;
        options.now = [] { return std::string("T1"); };
        PublishResult r = Publisher::Publish(options);
        ASSERT_TRUE(r.ok) << r.error;
        Json list = ParseJson(ReadFile(out / (name + "/download"))).value()["quizList"];
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0]["question_image"], "image/Coracao.png") << name;
        EXPECT_EQ(ReadFile(out / (name + "/image/Coracao.png")), "heart " + name);
        ASSERT_EQ(r.warnings.size(), 1u) << r.warnings[0];
        // The message quotes the cell as written, "miau.mp3", but gives the path really tried,
        // with .wav and the folder's own accents.
        EXPECT_EQ(r.warnings[0], "Quiz, sheet Formas, row 2: Question Sound [en] 'miau.mp3' is missing (looked for " +
                                     shown + "/Resources/sound/Quiz/en/miau.wav); left out");
    }
}

// Publishing into the media folder itself would make the teacher's own pictures the published
// copies, and a later publish would delete the ones a question stopped naming.
TEST_F(Publish, TheMediaFolderIsNoPlaceToPublishInto) {
    Media("image/cat.png", "cat");
    Quiz({{"Animals", {kQuizHeader, QuizRow("Which one purrs?", "cat.png")}}});
    // The second spelling goes through ".." and ends in a slash, so comparing the paths as plain
    // text would not recognise it.
    for (std::string into : {app / "Resources", app / "Resources/../Resources/"}) {
        PublishOptions options;
        options.appData = app.str(), options.quiz = work / "quiz", options.out = into;
        PublishResult r = Publisher::Publish(options);
        EXPECT_FALSE(r.ok) << into;
        EXPECT_NE(r.error.find("it is the media folder"), std::string::npos) << r.error;
    }
    EXPECT_FALSE(fs::exists(app / "Resources/download"));
    EXPECT_EQ(ReadFile(app / "Resources/image/cat.png"), "cat");
}

TEST_F(Publish, FailuresWriteNothingAndNameTheReason) {
    Media("image/cat.png", "cat v1");
    Quiz({{"Animals", {kQuizHeader, QuizRow("Which one purrs?", "cat.png")}}});
    ASSERT_TRUE(Run("T1").ok);
    // The good document, put back after each case so that the next one starts from a published
    // state.
    const std::string before = ReadFile(out / "download");

    // Each case breaks one thing after a successful publish, then expects the run to fail with
    // this text in its error and to leave the published files alone.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::string error;  // a part of the error
    } cases[] = {
        {"no workbook", [&] { fs::rename(work / "quiz.xlsx", work / "quiz.bak"); }, "there is no Quiz workbook"},
        {"unreadable workbook", [&] { WriteFile(work / "quiz.xlsx", "not a zip"); },
         "cannot read " + work / "quiz.xlsx"},
        {"no questions left",
         [&] {
             // A header without rows would withdraw everything published before, so it is refused
             // unless allowEmpty is set, as at the end of this test.
             Quiz({{"Animals", {kQuizHeader}}});
         },
         "give --allow-empty"},
        {"a document that is not ours", [&] { WriteFile(out / "download", "<html>"); },
         out / "download" + " is not a content server document"},
        // A changed picture is put back, and a new one taken away, when a later file cannot be written.
        {"a file that cannot be written",
         [&] {
             Media("image/cat.png", "cat v2");
             Media("image/ant.png", "ant");
             Media("image/zz/bat.png", "bat");
             // A plain file called zz blocks the folder of the same name, so the write fails
             // whatever rights the tests run with.
             WriteFile(out / "image/zz", "a file where a folder must go");
             Quiz({{"Animals",
                    {kQuizHeader, QuizRow("Which one purrs?", "cat.png"), QuizRow("Ants?", "ant.png"),
                     QuizRow("Bats?", "zz/bat.png")}}});
         },
         "cannot write " + out / "image/zz/bat.png" + ": "},
    };
    for (auto& c : cases) {
        TempDir saved;
        fs::copy(work.path(), saved.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        c.arrange();
        // Read after arrange(), because one case replaces the document itself, and that foreign
        // text must also survive the failed run.
        std::string now = ReadFile(out / "download");
        PublishResult r = Run("T2");
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.what << ": " << r.error;
        // The name of a working file would mean nothing to a teacher; the error must name the
        // final path.
        EXPECT_EQ(r.error.find(".publishing"), std::string::npos) << r.error;
        EXPECT_EQ(ReadFile(out / "download"), now) << c.what;
        EXPECT_EQ(ReadFile(out / "image/cat.png"), "cat v1") << c.what;
        EXPECT_FALSE(fs::exists(out / "image/ant.png")) << c.what;
        EXPECT_TRUE(Hidden().empty()) << c.what << ": " << Hidden().front();
        // Put things back for the next case.
        WriteFile(out / "download", before);
        // Most cases create no such file, and remove_all accepts a path that does not exist.
        fs::remove_all(out / "image/zz");
        Media("image/cat.png", "cat v1");
        // Emptied before copying back, since a case may have added files, such as quiz.bak, that a
        // plain overwrite would leave behind.
        fs::remove_all(work.path());
        fs::copy(saved.path(), work.path(), fs::copy_options::recursive);
    }

    // Emptying on purpose withdraws everything.
    Quiz({{"Animals", {kQuizHeader}}});
    PublishOptions options;
    options.appData = app.str(), options.quiz = work / "quiz", options.out = out.str(), options.allowEmpty = true;
    PublishResult r = Publisher::Publish(options);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.withdrawn, 1);
    EXPECT_EQ(Document()["quizList"][0]["deploy_state"], "0");
}

}  // namespace
