/*
 * Turns the text of authored cells into values the game can use: media names into resource paths,
 * category words into an age group, answer letters into an index. A media name first loses its
 * annotation, then gets the folder of its kind, and last has its accents folded by RenameFile. No
 * state is kept and no error is raised; text without a usable value comes back as an empty path,
 * AgeMode::All or -1.
 */
#include "content/validation/util_xls.h"

#include <cctype>

#include "catalogue/string_util.h"
#include "platform/application.h"

namespace {

// The search resumes behind the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty, or the search would match forever.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The annotation itself goes, once; any other bracket character after it. Removing the
// annotation's text wherever it occurs would also cut it out of the file name ("<old> golden").
std::string WithoutAnnotation(std::string path) {
    size_t open = path.find('<');
    if (open != std::string::npos) {
        size_t close = path.find('>', open);
        // Both brackets are part of the cut: in "<old> golden" open is 0 and close is 4, so five
        // characters go and " golden" remains, with its leading space.
        if (close != std::string::npos) path.erase(open, close - open + 1);
    }
    std::erase_if(path, [](char c) { return c == '<' || c == '>'; });
    return path;
}

std::string AsciiLower(const std::string& s) {
    std::string out = s;
    // The cast matters: a byte above 0x7F can be a negative char, which tolower must not be given.
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::string UtilXls::GetFullFilePath(const std::string& path, const std::string& folder, const std::string& subFolder,
                                     FileType type) {
    std::string name = path;
    if (name.find('<') != std::string::npos && name.find('>') != std::string::npos) name = WithoutAnnotation(name);
    // Tested after the annotation is gone, so a cell holding only "<text>" counts as no file
    // rather than as a path to the bare folder.
    if (name.empty()) return "";
    std::string kind;
    switch (type) {
        case FileType::Xls: kind = "/xls"; break;
        case FileType::Sound:
            kind = "/sound" + (folder.empty() ? "" : "/" + folder) + (subFolder.empty() ? "" : "/" + subFolder);
            ReplaceAll(name, ".mp3", ".wav");
            break;
        case FileType::Image: kind = "/image"; break;
    }
    return RenameFile(Application::dataPath() + "/Resources" + kind + "/" + name);
}

std::string UtilXls::RenameFile(const std::string& path) {
    // Accented letters take several bytes in UTF-8, so the comparison needs whole code points.
    std::u32string text = StringUtil::ToCodePoints(path);
    for (auto& c : text) {
        // Latin-1 capitals lie 0x20 below their small letters.
        bool upper = c >= U'\u00C0' && c <= U'\u00DE' && c != U'\u00D7';
        char32_t lower = upper ? c + 0x20 : c;
        char32_t folded;
        switch (lower) {
            case U'\u00E0':
            case U'\u00E1':
            case U'\u00E2':
            case U'\u00E3': folded = U'a'; break;
            case U'\u00E7': folded = U'c'; break;
            case U'\u00E9':
            case U'\u00EA': folded = U'e'; break;
            case U'\u00ED': folded = U'i'; break;
            case U'\u00F3':
            case U'\u00F4':
            case U'\u00F5': folded = U'o'; break;
            case U'\u00FA':
            case U'\u00FC': folded = U'u'; break;
            // Continues the for loop, not the switch, so a character without an entry keeps its
            // original value and case.
            default: continue;
        }
        // ASCII capitals also lie 0x20 below: U+00C9 is lowered to U+00E9, folded to 'e' (0x65)
        // and raised to 'E' (0x45).
        c = upper ? folded - 0x20 : folded;
    }
    return StringUtil::FromCodePoints(text);
}

AgeMode UtilXls::GetCategory(const std::string& s) {
    std::string text;
    for (char32_t c : StringUtil::ToCodePoints(s)) {
        bool space = c == U' ' || (c >= U'\t' && c <= U'\r') || c == U'\u00A0' || c == U'\u2007' || c == U'\u202F' ||
                     (c >= U'\u2000' && c <= U'\u200A') || c == U'\u3000' || c == U'\u1680' || c == U'\u205F' ||
                     c == U'\u0085' || c == U'\u2028' || c == U'\u2029';
        if (!space && c < 0x80)
            text += static_cast<char>(std::tolower(static_cast<int>(c)));
        else if (!space)
            text += '?';  // no category word holds anything but ASCII letters
    }
    // The words are sought anywhere in the text and the first one tested wins, so "Red event"
    // gives Red, not Events.
    if (text.find("yellow") != std::string::npos) return AgeMode::Yellow;
    if (text.find("blue") != std::string::npos) return AgeMode::Blue;
    if (text.find("red") != std::string::npos) return AgeMode::Red;
    if (text.find("event") != std::string::npos) return AgeMode::Events;
    return AgeMode::All;
}

int UtilXls::GetCorrectAnswer(const std::string& s) {
    std::string text = AsciiLower(s);
    // Nothing is trimmed: "c" gives 2, but "c " has two characters and gives -1, which record
    // validation refuses.
    if (text.size() != 1 || text[0] < 'a' || text[0] > 'd') return -1;
    return text[0] - 'a';
}
