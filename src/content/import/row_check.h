#pragma once

// What an author needs to mend a workbook row: why a row makes no playable question, in the
// words of its columns ("Correct Answer 'z' is not a, b, c or d"), and which media files it
// names that the authoring folder lacks.

#include <string>
#include <vector>

#include "content/import/xls_records.h"

// Why the row converts to no record; empty when it makes a playable question.
std::vector<std::string> RowProblems(const QuizXls& row);
std::vector<std::string> RowProblems(const HiddenObjectXls& row);
std::vector<std::string> RowProblems(const MisteryBoxXls& row);
std::vector<std::string> RowProblems(const MusicFlowXls& row);
std::vector<std::string> RowProblems(const MemoryGameXls& row);

// A media cell of a row and the file the media path rule makes of it.
struct RowMediaFile {
    std::string column;    // the header text ("Answer Image (b)")
    std::string authored;  // the cell as written ("Coração.png")
    std::string resolved;  // the rule's path (".../Resources/image/Coracao.png")
};

// Every non-empty media cell of the row, in column order.
std::vector<RowMediaFile> RowMediaFiles(const QuizXls& row);
std::vector<RowMediaFile> RowMediaFiles(const HiddenObjectXls& row);
std::vector<RowMediaFile> RowMediaFiles(const MisteryBoxXls& row);
std::vector<RowMediaFile> RowMediaFiles(const MusicFlowXls& row);
std::vector<RowMediaFile> RowMediaFiles(const MemoryGameXls& row);
