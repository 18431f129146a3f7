#pragma once

// The cached results of the formula cells of an XLS (BIFF8) workbook, which FreeXL does not give.
// Used by the workbook reader only.

#include <map>
#include <string>
#include <utility>

// Sheet name → (row, column) → result as text ("6", "text!", "TRUE", "#DIV/0!").
using XlsFormulaResults = std::map<std::string, std::map<std::pair<int, int>, std::string>>;

// The results of every formula cell; empty when the file holds none or cannot be read (the cells
// then read as FreeXL gives them).
XlsFormulaResults ReadXlsFormulaResults(const std::string& path);
