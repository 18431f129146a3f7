#pragma once

// A spreadsheet workbook read whole into memory: XLSX (zipped XML) or XLS (BIFF8). Every value is
// held as text: numbers in their shortest form ("3", "0.1"; number formats are not applied),
// booleans as "TRUE" or "FALSE", formulas as their cached result. Rows and cells that hold no
// value are left out.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct WorkbookCell {
    int column = 0;  // 0-based: A is 0
    std::string text;
};

struct WorkbookRow {
    int index = 0;                    // 0-based row index
    std::vector<WorkbookCell> cells;  // the present cells, in column order

    // The text of the cell in that column; the empty text for a cell that was never written.
    const std::string& Text(int column) const;
};

struct WorkbookSheet {
    std::string name;
    std::vector<WorkbookRow> rows;  // the present rows, in row order

    // The row of that index, or nothing when the row holds no cell.
    const WorkbookRow* Row(int index) const;
    // The index of the last present row; -1 for a sheet that holds nothing.
    int LastRowIndex() const { return rows.empty() ? -1 : rows.back().index; }
};

struct Workbook {
    std::vector<WorkbookSheet> sheets;  // in workbook order

    // Reads an XLSX file. Nothing, with the reason in `error`, when it cannot be read.
    static std::optional<Workbook> ReadXlsx(const std::string& path, std::string* error = nullptr);
    // Reads an XLS (BIFF8) file, at most 65,536 rows and 256 columns a sheet. The file is read by
    // a child process: a crash there (FreeXL does crash on crafted files) is an error naming the
    // cause, never the end of this program.
    static std::optional<Workbook> ReadXls(const std::string& path, std::string* error = nullptr);
    // Test hook: runs in the XLS reader's child process before it reads.
    static void SetXlsChildHookForTests(std::function<void()> hook);

    // The first sheet of that name, or nothing.
    const WorkbookSheet* Sheet(const std::string& name) const;
};

// The shortest text that reads back as the same number: 3 for 3.0, 0.1 for 0.1.
std::string ShortestNumberText(double value);
