#pragma once

// The spreadsheet import: one workbook per mini-game, one sheet per theme, one row per question.
// Every valid row becomes a content record under the theme named by its sheet. Authoring only:
// nothing in the game's own flow calls it.

#include <optional>
#include <string>
#include <vector>

#include "catalogue/game_data.h"
#include "content/import/workbook.h"
#include "content/import/xls_records.h"

// A media file named by an imported row that the authoring folder lacks.
struct XlsMissingMedia {
    int row = 0;           // 1-based
    std::string column;    // "Question Image"
    std::string authored;  // the cell as written ("Coração.png")
    std::string looked;    // where it was looked for, after the media path rule ("assets/Resources/image/Coracao.png")
};

// What one sheet gave, for the authoring tool's summary.
struct XlsSheetReport {
    std::string name;
    bool read = false;                        // false: a sheet with "@" in its name, or without a header row
    int rows = 0;                             // data rows holding at least one cell
    std::vector<int> droppedRows;             // 1-based row numbers, as spreadsheets show them
    std::vector<std::string> droppedReasons;  // why, one text per dropped row ("Category is empty; ...")
    std::vector<int> importedRows;            // 1-based, in the order their records were added
    std::vector<std::string> ids;             // the "Id" cell of each imported row (empty without the column)
    std::vector<XlsMissingMedia> missingMedia;
    std::vector<std::string> unknownTitles;  // header texts that name no column ("Category ")
    std::vector<std::string> missingTitles;  // columns of the layout that the header lacks
};

struct XlsImportReport {
    // In: where media files are looked for in place of the application data folder the paths
    // are written with (empty: where the paths say).
    std::string mediaFolder;
    std::string path;       // the workbook read; empty when neither NAME.xls nor NAME.xlsx exists
    bool readable = false;  // false: the workbook could not be opened or parsed
    std::string error;      // why it could not be read
    std::vector<XlsSheetReport> sheets;
};

class XlsReader {
public:
    // An optional column the layouts do not list: the content server id of the row's question
    // (publishing keeps it; the packaged catalogue does not carry ids).
    static constexpr const char* idColumn = "Id";

    // Reads the workbook `fileName` + ".xls" (or, when that does not exist, + ".xlsx") laid out
    // for `mode` and adds every valid row to `data` under the theme named by its sheet. Sheets
    // whose name holds "@" are skipped; so are sheets without a header row (console warning) and
    // blank rows. An unreadable workbook adds nothing (console error).
    static void ReadXLSFile(const std::string& fileName, MiniGame mode, GameData& data,
                            XlsImportReport* report = nullptr);

    // `filePath` + ".xls" if that file exists, else + ".xlsx" if that exists, else `filePath`
    // itself when it is a workbook named with its extension, else empty.
    static std::string GetFilePath(const std::string& filePath);
    // The extension without its dot ("xls", "xlsx"); empty when there is none.
    static std::string GetSuffix(const std::string& path);
    // The whole workbook, or nothing, with the reason on the console as an error ("Wrong file."
    // for a suffix other than xls and xlsx).
    static std::optional<Workbook> GetWorkbook(const std::string& path, std::string* error = nullptr);
    // The workbook's sheets in workbook order; empty for no workbook.
    static std::vector<const WorkbookSheet*> GetAllSheets(const std::optional<Workbook>& workbook);

    // The column whose header cell is exactly `collun` (the first one when several are), or -1.
    static int GetColumn(const WorkbookRow& titles, const std::string& collun);
    // The text of the row's cell under the header `collun`; empty when the column is missing or
    // the cell was never written.
    static const std::string& GetCellValue(const WorkbookRow& cells, const WorkbookRow& titles,
                                           const std::string& collun);

    // One row record per data row of `sheet` that holds at least one cell, in row order, filled
    // column by column through `config`; `rowIndices` (when given) receives each one's 0-based
    // row index. Empty for a sheet without a header row.
    template <typename Row>
    static std::vector<Row> OpenSheet(const WorkbookSheet& sheet, const std::vector<SheetConfig>& config,
                                      const Row& model, std::vector<int>* rowIndices = nullptr);
};

template <typename Row>
std::vector<Row> XlsReader::OpenSheet(const WorkbookSheet& sheet, const std::vector<SheetConfig>& config,
                                      const Row& model, std::vector<int>* rowIndices) {
    std::vector<Row> out;
    const WorkbookRow* titles = sheet.Row(0);
    if (!titles) return out;
    // Which column fills which field, found once per sheet.
    std::vector<std::pair<int, std::string Row::*>> columns;
    for (auto& c : config) {
        for (auto& field : Row::Fields()) {
            if (c.target != field.name) continue;
            int column = GetColumn(*titles, c.title);
            if (column >= 0) columns.push_back({column, field.member});
            break;
        }
    }
    for (auto& row : sheet.rows) {
        if (row.index == 0) continue;
        Row record = model.GetInstance();
        for (auto& [column, member] : columns) record.*member = row.Text(column);
        out.push_back(std::move(record));
        if (rowIndices) rowIndices->push_back(row.index);
    }
    return out;
}
