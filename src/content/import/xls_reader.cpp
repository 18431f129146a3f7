/*
 * Turns one workbook into game records: the name is resolved to an existing file, the file is
 * parsed, and the mini-game picks the row type ReadSheets works with. In a sheet that is not
 * skipped, the header is compared with the layout, OpenSheet fills the row records, and AddXlsData
 * takes or refuses them one by one. The sheet pointers passed along point into the workbook held
 * by ReadXLSFile, so it has to live until ReadSheets returns. The report is optional and has no
 * influence on which rows are imported.
 */
#include "content/import/xls_reader.h"

#include <filesystem>
#include <fstream>

#include "content/import/row_check.h"
#include "content/validation/util_xls.h"
#include "platform/application.h"
#include "platform/console.h"

namespace {

// GetCellValue returns a reference, so its empty result needs an object that outlives the call.
const std::string kEmpty;

// Header texts the layout does not know, and the layout's titles the header lacks: what an
// author needs to mend a sheet whose rows are all dropped.
void CompareTitles(const WorkbookRow& titles, const std::vector<SheetConfig>& configs, XlsSheetReport& report) {
    for (auto& cell : titles.cells) {
        // The id column is in no layout, so without this start value it would be reported as
        // unknown.
        bool known = cell.text == XlsReader::idColumn;
        for (auto& c : configs) known = known || c.title == cell.text;
        if (!known) report.unknownTitles.push_back(cell.text);
    }
    for (auto& c : configs)
        if (XlsReader::GetColumn(titles, c.title) < 0) report.missingTitles.push_back(c.title);
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string text;
    for (auto& part : parts) text += (text.empty() ? "" : "; ") + part;
    return text;
}

// Where a resolved media path is looked for: in `mediaFolder` in place of the application data
// folder the path starts with (as the media path rule wrote it, its accents folded).
std::string LookedFor(const std::string& resolved, const std::string& mediaFolder) {
    // The resolved path went through the media path rule, so the data folder must go through it
    // too, or a folder name the rule changes would not match.
    const std::string prefix = UtilXls::RenameFile(Application::dataPath());
    // The added "/" keeps a sibling such as "assets/Resources2" from matching "assets/Resources".
    if (mediaFolder.empty() || !resolved.starts_with(prefix + "/")) return resolved;
    // The rest keeps its leading slash: with prefix "assets/Resources" and media folder "media",
    // "assets/Resources/image/a.png" becomes "media/image/a.png".
    return mediaFolder + resolved.substr(prefix.size());
}

template <typename Row>
void CheckMedia(const Row& row, int rowNumber, const std::string& mediaFolder, XlsSheetReport& report) {
    for (auto& file : RowMediaFiles(row)) {
        std::string looked = LookedFor(file.resolved, mediaFolder);
        // With an error code, a path that cannot be examined counts as missing instead of
        // throwing.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(looked, ec))
            report.missingMedia.push_back({rowNumber, file.column, file.authored, looked});
    }
}

template <typename Row>
void ReadSheets(const std::string& path, const std::vector<const WorkbookSheet*>& sheets, GameData& data,
                XlsImportReport* report) {
    for (const WorkbookSheet* sheet : sheets) {
        XlsSheetReport sheetReport;
        sheetReport.name = sheet->name;
        if (sheet->name.find('@') != std::string::npos) {
            // Sheets marked with "@" are the authors' notes and drafts.
        } else if (!sheet->Row(0)) {
            Console::Warning("Workbook " + path + ": sheet " + sheet->name +
                             " has no header row (its first row is empty); the sheet is skipped.");
        } else {
            sheetReport.read = true;
            CompareTitles(*sheet->Row(0), Row::SheetConfigs(), sheetReport);
            // Runs parallel to `rows`. Blank rows are left out of both, so the position i alone
            // does not tell the row number.
            std::vector<int> rowIndices;
            auto rows = XlsReader::OpenSheet(*sheet, Row::SheetConfigs(), Row::GetInstance(), &rowIndices);
            sheetReport.rows = static_cast<int>(rows.size());
            int idColumn = XlsReader::GetColumn(*sheet->Row(0), XlsReader::idColumn);
            for (size_t i = 0; i < rows.size(); ++i) {
                int number = rowIndices[i] + 1;
                if (!AddXlsData(data, rows[i], sheet->name)) {
                    sheetReport.droppedRows.push_back(number);
                    // Reasons are gathered only for a caller's report; there they stay parallel to
                    // droppedRows.
                    if (report) sheetReport.droppedReasons.push_back(Joined(RowProblems(rows[i])));
                    continue;
                }
                sheetReport.importedRows.push_back(number);
                const WorkbookRow* cells = idColumn < 0 ? nullptr : sheet->Row(rowIndices[i]);
                // An empty id is pushed when the column is missing, so ids[k] belongs to
                // importedRows[k].
                sheetReport.ids.push_back(cells ? cells->Text(idColumn) : std::string());
                if (report) CheckMedia(rows[i], number, report->mediaFolder, sheetReport);
            }
        }
        if (report) report->sheets.push_back(std::move(sheetReport));
    }
}

}  // namespace

void XlsReader::ReadXLSFile(const std::string& fileName, MiniGame mode, GameData& data, XlsImportReport* report) {
    std::string path = GetFilePath(fileName);
    // Clears what an earlier read left but carries over mediaFolder, which is the caller's input.
    if (report) *report = XlsImportReport{report->mediaFolder, path, false, {}, {}};
    if (path.empty()) return;
    std::string error;
    auto workbook = GetWorkbook(path, &error);
    if (report) report->readable = workbook.has_value(), report->error = error;
    auto sheets = GetAllSheets(workbook);
    switch (mode) {
        case MiniGame::Quiz: return ReadSheets<QuizXls>(path, sheets, data, report);
        case MiniGame::HiddenObject: return ReadSheets<HiddenObjectXls>(path, sheets, data, report);
        case MiniGame::MisteryBox: return ReadSheets<MisteryBoxXls>(path, sheets, data, report);
        case MiniGame::MusicFlow: return ReadSheets<MusicFlowXls>(path, sheets, data, report);
        case MiniGame::MemoryGame: return ReadSheets<MemoryGameXls>(path, sheets, data, report);
    }
}

std::string XlsReader::GetFilePath(const std::string& filePath) {
    std::error_code ec;
    for (const char* suffix : {"xls", "xlsx"}) {
        std::string path = filePath + "." + suffix;
        if (std::filesystem::is_regular_file(path, ec)) return path;
    }
    // A workbook named with its extension is that file, even beside one of the other kind.
    std::string suffix = GetSuffix(filePath);
    // Reached after the appended names fail: "quiz.xls" is first tried as "quiz.xls.xls" and
    // "quiz.xls.xlsx". The comparison is case-sensitive, so "quiz.XLS" is not accepted here.
    if ((suffix == "xls" || suffix == "xlsx") && std::filesystem::is_regular_file(filePath, ec)) return filePath;
    return {};
}

std::string XlsReader::GetSuffix(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    // extension() includes the dot, and substr(1) on an empty string would throw.
    return extension.empty() ? extension : extension.substr(1);
}

std::optional<Workbook> XlsReader::GetWorkbook(const std::string& path, std::string* why) {
    std::string suffix = GetSuffix(path);
    std::string error;
    std::optional<Workbook> workbook;
    if (suffix == "xls")
        workbook = Workbook::ReadXls(path, &error);
    else if (suffix == "xlsx")
        workbook = Workbook::ReadXlsx(path, &error);
    else
        error = "Wrong file.";
    // Workbooks are often saved or renamed under the other kind's extension.
    if (!workbook && (suffix == "xls" || suffix == "xlsx")) {
        // Zero-filled, so a file that is too short or does not open matches neither signature. The
        // check only adds a hint to the error; the file is not parsed again as the other kind.
        char head[4] = {};
        std::ifstream(path, std::ios::binary).read(head, sizeof head);
        std::string magic(head, sizeof head);
        if (suffix == "xls" && magic == std::string("PK\x03\x04", 4))
            error += " (the file is an XLSX workbook: name it .xlsx)";
        else if (suffix == "xlsx" && magic == std::string("\xD0\xCF\x11\xE0", 4))
            error += " (the file is an XLS workbook: name it .xls)";
    }
    if (!workbook) Console::Error(suffix == "xls" || suffix == "xlsx" ? path + ": " + error : error);
    // Written on failure only; on success the caller's string stays as it was.
    if (!workbook && why) *why = error;
    return workbook;
}

std::vector<const WorkbookSheet*> XlsReader::GetAllSheets(const std::optional<Workbook>& workbook) {
    std::vector<const WorkbookSheet*> sheets;
    if (workbook)
        for (auto& sheet : workbook->sheets) sheets.push_back(&sheet);
    return sheets;
}

int XlsReader::GetColumn(const WorkbookRow& titles, const std::string& collun) {
    for (auto& cell : titles.cells)
        if (cell.text == collun) return cell.column;
    return -1;
}

const std::string& XlsReader::GetCellValue(const WorkbookRow& cells, const WorkbookRow& titles,
                                           const std::string& collun) {
    int column = GetColumn(titles, collun);
    return column < 0 ? kEmpty : cells.Text(column);
}
