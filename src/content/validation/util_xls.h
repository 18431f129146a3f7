#pragma once

// The media path rule: authored file names become paths under the application's resource
// folders (Resources/image, Resources/sound/<mini-game>/<en|pt|unknown>, Resources/xls), with
// Portuguese accents folded out; and the decoding of the category and correct-answer cells.

#include <cstdint>
#include <string>

#include "catalogue/content_records.h"

// Selects the resource folder of GetFullFilePath.
enum class FileType : int32_t { Image = 0, Sound = 1, Xls = 2 };

class UtilXls {
public:
    static std::string GetFullFilePath(const std::string& path, FileType type) {
        return GetFullFilePath(path, "", "", type);
    }
    // "<data folder>/Resources<kind folder>/<path>", accents folded; empty for an empty path.
    // An annotation ("<", text, ">") is removed, then any stray "<" or ">"; sounds become ".wav".
    static std::string GetFullFilePath(const std::string& path, const std::string& folder, const std::string& subFolder,
                                       FileType type);
    // Portuguese accented letters folded to their plain letter, keeping the letter case.
    static std::string RenameFile(const std::string& path);
    // The age group named in a category cell ("yellow", "blue", "red", "event"); All for none.
    static AgeMode GetCategory(const std::string& s);
    // 0..3 for "a".."d" in any case; -1 for anything else.
    static int GetCorrectAnswer(const std::string& s);
};
