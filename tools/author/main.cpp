// quizroom-author: builds the packaged catalogue from the content workbooks, and turns MP3 voice
// files into the WAV files the game loads.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "catalogue/record_json.h"
#include "content/media/sound_converter.h"
#include "content/import/xls_reader.h"
#include "platform/application.h"
#include "platform/console.h"

namespace fs = std::filesystem;

namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;  // the output could not be written, or a file could not be converted
constexpr int kUsage = 2;   // a wrong argument

const char* const kUsageText =
    "usage:\n"
    "  quizroom-author import --app-data DIR [--quiz NAME] [--missing-object NAME] [--magic-box NAME]\n"
    "                         [--music-flow NAME] [--memory NAME] --out FILE\n"
    "      Reads each workbook NAME.xls (or, when there is none, NAME.xlsx) and writes the packaged\n"
    "      catalogue {\"data\": ...} to FILE. DIR is the application data folder written into the\n"
    "      media paths: give a relative one (Assets) for what ships.\n"
    "  quizroom-author mp3-to-wav FILE...\n"
    "      Writes FILE with .mp3 made .wav beside each MP3 file, as 16-bit PCM.\n";

int UsageError(const std::string& message) {
    std::fprintf(stderr, "quizroom-author: %s\n%s", message.c_str(), kUsageText);
    return kUsage;
}

struct WorkbookOption {
    const char* flag;
    MiniGame mode;
    const char* title;  // as teachers know the mini-game
};

// The order in which the workbooks are read into the catalogue.
constexpr WorkbookOption kWorkbooks[] = {{"--quiz", MiniGame::Quiz, "Quiz"},
                                         {"--missing-object", MiniGame::HiddenObject, "Missing Object"},
                                         {"--magic-box", MiniGame::MisteryBox, "Magic Box"},
                                         {"--music-flow", MiniGame::MusicFlow, "Music Flow"},
                                         {"--memory", MiniGame::MemoryGame, "Memory"}};

// The first rows by number; a sheet of a thousand broken rows needs no thousand numbers.
std::string RowList(const std::vector<int>& rows) {
    constexpr size_t kShown = 20;
    std::string text;
    for (size_t i = 0; i < rows.size() && i < kShown; ++i) text += (i ? ", " : "") + std::to_string(rows[i]);
    if (rows.size() > kShown) text += " and " + std::to_string(rows.size() - kShown) + " more";
    return text;
}

std::string TitleList(const std::vector<std::string>& titles) {
    std::string text;
    for (auto& title : titles) text += (text.empty() ? "\"" : ", \"") + title + "\"";
    return text;
}

// One line per sheet, so an author sees which rows did not make a question.
void PrintReport(const char* title, const XlsImportReport& report) {
    std::fprintf(stderr, "%s: %s\n", title, report.path.c_str());
    for (auto& sheet : report.sheets) {
        if (!sheet.read) {
            bool notes = sheet.name.find('@') != std::string::npos;
            std::fprintf(stderr, "  %s: skipped (%s)\n", sheet.name.c_str(),
                         notes ? "\"@\" in its name" : "no header row");
            continue;
        }
        int added = sheet.rows - static_cast<int>(sheet.droppedRows.size());
        std::fprintf(stderr, "  %s: %d of %d rows imported", sheet.name.c_str(), added, sheet.rows);
        if (!sheet.droppedRows.empty())
            std::fprintf(stderr, " (not playable: row%s %s)", sheet.droppedRows.size() > 1 ? "s" : "",
                         RowList(sheet.droppedRows).c_str());
        std::fprintf(stderr, "\n");
        // Titles match exactly: "Category " is not "Category".
        if (!sheet.unknownTitles.empty())
            std::fprintf(stderr, "    columns not read: %s\n", TitleList(sheet.unknownTitles).c_str());
        // Optional columns may be left out; when rows were dropped, the missing ones may say why.
        if (!sheet.missingTitles.empty() && !sheet.droppedRows.empty())
            std::fprintf(stderr, "    columns missing: %s\n", TitleList(sheet.missingTitles).c_str());
    }
}

size_t RecordCount(const GameData& data) {
    size_t count = 0;
    for (auto& t : data.themes)
        count +=
            t.quiz->size() + t.hiddenObject->size() + t.misteryBox->size() + t.musicFlow->size() + t.memoryGame->size();
    return count;
}

// Writes beside the target and renames, so a failed run never leaves half a catalogue.
bool WriteWhole(const std::string& path, const std::string& text, std::string& error) {
    std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out || !out.write(text.data(), static_cast<std::streamsize>(text.size())) || !out.flush()) {
            error = "cannot write " + temporary;
            std::error_code ec;
            fs::remove(temporary, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temporary, path, ec);
    if (ec) {
        error = "cannot write " + path + ": " + ec.message();
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

int Import(const std::vector<std::string>& args) {
    std::string appData, out;
    std::map<std::string, std::string> workbooks;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (i + 1 >= args.size() || args[i + 1].empty()) return UsageError(flag + " needs a value");
        const std::string& value = args[++i];
        bool known = flag == "--app-data" || flag == "--out";
        for (auto& w : kWorkbooks) known = known || flag == w.flag;
        if (!known) return UsageError("unknown option " + flag);
        std::string& target = flag == "--app-data" ? appData : flag == "--out" ? out : workbooks[flag];
        if (!target.empty()) return UsageError(flag + " is given twice");
        target = value;
    }
    if (appData.empty()) return UsageError("--app-data DIR is missing");
    if (out.empty()) return UsageError("--out FILE is missing");
    for (auto& [flag, name] : workbooks)
        if (XlsReader::GetFilePath(name).empty())
            return UsageError(flag + ": there is no workbook " + name + ".xls or " + name + ".xlsx");

    // The persistent data folder is not used; the temporary folder always exists, so nothing is created.
    Application::Configure({fs::temp_directory_path().string(), appData, false});
    InternalData internal;
    for (auto& w : kWorkbooks) {
        auto it = workbooks.find(w.flag);
        if (it == workbooks.end()) continue;
        XlsImportReport report;
        XlsReader::ReadXLSFile(it->second, w.mode, internal.data, &report);
        PrintReport(w.title, report);
    }

    Json json = internal;
    std::string error;
    if (!WriteWhole(out, json.dump(1, '\t', false, Json::error_handler_t::replace) + "\n", error)) {
        std::fprintf(stderr, "quizroom-author: %s\n", error.c_str());
        return kFailed;
    }
    std::fprintf(stderr, "Wrote %s: %zu themes, %zu questions.\n", out.c_str(), internal.data.themes.size(),
                 RecordCount(internal.data));
    return kOk;
}

int Mp3ToWav(const std::vector<std::string>& files) {
    if (files.empty()) return UsageError("mp3-to-wav needs at least one FILE");
    int failed = 0;
    for (auto& file : files) {
        std::string error;
        if (SoundConverter::ConvertMp3ToWav(file, &error)) {
            std::fprintf(stderr, "%s -> %s\n", file.c_str(), SoundConverter::WavPath(file).c_str());
        } else {
            std::fprintf(stderr, "quizroom-author: %s\n", error.c_str());
            ++failed;
        }
    }
    if (failed) std::fprintf(stderr, "%d of %zu files not converted.\n", failed, files.size());
    return failed ? kFailed : kOk;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return UsageError("no command given");
    std::string command = args.front();
    args.erase(args.begin());
    if (command == "--help" || command == "-h" || command == "help") {
        std::fputs(kUsageText, stdout);
        return kOk;
    }
    if (command == "import") return Import(args);
    if (command == "mp3-to-wav") return Mp3ToWav(args);
    return UsageError("unknown command " + command);
}
