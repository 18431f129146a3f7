#include "content/import/xls_reader.h"

#include <filesystem>

#include "platform/console.h"

namespace {

const std::string kEmpty;

// Header texts the layout does not know, and the layout's titles the header lacks: what an
// author needs to mend a sheet whose rows are all dropped.
void CompareTitles(const WorkbookRow& titles, const std::vector<SheetConfig>& configs, XlsSheetReport& report) {
    for (auto& cell : titles.cells) {
        bool known = false;
        for (auto& c : configs) known = known || c.title == cell.text;
        if (!known) report.unknownTitles.push_back(cell.text);
    }
    for (auto& c : configs)
        if (XlsReader::GetColumn(titles, c.title) < 0) report.missingTitles.push_back(c.title);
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
            std::vector<int> rowIndices;
            auto rows = XlsReader::OpenSheet(*sheet, Row::SheetConfigs(), Row::GetInstance(), &rowIndices);
            sheetReport.rows = static_cast<int>(rows.size());
            for (size_t i = 0; i < rows.size(); ++i)
                if (!AddXlsData(data, rows[i], sheet->name)) sheetReport.droppedRows.push_back(rowIndices[i] + 1);
        }
        if (report) report->sheets.push_back(std::move(sheetReport));
    }
}

}  // namespace

void XlsReader::ReadXLSFile(const std::string& fileName, MiniGame mode, GameData& data, XlsImportReport* report) {
    std::string path = GetFilePath(fileName);
    if (report) *report = XlsImportReport{path, false, {}};
    if (path.empty()) return;
    auto workbook = GetWorkbook(path);
    if (report) report->readable = workbook.has_value();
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
    return {};
}

std::string XlsReader::GetSuffix(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    return extension.empty() ? extension : extension.substr(1);
}

std::optional<Workbook> XlsReader::GetWorkbook(const std::string& path) {
    std::string suffix = GetSuffix(path);
    std::string error;
    std::optional<Workbook> workbook;
    if (suffix == "xls")
        workbook = Workbook::ReadXls(path, &error);
    else if (suffix == "xlsx")
        workbook = Workbook::ReadXlsx(path, &error);
    else
        error = "Wrong file.";
    if (!workbook) Console::Error(suffix == "xls" || suffix == "xlsx" ? path + ": " + error : error);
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
