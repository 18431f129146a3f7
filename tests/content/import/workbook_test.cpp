#include "content/import/workbook.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>

#include "content/import/xls_formulas.h"
#include "test_support.h"

namespace {

const std::string kDir = QUIZROOM_FIXTURES_DIR "/workbooks/";

std::optional<Workbook> Read(const std::string& name, std::string* error = nullptr) {
    return name.ends_with(".xls") ? Workbook::ReadXls(kDir + name, error) : Workbook::ReadXlsx(kDir + name, error);
}

// The same LibreOffice workbook as XLSX and as XLS reads the same texts.
class WorkbookCells : public testing::TestWithParam<std::string> {};

TEST_P(WorkbookCells, ValuesReadAsTheTextACellShows) {
    std::string error;
    auto book = Read(GetParam(), &error);
    ASSERT_TRUE(book) << error;
    ASSERT_EQ(book->sheets.size(), 2u);
    EXPECT_EQ(book->sheets[1].name, "Second sheet");
    const WorkbookSheet& sheet = book->sheets[0];
    EXPECT_EQ(sheet.name, "Values");
    const WorkbookRow* row = sheet.Row(0);
    ASSERT_TRUE(row);
    const char* expected[] = {"text", "Ação",  "3", "2.5",           "0.1",   "TRUE",
                              "6",    "text!", " ", "1234567890123", "FALSE", "-7"};
    // Columns F to H and K are formulas (LibreOffice saves TRUE and FALSE as TRUE() and FALSE()).
    for (int c = 0; c < 12; ++c) EXPECT_EQ(row->Text(c), expected[c]) << "column " << c;
    EXPECT_EQ(row->Text(12), "");

    // Row 2 holds nothing and is left out; on row 3 column B was never written.
    EXPECT_EQ(sheet.Row(1), nullptr);
    ASSERT_EQ(sheet.rows.size(), 2u);
    EXPECT_EQ(sheet.LastRowIndex(), 2);
    const WorkbookRow* third = sheet.Row(2);
    ASSERT_TRUE(third);
    ASSERT_EQ(third->cells.size(), 2u);
    EXPECT_EQ(third->Text(0), "after a blank row");
    EXPECT_EQ(third->Text(1), "");
    EXPECT_EQ(third->Text(2), "after a gap");
    EXPECT_EQ(third->cells[1].column, 2);
}

INSTANTIATE_TEST_SUITE_P(Formats, WorkbookCells, testing::Values("cells.xlsx", "cells.xls"));

// Formula results: in the XLS copy the workbook stream is large enough to live in the compound
// file's sectors rather than its mini stream, and text results come from their own records.
class WorkbookFormulas : public testing::TestWithParam<std::string> {};

TEST_P(WorkbookFormulas, CachedResultsReadAsText) {
    std::string error;
    auto book = Read(GetParam(), &error);
    ASSERT_TRUE(book) << error;
    const WorkbookSheet& sheet = book->sheets.at(0);
    ASSERT_EQ(sheet.rows.size(), 400u);
    for (int r : {0, 199, 399}) {
        const WorkbookRow* row = sheet.Row(r);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->Text(1), "voice_" + std::to_string(r + 1) + ".mp3");
        EXPECT_EQ(row->Text(2), ShortestNumberText((r + 1) * 0.5));
    }
    std::string abab;
    for (int i = 0; i < 150; ++i) abab += "ab";
    EXPECT_EQ(sheet.Row(0)->Text(3), abab);
    EXPECT_EQ(sheet.Row(1)->Text(3), "Ação 2");
    EXPECT_EQ(sheet.Row(2)->Text(3), "#DIV/0!");
}

INSTANTIATE_TEST_SUITE_P(Formats, WorkbookFormulas, testing::Values("formulas.xlsx", "formulas.xls"));

TEST(Workbook, InlineStringsRichTextEscapesAndCellsWithoutReference) {
    std::string error;
    auto book = Read("inline.xlsx", &error);
    ASSERT_TRUE(book) << error;
    ASSERT_EQ(book->sheets.size(), 1u);
    const WorkbookSheet& sheet = book->sheets[0];
    EXPECT_EQ(sheet.name, "Inline");
    const WorkbookRow* first = sheet.Row(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Text(0), "inline");
    EXPECT_EQ(first->Text(1), "rich text");  // runs joined, the phonetic reading left out
    EXPECT_EQ(first->Text(2), "line\nbreak");
    EXPECT_EQ(first->Text(4), "#DIV/0!");
    // A formatted cell without a value is not a present cell.
    ASSERT_EQ(first->cells.size(), 4u);
    const WorkbookRow* second = sheet.Row(1);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Text(0), "no reference");
    EXPECT_EQ(second->Text(1), "0.30000000000000004");
}

TEST(Workbook, UnreadableFilesGiveAReason) {
    TempDir dir;
    std::string error;
    for (const char* name : {"broken.xlsx", "broken.xls"}) {
        error.clear();
        EXPECT_FALSE(Read(name, &error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
    EXPECT_FALSE(Workbook::ReadXlsx(dir / "absent.xlsx", &error));
    EXPECT_FALSE(Workbook::ReadXls(dir / "absent.xls", &error));
    // Workbooks cut short, as a failed copy leaves them.
    for (const char* name : {"cells.xlsx", "cells.xls"}) {
        std::ifstream in(kDir + name, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string cut = dir / name;
        std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
        error.clear();
        EXPECT_FALSE(std::string(name).ends_with(".xls") ? Workbook::ReadXls(cut, &error)
                                                         : Workbook::ReadXlsx(cut, &error))
            << name;
        EXPECT_FALSE(error.empty()) << name;
    }
    // An XLS file given as XLSX and the other way round.
    EXPECT_FALSE(Workbook::ReadXlsx(kDir + "cells.xls", &error));
    EXPECT_FALSE(Workbook::ReadXls(kDir + "cells.xlsx", &error));
}

// Damaged files end in a result or a reason, never in a bad read (the tests run under ASan) nor in
// a dead test program: FreeXL 1.0 itself over-reads on some damaged files, in the XLS reader's child.
TEST(Workbook, DamagedBytesAreNeverReadOutOfBounds) {
    TempDir dir;
    std::mt19937 random(7);
    for (const char* name : {"formulas.xls", "cells.xls", "cells.xlsx"}) {
        std::ifstream in(kDir + name, std::ios::binary);
        std::string original((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (int round = 0; round < 60; ++round) {
            std::string bytes = original;
            for (int i = 0; i < 12; ++i) bytes[random() % bytes.size()] = static_cast<char>(random());
            std::string path = dir / name;
            std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
            if (std::string(name).ends_with(".xls")) {
                auto results = ReadXlsFormulaResults(path);
                EXPECT_LE(results.size(), 1u) << name << " round " << round;
                // FreeXL may crash on these; it does so in the reader's own process.
                std::string error;
                auto book = Workbook::ReadXls(path, &error);
                EXPECT_TRUE(book || !error.empty()) << name << " round " << round;
            } else {
                std::string error;
                auto book = Workbook::ReadXlsx(path, &error);
                EXPECT_TRUE(book || !error.empty()) << name << " round " << round;
            }
        }
    }
}

// Whatever ends the XLS reader's process (here an abort before it reads) is an error saying so.
TEST(Workbook, AnXlsReaderThatDiesGivesAnErrorAndThisProcessGoesOn) {
    Workbook::SetXlsChildHookForTests([] { std::abort(); });
    std::string error;
    EXPECT_FALSE(Read("cells.xls", &error));
    Workbook::SetXlsChildHookForTests({});
    EXPECT_NE(error.find("the XLS reader crashed on this workbook (signal 6"), std::string::npos) << error;
    auto book = Read("cells.xls", &error);
    ASSERT_TRUE(book) << error;
    EXPECT_EQ(book->sheets.size(), 2u);
}

TEST(Workbook, ShortestNumberText) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {3, "3"}, {-0.0, "0"}, {0.1, "0.1"}, {2.5e-7, "2.5e-07"}, {1e21, "1e+21"}, {123456789012, "123456789012"}};
    for (auto& c : cases) EXPECT_EQ(ShortestNumberText(c.value), c.text) << c.value;
}

}  // namespace
