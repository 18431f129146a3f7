/*
 * Imports fixture workbooks and checks what comes out: the themes and records in GameData, the
 * report on each sheet, and the console lines. ReadXLSFile takes a path without extension and the
 * kind of game, and adds to the GameData it is given, so calls within one test build on each
 * other. The application must be configured before an import, because the expected file paths
 * start with its "/app" folder. Later tests leave the workbooks aside and call cell lookup and the
 * row records directly.
 */
#include "content/import/xls_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/application.h"
#include "platform/console.h"
#include "test_support.h"

namespace {

// The literals are joined at compile time, so the macro has to expand to a string literal. The
// trailing slash lets tests append a workbook name directly.
const std::string kDir = QUIZROOM_FIXTURES_DIR "/workbooks/";

// Captures the console lines of one test.
class ConsoleLines {
public:
    // The sink keeps a pointer to this object, so an instance has to stay where it was built until
    // its destructor has run. Echo to stderr is off meanwhile, which keeps expected errors out of
    // the test output.
    ConsoleLines() {
        Console::SetEchoToStderr(false);
        id_ = Console::AddSink([this](Console::Level level, const std::string& line) {
            lines.push_back({level, line});
        });
    }
    // Runs before the members are destroyed, so no line can be pushed into a dead vector. Echo is
    // switched on whatever it was before, not put back to an earlier state.
    ~ConsoleLines() {
        Console::RemoveSink(id_);
        Console::SetEchoToStderr(true);
    }
    std::vector<std::pair<Console::Level, std::string>> lines;

private:
    int id_;
};

// The application data folder that paths are resolved into.
class XlsImport : public testing::Test {
protected:
    // Only path strings are compared with "/app", so that folder need not exist.
    void SetUp() override { Application::Configure({dataDir.str(), "/app", false}); }

    TempDir dataDir;
    // GoogleTest builds a new fixture object for each test, so every test starts with no themes.
    GameData data;
};

// Keeps the order of the themes, so comparing the result checks their order as well as their
// names.
std::vector<std::string> Labels(const GameData& data) {
    std::vector<std::string> labels;
    for (auto& theme : data.themes) labels.push_back(theme.label);
    return labels;
}

// The name must match in full, including an "@" part as in "Drafts@notes". The result points into
// the report, which must therefore outlive it; a name that is not there gives null.
const XlsSheetReport* SheetOf(const XlsImportReport& report, const std::string& name) {
    for (auto& sheet : report.sheets)
        if (sheet.name == name) return &sheet;
    return nullptr;
}

// The same workbooks saved by openpyxl (XLSX) and by LibreOffice (XLS) import the same records.
class XlsImportFormats : public XlsImport, public testing::WithParamInterface<std::string> {
protected:
    // The parameter is a folder prefix: "quiz" becomes kDir + "quiz" for "" and kDir + "xls/quiz"
    // for "xls/". The extension is left for the reader to find.
    std::string Name(const std::string& workbook) { return kDir + GetParam() + workbook; }
};

TEST_P(XlsImportFormats, QuizWorkbook) {
    ConsoleLines console;
    XlsImportReport report;
    XlsReader::ReadXLSFile(Name("quiz"), MiniGame::Quiz, data, &report);
    EXPECT_TRUE(report.readable);

    // Drafts@notes holds "@"; Trailing, HeaderOnly and NoHeader give no record.
    EXPECT_EQ(Labels(data), (std::vector<std::string>{"Animals", "Gaps"}));
    auto& quiz = *data.themes[0].quiz;
    // Stops the test on a wrong count, since the loop below uses the same index for the quiz and
    // for the five expected entries.
    ASSERT_EQ(quiz.size(), 5u);
    struct Expected {
        const char* label;
        AgeMode type;
        // Zero-based position of the right answer: 0 stands for (a) and 3 for (d).
        int correct;
    } expected[] = {{"Which animal says moo?", AgeMode::Blue, 0},
                    {"Light blue row", AgeMode::Blue, 1},
                    {"Two colours", AgeMode::Yellow, 2},
                    {"An event", AgeMode::Events, 3},
                    {"Answer b is a picture", AgeMode::Red, 1}};
    for (size_t i = 0; i < quiz.size(); ++i) {
        EXPECT_EQ(quiz[i]->questionLabel, expected[i].label);
        EXPECT_EQ(quiz[i]->type, expected[i].type) << expected[i].label;
        EXPECT_EQ(quiz[i]->correctAnswer, expected[i].correct) << expected[i].label;
        EXPECT_EQ(quiz[i]->answer.size(), 4u);
    }
    // Green, the letter " b" and a row whose answer (b) has neither label nor picture.
    EXPECT_EQ(SheetOf(report, "Animals")->droppedRows, (std::vector<int>{6, 7, 8}));

    // Paths: annotation removed, MP3 made WAV, accents folded, empty cells left empty.
    auto& first = *quiz[0];
    // Only the annotation goes; the space before "moo" stays in the file name.
    EXPECT_EQ(first.questionSound_en, "/app/Resources/sound/Quiz/en/ moo.wav");
    EXPECT_EQ(first.questionSound_pt, "/app/Resources/sound/Quiz/pt/Questao.wav");
    EXPECT_EQ(first.questionImage, "/app/Resources/image/Coracao.png");
    EXPECT_EQ(first.answer[0].label, "Cow");
    EXPECT_EQ(first.answer[0].imageFile, "/app/Resources/image/cow.png");
    EXPECT_EQ(first.answer[0].soundFile_en, "/app/Resources/sound/Quiz/en/cow.wav");
    EXPECT_EQ(first.answer[0].soundFile_pt, "/app/Resources/sound/Quiz/pt/cow_pt.wav");
    // An empty cell must give an empty path, not the bare image folder, so that emptiness still
    // means "no picture".
    EXPECT_EQ(quiz[1]->questionImage, "");
    // A picture alone is enough for an answer, so this row is kept while the one whose answer (b)
    // has neither is dropped.
    EXPECT_EQ(quiz[4]->answer[1].label, "");
    EXPECT_EQ(quiz[4]->answer[1].imageFile, "/app/Resources/image/dog.png");

    // The blank row is skipped; the cell never written reads empty and moves nothing.
    auto& gaps = *data.themes[1].quiz;
    ASSERT_EQ(gaps.size(), 2u);
    // Counts the rows that hold something: the blank one is not among them, so the number equals
    // the two records.
    EXPECT_EQ(SheetOf(report, "Gaps")->rows, 2);
    EXPECT_EQ(gaps[1]->questionLabel, "Portuguese sound never written");
    EXPECT_EQ(gaps[1]->questionSound_en, "/app/Resources/sound/Quiz/en/en.wav");
    EXPECT_EQ(gaps[1]->questionSound_pt, "");
    // The image stands after the unwritten cell. Were cells taken in order of appearance instead
    // of by column, it would have slid into the Portuguese sound.
    EXPECT_EQ(gaps[1]->questionImage, "/app/Resources/image/after.png");
    EXPECT_EQ(gaps[1]->correctAnswer, 1);

    // "Category " is not "Category": the row reads no category and is dropped.
    EXPECT_EQ(SheetOf(report, "Trailing")->droppedRows, (std::vector<int>{2}));
    EXPECT_EQ(SheetOf(report, "Trailing")->unknownTitles, (std::vector<std::string>{"Category "}));
    EXPECT_EQ(SheetOf(report, "Trailing")->missingTitles, (std::vector<std::string>{"Category"}));
    EXPECT_TRUE(SheetOf(report, "Animals")->unknownTitles.empty());
    EXPECT_TRUE(SheetOf(report, "Animals")->missingTitles.empty());
    EXPECT_EQ(SheetOf(report, "HeaderOnly")->rows, 0);
    // Both sheets are left unread, but only NoHeader is worth a warning. A sheet with "@" in its
    // name is passed over silently, hence the single console line below.
    EXPECT_FALSE(SheetOf(report, "Drafts@notes")->read);
    EXPECT_FALSE(SheetOf(report, "NoHeader")->read);
    ASSERT_EQ(console.lines.size(), 1u);
    EXPECT_EQ(console.lines[0].first, Console::Level::Warning);
    EXPECT_NE(console.lines[0].second.find("sheet NoHeader has no header row"), std::string::npos);
    EXPECT_NE(console.lines[0].second.find(report.path), std::string::npos);
}

// Five imports into one GameData. A sheet whose name is already a theme must add its records there
// instead of making a second theme of that label.
TEST_P(XlsImportFormats, EveryKindAddsToTheThemeOfItsSheet) {
    ConsoleLines console;
    XlsReader::ReadXLSFile(Name("quiz"), MiniGame::Quiz, data);
    XlsReader::ReadXLSFile(Name("missing_object"), MiniGame::HiddenObject, data);
    XlsReader::ReadXLSFile(Name("magic_box"), MiniGame::MisteryBox, data);
    XlsReader::ReadXLSFile(Name("music_flow"), MiniGame::MusicFlow, data);
    XlsImportReport memoryReport;
    XlsReader::ReadXLSFile(Name("memory"), MiniGame::MemoryGame, data, &memoryReport);

    // New themes go to the end: Space follows the two that the quiz workbook made.
    ASSERT_EQ(Labels(data), (std::vector<std::string>{"Animals", "Gaps", "Space"}));
    // Taken after the last import, so the theme list no longer grows while the reference is in
    // use.
    const ThemeData& animals = data.themes[0];

    // Columns in another order, and an unknown column; the row without a background is dropped.
    ASSERT_EQ(animals.hiddenObject->size(), 1u);
    auto& hidden = *animals.hiddenObject->front();
    EXPECT_EQ(hidden.type, AgeMode::Yellow);
    EXPECT_EQ(hidden.correctAnswer, 1);
    EXPECT_EQ(hidden.questionBackground, "/app/Resources/image/room.png");
    EXPECT_EQ(hidden.questionObject, "/app/Resources/image/ball.png");
    ASSERT_EQ(hidden.answer.size(), 4u);
    EXPECT_EQ(hidden.answer[3].imageFile, "/app/Resources/image/obj_d.png");
    // Sound paths carry a folder for the kind of game, here "Missing Object" although the enum
    // says HiddenObject, and then the language. Pictures of all kinds share one image folder.
    EXPECT_EQ(hidden.answer[3].soundFile_en, "/app/Resources/sound/Missing Object/en/obj_d.wav");
    EXPECT_EQ(hidden.answer[3].soundFile_pt, "");

    // Tips (a) and (c) are empty: (b) and (d) move up.
    ASSERT_EQ(data.themes[2].misteryBox->size(), 1u);
    auto& box = *data.themes[2].misteryBox->front();
    EXPECT_EQ(box.type, AgeMode::Red);
    EXPECT_EQ(box.correctAnswer, 2);
    EXPECT_EQ(box.questionImage, "/app/Resources/image/moon.png");
    // Tips shrink to those that are filled, while the answers below keep four entries. A tip's
    // sounds must move with its label, so the files of (b) are expected at index 0.
    ASSERT_EQ(box.tips.size(), 2u);
    EXPECT_EQ(box.tips[0].label, "It shines at night");
    EXPECT_EQ(box.tips[0].soundFile_en, "/app/Resources/sound/Magic Box/en/tip_b.wav");
    EXPECT_EQ(box.tips[0].soundFile_pt, "/app/Resources/sound/Magic Box/pt/dica_b.wav");
    EXPECT_EQ(box.tips[1].label, "It goes round the Earth");
    ASSERT_EQ(box.answer.size(), 4u);
    EXPECT_EQ(box.answer[2].label, "Moon");
    EXPECT_EQ(box.answer[2].imageFile, "");

    ASSERT_EQ(animals.musicFlow->size(), 1u);
    auto& music = *animals.musicFlow->front();
    EXPECT_EQ(music.questionLabel, "Put the song in order");
    // This sound has a single field without a language, and its path has "unknown" where the
    // others have "en" or "pt".
    EXPECT_EQ(music.questionSound, "/app/Resources/sound/Music Flow/unknown/song.wav");
    ASSERT_EQ(music.answer.size(), 4u);
    EXPECT_EQ(music.answer[0].label, "Verse 1");
    EXPECT_EQ(music.answer[0].soundFile_en, "/app/Resources/sound/Music Flow/en/part1.wav");

    // Image (b) is empty: (c) and (d) move up. The row holding only an untitled cell is dropped.
    ASSERT_EQ(animals.memoryGame->size(), 1u);
    EXPECT_EQ(animals.memoryGame->front()->questionImage,
              (std::vector<std::string>{"/app/Resources/image/cow.png", "/app/Resources/image/cat.png",
                                        "/app/Resources/image/Pao.png"}));
    EXPECT_EQ(memoryReport.sheets[0].droppedRows, (std::vector<int>{3}));
}

// Runs each TEST_P once per folder. The lambda supplies the test names because GoogleTest accepts
// only letters, digits and underscores there, which rules out both "" and "xls/".
INSTANTIATE_TEST_SUITE_P(Formats, XlsImportFormats, testing::Values("", "xls/"),
                         [](const auto& p) { return p.param.empty() ? "xlsx" : "xls"; });

// "both" exists with both extensions and resolves to the .xls file; "absent" has neither and gives
// an empty path.
TEST_F(XlsImport, XlsFileWinsOverXlsxFile) {
    EXPECT_EQ(XlsReader::GetFilePath(kDir + "both"), kDir + "both.xls");
    EXPECT_EQ(XlsReader::GetFilePath(kDir + "inline"), kDir + "inline.xlsx");
    EXPECT_EQ(XlsReader::GetFilePath(kDir + "absent"), "");
    // Repeats the choice through a whole import, where the record's text shows which file was
    // read.
    XlsReader::ReadXLSFile(kDir + "both", MiniGame::Quiz, data);
    ASSERT_EQ(Labels(data), (std::vector<std::string>{"Chosen"}));
    EXPECT_EQ(data.themes[0].quiz->front()->questionLabel, "from the xls file");
}

// A workbook that is not there is no error: the path stays empty and nothing is logged. One that
// is there but cannot be read leaves its path in the report and logs one Error line.
TEST_F(XlsImport, MissingAndUnreadableWorkbooksAddNothing) {
    ConsoleLines console;
    XlsImportReport report;
    XlsReader::ReadXLSFile(kDir + "absent", MiniGame::Quiz, data, &report);
    EXPECT_TRUE(report.path.empty());
    EXPECT_TRUE(console.lines.empty());

    XlsReader::ReadXLSFile(kDir + "broken", MiniGame::Quiz, data, &report);
    EXPECT_EQ(report.path, kDir + "broken.xls");
    EXPECT_FALSE(report.readable);
    EXPECT_TRUE(data.themes.empty());
    ASSERT_EQ(console.lines.size(), 1u);
    EXPECT_EQ(console.lines[0].first, Console::Level::Error);
    EXPECT_NE(console.lines[0].second.find("broken.xls: "), std::string::npos);

    EXPECT_FALSE(XlsReader::GetWorkbook(kDir + "make_workbooks.py"));
    EXPECT_EQ(console.lines.back().second, "Wrong file.");
    // No workbook gives no sheets, so the result of GetWorkbook can be passed on without a check.
    EXPECT_TRUE(XlsReader::GetAllSheets(std::nullopt).empty());
    // Only a dot in the last path part counts: "b.c" is a folder, so "a/b.c/name" has no suffix.
    EXPECT_EQ(XlsReader::GetSuffix("a/b.c/name.xlsx"), "xlsx");
    EXPECT_EQ(XlsReader::GetSuffix("a/b.c/name"), "");
}

// crafted.xls kills FreeXL with SIGSEGV: the import reports it as an unreadable workbook and goes on.
// A workbook saved under the other kind's extension says which kind it really is.
TEST_F(XlsImport, AWorkbookUnderTheOtherExtensionSaysWhatItIs) {
    ConsoleLines console;
    TempDir dir;
    // The two copies swap extensions, so the content of each contradicts its name.
    std::filesystem::copy_file(kDir + "cells.xlsx", dir / "cells.xls");
    std::filesystem::copy_file(kDir + "cells.xls", dir / "cells.xlsx");
    for (auto [name, hint] : {std::pair{"cells.xls", "the file is an XLSX workbook: name it .xlsx"},
                              std::pair{"cells.xlsx", "the file is an XLS workbook: name it .xls"}}) {
        std::string why;
        EXPECT_FALSE(XlsReader::GetWorkbook(dir / name, &why));
        EXPECT_NE(why.find(hint), std::string::npos) << why;
    }
    std::string why;
    // A file that is neither kind must fail without the hint, which would send the user to a
    // useless rename.
    EXPECT_FALSE(XlsReader::GetWorkbook(kDir + "broken.xls", &why));
    EXPECT_EQ(why.find("the file is"), std::string::npos) << why;
}

TEST_F(XlsImport, AWorkbookThatCrashesTheXlsReaderIsUnreadableAndTheImportGoesOn) {
    ConsoleLines console;
    XlsImportReport report;
    XlsReader::ReadXLSFile(kDir + "crafted", MiniGame::Quiz, data, &report);
    EXPECT_EQ(report.path, kDir + "crafted.xls");
    EXPECT_FALSE(report.readable);
    EXPECT_TRUE(data.themes.empty());
    ASSERT_EQ(console.lines.size(), 1u);
    EXPECT_EQ(console.lines[0].first, Console::Level::Error);
    EXPECT_NE(console.lines[0].second.find(kDir + "crafted.xls: the XLS reader"), std::string::npos)
        << console.lines[0].second;
    EXPECT_NE(console.lines[0].second.find("damaged or crafted"), std::string::npos);
    // The second import is an XLS workbook again, which shows that this format can still be read
    // after the failure.
    XlsReader::ReadXLSFile(kDir + "xls/quiz", MiniGame::Quiz, data);
    EXPECT_FALSE(data.themes.empty());
}

TEST(XlsCells, HeaderTitlesMatchExactlyAndTheFirstOneWins) {
    // A row is its index and then pairs of column and text; columns without a cell are simply
    // absent. "Category " and "category" do not match "Category", columns 3 and 4 do, and the
    // first wins: 3, so the value is "Blue" and not "Red".
    WorkbookRow titles{0, {{0, "Category "}, {1, "category"}, {3, "Category"}, {4, "Category"}}};
    WorkbookRow row{1, {{0, "wrong"}, {3, "Blue"}, {4, "Red"}}};
    EXPECT_EQ(XlsReader::GetColumn(titles, "Category"), 3);
    EXPECT_EQ(XlsReader::GetCellValue(row, titles, "Category"), "Blue");
    EXPECT_EQ(XlsReader::GetCellValue(row, titles, "category"), "");  // column B was never written
    // A title that no column has reads as empty, the same as an unwritten cell.
    EXPECT_EQ(XlsReader::GetCellValue(row, titles, "Question Label"), "");
}

// Every column fills a field of its row record, and every field but the server's id has its column.
template <typename Row>
void ExpectColumnsFillEveryField(size_t columns, const char* title) {
    auto& configs = Row::SheetConfigs();
    EXPECT_EQ(configs.size(), columns) << title;
    std::set<std::string> titles, targets;
    for (auto& c : configs) titles.insert(c.title), targets.insert(c.target);
    // The set drops repeats, so equal sizes mean that no title occurs twice.
    EXPECT_EQ(titles.size(), configs.size()) << title;
    std::set<std::string> fields;
    for (auto& f : Row::Fields()) fields.insert(f.name);
    fields.erase("id");
    // Comparing whole sets catches both mistakes: a column whose target is no field, and a field
    // that no column fills.
    EXPECT_EQ(targets, fields) << title;
}

TEST(XlsRows, ColumnListsCoverTheirRowRecords) {
    ExpectColumnsFillEveryField<QuizXls>(22, "Quiz");
    ExpectColumnsFillEveryField<HiddenObjectXls>(20, "Missing Object");
    ExpectColumnsFillEveryField<MisteryBoxXls>(27, "Magic Box");
    ExpectColumnsFillEveryField<MusicFlowXls>(10, "Music Flow");
    ExpectColumnsFillEveryField<MemoryGameXls>(6, "Memory");
    // Counts and sets say nothing about order, so a few positions are pinned by index.
    EXPECT_EQ(QuizXls::SheetConfigs()[10].title, "Answer Sound (b) [en]");
    EXPECT_EQ(QuizXls::SheetConfigs()[10].target, "answerSoundB_en");
    EXPECT_EQ(MemoryGameXls::SheetConfigs()[5].title, "Image (f)");
}

// GetData(false) builds the record without touching paths, so the .mp3 name survives. Category and
// answer letter are still interpreted: lower-case "blue" gives AgeMode::Blue and "d" gives 3.
TEST(XlsRows, WithoutPathConversionPathsStayAsGiven) {
    QuizXls row = QuizXls::GetInstance();
    row.category = "blue";
    row.questionLable = "Q";
    row.questionSound_en = "media/lion.mp3";
    row.answerLabelA = "A", row.answerLabelB = "B", row.answerLabelC = "C", row.answerLabelD = "D";
    row.answerImageC = "media/c.png";
    row.correctAnswer = "d";
    auto record = row.GetData(false);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->questionSound_en, "media/lion.mp3");
    EXPECT_EQ(record->answer[2].imageFile, "media/c.png");
    EXPECT_EQ(record->correctAnswer, 3);
    EXPECT_EQ(record->type, AgeMode::Blue);

    // Answer (d) had only its label, so it now has neither label nor picture and GetData returns
    // no record.
    row.answerLabelD.clear();  // three answers left
    EXPECT_FALSE(row.GetData(false));
}

}  // namespace
