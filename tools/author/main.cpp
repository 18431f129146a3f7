// quizroom-author: builds the packaged catalogue from the content workbooks, publishes them as a
// content server folder, lists the columns each workbook needs, and turns MP3 voice files into
// the WAV files the game loads.

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "catalogue/record_json.h"
#include "content/import/xls_reader.h"
#include "content/media/sound_converter.h"
#include "content/publish/publisher.h"
#include "platform/application.h"
#include "platform/console.h"

namespace fs = std::filesystem;

namespace {

// The first argument picks a command, and the value its function returns becomes the exit status.
// Import and Publish share one path: Parse sorts the flags into Arguments, the folders and names
// are checked, Application is configured, and only then are workbooks read and reported sheet by
// sheet. Import fills the catalogue itself and saves it through WriteWhole, while Publish hands
// reading and writing to Publisher. Help and the column lists go to stdout; reports, warnings and
// errors go to stderr.
constexpr int kOk = 0;
constexpr int kFailed = 1;  // nothing written: a workbook or folder is missing or unreadable, or the output failed
constexpr int kUsage = 2;   // a wrong argument

const char* const kUsageText =
    "usage:\n"
    "  quizroom-author import --app-data DIR [--media DIR] [--quiz NAME] [--missing-object NAME]\n"
    "                         [--magic-box NAME] [--music-flow NAME] [--memory NAME] [--allow-empty] --out FILE\n"
    "      Reads each workbook NAME.xls (or, when there is none, NAME.xlsx; or NAME as given with its\n"
    "      extension) and writes the packaged catalogue {\"data\": ...} to FILE. DIR is the application\n"
    "      data folder written into the media paths: give a relative one (Assets) for what ships, and\n"
    "      --media the folder that really holds Resources/ (default: DIR), where media files are checked.\n"
    "      An empty result does not replace a catalogue with questions unless --allow-empty.\n"
    "  quizroom-author publish --app-data DIR [--quiz NAME] [--missing-object NAME] [--magic-box NAME]\n"
    "                          [--prune] [--allow-empty] --out FOLDER\n"
    "      Writes FOLDER/download (the content server document) and every picture and sound it names,\n"
    "      copied from DIR/Resources, for any static web server to serve. Questions that left the\n"
    "      workbooks stay one publish with deploy_state \"0\" (--prune: dropped at once).\n"
    "  quizroom-author columns\n"
    "      Lists the header texts each mini-game's workbook is read by.\n"
    "  quizroom-author mp3-to-wav FILE...\n"
    "      Writes FILE with .mp3 made .wav beside each MP3 file, as 16-bit PCM.\n";

// It returns the exit code, so a command can print and leave in one statement: return
// UsageError(...). Failed does the same for errors that are not about the arguments, without the
// usage text.
int UsageError(const std::string& message) {
    std::fprintf(stderr, "quizroom-author: %s\n%s", message.c_str(), kUsageText);
    return kUsage;
}

// One row ties a flag to the mini-game its workbook is read as and to the title in the report.
// WorkbookFlags and Import both loop over this table, so a new row is at once accepted and read by
// import.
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
    // With 25 rows the text lists the first 20 and ends in " and 5 more".
    constexpr size_t kShown = 20;
    std::string text;
    for (size_t i = 0; i < rows.size() && i < kShown; ++i) {
        if (i) text += ", ";
        text += std::to_string(rows[i]);
    }
    if (rows.size() > kShown) text += " and " + std::to_string(rows.size() - kShown) + " more";
    return text;
}

// The quotes make stray spaces visible, which matters because "Category " and "Category" are
// different titles.
std::string TitleList(const std::vector<std::string>& titles) {
    std::string text;
    for (auto& title : titles) text += (text.empty() ? "\"" : ", \"") + title + "\"";
    return text;
}

// One line per sheet, so an author sees which rows did not make a question and why.
void PrintReport(const char* title, const XlsImportReport& report) {
    std::fprintf(stderr, "%s: %s\n", title, report.path.c_str());
    for (auto& sheet : report.sheets) {
        // A sheet that was not read carries no reason of its own; it is worked out from the name.
        // An "@" marks a sheet of notes, and otherwise the header row was not found.
        if (!sheet.read) {
            bool notes = sheet.name.find('@') != std::string::npos;
            std::fprintf(stderr, "  %s: skipped (%s)\n", sheet.name.c_str(),
                         notes ? "\"@\" in its name" : "no header row");
            continue;
        }
        // Dropped rows are part of sheet.rows: 30 rows with 2 dropped print as "28 of 30 rows
        // imported".
        int added = sheet.rows - static_cast<int>(sheet.droppedRows.size());
        std::fprintf(stderr, "  %s: %d of %d rows imported", sheet.name.c_str(), added, sheet.rows);
        if (!sheet.droppedRows.empty())
            std::fprintf(stderr, " (not playable: row%s %s)", sheet.droppedRows.size() > 1 ? "s" : "",
                         RowList(sheet.droppedRows).c_str());
        std::fprintf(stderr, "\n");
        constexpr size_t kShown = 20;
        // The two lists run in parallel: reason i belongs to dropped row i, so there must never be
        // more reasons than rows.
        for (size_t i = 0; i < sheet.droppedReasons.size() && i < kShown; ++i)
            std::fprintf(stderr, "    row %d: %s\n", sheet.droppedRows[i], sheet.droppedReasons[i].c_str());
        // Titles match exactly: "Category " is not "Category".
        if (!sheet.unknownTitles.empty())
            std::fprintf(stderr, "    columns not read: %s\n", TitleList(sheet.unknownTitles).c_str());
        // Optional columns may be left out; when rows were dropped, the missing ones may say why.
        if (!sheet.missingTitles.empty() && !sheet.droppedRows.empty())
            std::fprintf(stderr, "    columns missing: %s\n", TitleList(sheet.missingTitles).c_str());
        for (size_t i = 0; i < sheet.missingMedia.size() && i < kShown; ++i) {
            auto& m = sheet.missingMedia[i];
            std::fprintf(stderr, "    warning: row %d: %s '%s' is missing (looked for %s)\n", m.row, m.column.c_str(),
                         m.authored.c_str(), m.looked.c_str());
        }
        // The loop above stops at 20 warnings; with 23 missing files this line accounts for the
        // other 3.
        if (sheet.missingMedia.size() > kShown)
            std::fprintf(stderr, "    warning: %zu more missing media files\n", sheet.missingMedia.size() - kShown);
    }
}

// Counts all five kinds, in contrast to a published folder, which has three. The lists are reached
// through pointers, so each theme must have all five set, even if empty.
size_t RecordCount(const GameData& data) {
    size_t count = 0;
    for (auto& t : data.themes)
        count +=
            t.quiz->size() + t.hiddenObject->size() + t.misteryBox->size() + t.musicFlow->size() + t.memoryGame->size();
    return count;
}

// Writes beside the target and renames, so a failed run never leaves half a catalogue. Errors
// name the target and the reason, never the temporary file.
bool WriteWhole(const std::string& path, const std::string& text, std::string& error) {
    // For "out/game.json" the temporary file is "out/.game.json.part". It lies in the target's own
    // folder, because a rename cannot cross file systems.
    fs::path target(path);
    std::string temporary =
        (target.parent_path() / std::string(".").append(target.filename().string()).append(".part")).string();
    {
        // The streams report only that they failed, so the reason comes from errno. It is cleared
        // first so that an older error is not blamed, and EIO stands in when nothing set it.
        errno = 0;
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        // The flush belongs to the check: without it, a full disk might show up only when the
        // destructor writes the buffer, and that failure would go unnoticed. The enclosing block
        // closes the file before the rename.
        if (!out || !out.write(text.data(), static_cast<std::streamsize>(text.size())) || !out.flush()) {
            error = "cannot write " + path + ": " + std::strerror(errno ? errno : EIO);
            std::error_code ec;
            fs::remove(temporary, ec);
            return false;
        }
    }
    std::error_code ec;
    // The rename replaces an existing target in one step, so until then the old catalogue stays
    // whole.
    fs::rename(temporary, path, ec);
    if (ec) {
        // The message has to be built before the next line, since remove overwrites ec.
        error = "cannot write " + path + ": " + ec.message();
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

int Failed(const std::string& message) {
    std::fprintf(stderr, "quizroom-author: %s\n", message.c_str());
    return kFailed;
}

// The number of questions in the catalogue already at `path`; 0 when there is none.
size_t ExistingRecords(const std::string& path) {
    // Content that ReadInternalData does not accept counts as 0 as well, so such a file does not
    // hold back an empty import.
    std::ifstream in(path, std::ios::binary);
    if (!in) return 0;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto internal = ReadInternalData(text);
    return internal ? RecordCount(internal->data) : 0;
}

struct Arguments {
    std::map<std::string, std::string> values;  // --flag -> value
    // Keyed by flag, like values, but kept apart so that a command can see at once whether a
    // workbook was given.
    std::map<std::string, std::string> workbooks;
    std::vector<std::string> switches;
    // Holds the first problem found, or nothing. Callers must look here first, because after an
    // error the other fields are only partly filled.
    std::string error;
    // A flag that was not given reads as an empty string. That string is static, so the returned
    // reference stays valid, and callers need only test empty().
    const std::string& operator[](const std::string& flag) const {
        static const std::string none;
        auto it = values.find(flag);
        return it == values.end() ? none : it->second;
    }
    bool Has(const std::string& flag) const {
        return std::find(switches.begin(), switches.end(), flag) != switches.end();
    }
};

// Flags with a value, switches without one, and the workbook flags the command takes.
Arguments Parse(const std::vector<std::string>& args, const std::vector<std::string>& valued,
                const std::vector<std::string>& switches, const std::vector<std::string>& workbooks) {
    // The loop ends at the first error, so one message is reported even when several arguments are
    // wrong.
    Arguments a;
    auto in = [](const std::vector<std::string>& list, const std::string& s) {
        return std::find(list.begin(), list.end(), s) != list.end();
    };
    for (size_t i = 0; i < args.size() && a.error.empty(); ++i) {
        const std::string& flag = args[i];
        // Switches come first because they take no value: in "--prune --out site" the next
        // argument must remain a flag. Repeating a switch does no harm.
        if (in(switches, flag)) {
            a.switches.push_back(flag);
            continue;
        }
        bool workbook = in(workbooks, flag);
        if (!workbook && !in(valued, flag)) {
            a.error = "unknown option " + flag;
        } else if (i + 1 >= args.size() || args[i + 1].empty()) {
            // An empty argument is refused too, as from --out "". The test for repeated flags
            // below relies on stored values never being empty.
            a.error = flag + " needs a value";
        } else if (args[i + 1].starts_with("--")) {
            // This catches a forgotten value: "--out --prune" would otherwise write to a folder
            // called --prune. A name that really starts with two dashes can be given as ./--name.
            a.error = flag + " needs a value, not the option '" + args[i + 1] + "'";
        } else {
            std::string& target = workbook ? a.workbooks[flag] : a.values[flag];
            // The map creates an empty entry on first use, so text already in it means that the
            // flag came before. Only a stored value moves i past the argument it used.
            if (!target.empty())
                a.error = flag + " is given twice";
            else
                target = args[++i];
        }
    }
    return a;
}

// Import passes true and takes all five flags. Publish passes false and gets the three kinds a
// content server document carries, so there --memory ends as an unknown option.
std::vector<std::string> WorkbookFlags(bool all) {
    std::vector<std::string> flags;
    for (auto& w : kWorkbooks)
        if (all || w.mode == MiniGame::Quiz || w.mode == MiniGame::HiddenObject || w.mode == MiniGame::MisteryBox)
            flags.push_back(w.flag);
    return flags;
}

int Import(const std::vector<std::string>& args) {
    Arguments a = Parse(args, {"--app-data", "--media", "--out"}, {"--allow-empty"}, WorkbookFlags(true));
    if (!a.error.empty()) return UsageError(a.error);
    // Both are references into a, which has to outlive them.
    const std::string &appData = a["--app-data"], &out = a["--out"];
    if (appData.empty()) return UsageError("--app-data DIR is missing");
    if (out.empty()) return UsageError("--out FILE is missing");
    // Without --media, the folder written into the paths is also the one where files are looked
    // for.
    std::string media = a["--media"].empty() ? appData : a["--media"];

    // Everything is checked before anything is written.
    if (a.workbooks.empty())
        return Failed(
            "no workbook given: name at least one with --quiz, --missing-object, --magic-box, "
            "--music-flow or --memory");
    std::error_code ec;
    // The error_code form returns false for a missing folder instead of throwing. Only a folder
    // named with --media must exist; a missing default merely turns the check off.
    bool checkMedia = fs::is_directory(media, ec);
    if (!checkMedia && !a["--media"].empty()) return Failed("the media folder " + media + " does not exist");
    // --app-data is often only the name written into the paths ("Assets"); then nothing can be checked.
    if (!checkMedia)
        std::fprintf(stderr,
                     "warning: media files not checked: there is no folder %s here (give the folder that "
                     "holds Resources/ with --media)\n",
                     media.c_str());
    // All names are looked up before the first workbook is read, so a mistyped last name costs no
    // long import.
    for (auto& [flag, name] : a.workbooks)
        if (XlsReader::GetFilePath(name).empty())
            return Failed(flag + ": there is no workbook " + name + ".xls or " + name + ".xlsx");

    // The persistent data folder is not used; the temporary folder always exists, so nothing is created.
    Application::Configure({fs::temp_directory_path().string(), appData, false});
    InternalData internal;
    // The loop follows the table and not the map, which is sorted by flag text and would put
    // --magic-box before --quiz. The order of flags on the command line has no effect either.
    for (auto& w : kWorkbooks) {
        auto it = a.workbooks.find(w.flag);
        if (it == a.workbooks.end()) continue;
        XlsImportReport report;
        report.mediaFolder = media;
        XlsReader::ReadXLSFile(it->second, w.mode, internal.data, &report);
        // With no folder to look in, each file would count as missing, so these entries are
        // removed before the report is printed.
        if (!checkMedia)
            for (auto& sheet : report.sheets) sheet.missingMedia.clear();
        // The catalogue exists only in memory so far, so leaving here keeps the old output file,
        // even if earlier workbooks were read well.
        if (!report.readable) return Failed("cannot read " + report.path + ": " + report.error + "; nothing written");
        PrintReport(w.title, report);
    }

    size_t records = RecordCount(internal.data);
    // The refusal needs all three: no question read, no --allow-empty, and a target that holds
    // questions. A new or already empty target is still written.
    if (records == 0 && !a.Has("--allow-empty"))
        if (size_t existing = ExistingRecords(out))
            return Failed("the workbooks give no playable question; " + out + " holds " + std::to_string(existing) +
                          " and is kept (give --allow-empty to empty it)");

    Json json = internal;
    std::string error;
    // One tab per level, with letters outside ASCII kept as UTF-8. The replace handler puts a
    // substitute character for invalid UTF-8, where the default would throw.
    if (!WriteWhole(out, json.dump(1, '\t', false, Json::error_handler_t::replace) + "\n", error)) return Failed(error);
    std::fprintf(stderr, "Wrote %s: %zu themes, %zu questions.\n", out.c_str(), internal.data.themes.size(), records);
    return kOk;
}

int Publish(const std::vector<std::string>& args) {
    Arguments a = Parse(args, {"--app-data", "--out"}, {"--prune", "--allow-empty"}, WorkbookFlags(false));
    if (!a.error.empty()) return UsageError(a.error);
    PublishOptions options;
    options.appData = a["--app-data"];
    options.out = a["--out"];
    if (options.appData.empty()) return UsageError("--app-data DIR is missing");
    if (options.out.empty()) return UsageError("--out FOLDER is missing");
    if (a.workbooks.empty())
        return Failed("no workbook given: name at least one with --quiz, --missing-object or --magic-box");
    std::error_code ec;
    if (!fs::is_directory(options.appData, ec))
        return Failed("there is no folder " + options.appData + " (--app-data names the folder that holds Resources/)");
    // Pictures and sounds are copied from Resources/, so its absence is reported here, before the
    // publisher starts.
    if (!fs::is_directory(fs::path(options.appData) / "Resources", ec))
        return Failed("the folder " + options.appData + " holds no Resources/ folder of media");
    // A workbook that was not given becomes an empty string in the options; at least one is set,
    // as checked above.
    auto workbook = [&](const char* flag) {
        auto it = a.workbooks.find(flag);
        return it == a.workbooks.end() ? std::string() : it->second;
    };
    options.quiz = workbook("--quiz");
    options.missingObject = workbook("--missing-object");
    options.magicBox = workbook("--magic-box");
    options.prune = a.Has("--prune");
    options.allowEmpty = a.Has("--allow-empty");

    Application::Configure({fs::temp_directory_path().string(), options.appData, false});
    // The publisher reads the workbooks and writes the folder. Failure comes back as ok and error
    // in the result, next to the reports and warnings gathered so far.
    PublishResult r = Publisher::Publish(options);
    for (auto& w : r.workbooks) {
        // Missing files are told below, with what publishing did about them.
        for (auto& sheet : w.report.sheets) sheet.missingMedia.clear();
        PrintReport(w.title, w.report);
    }
    for (auto& warning : r.warnings) std::fprintf(stderr, "warning: %s\n", warning.c_str());
    // This comes after the reports and warnings, so an author sees what was found in the sheets
    // even when nothing was published.
    if (!r.ok) return Failed(r.error + "; nothing published");
    // The total covers new, changed and unchanged questions: 1 changed and 39 unchanged print as
    // 40, with withdrawn and dropped ones counted separately. The publish tests search for parts
    // of this text, so a new wording must be made there too.
    std::fprintf(stderr,
                 "Published %s: %d questions (%d new, %d changed, %d unchanged), %d withdrawn (deploy_state \"0\" "
                 "this once), %d dropped; %d files written, %d removed.\n",
                 options.out.c_str(), r.added + r.changed + r.unchanged, r.added, r.changed, r.unchanged, r.withdrawn,
                 r.dropped, r.filesWritten, r.filesRemoved);
    return kOk;
}

// A Row type needs a static SheetConfigs() whose entries have a title. Printing from that list
// saves keeping a second copy of the titles here.
template <typename Row>
void PrintColumns(const char* title, bool id) {
    std::printf("%s\n", title);
    for (auto& c : Row::SheetConfigs()) std::printf("  %s\n", c.title.c_str());
    if (id) std::printf("  %s  (optional: the question's id when published)\n", XlsReader::idColumn);
}

int Columns(const std::vector<std::string>& args) {
    // Stray arguments are refused, so a mistyped call does not look as if it had worked.
    if (!args.empty()) return UsageError("columns takes no arguments");
    std::printf(
        "One workbook per mini-game, one sheet per theme (its name is the theme; a name with \"@\" is\n"
        "notes), one question per row. The first row holds these header texts, exactly (letter case and\n"
        "spaces count), in any order; a column left out reads as empty.\n\n");
    // The id column is listed for the three kinds that can be published; the last two have no
    // published id, hence false.
    PrintColumns<QuizXls>("Quiz (--quiz)", true);
    PrintColumns<HiddenObjectXls>("Missing Object (--missing-object)", true);
    PrintColumns<MisteryBoxXls>("Magic Box (--magic-box)", true);
    PrintColumns<MusicFlowXls>("Music Flow (--music-flow)", false);
    PrintColumns<MemoryGameXls>("Memory (--memory)", false);
    return kOk;
}

// A file that fails does not stop the others. The exit status is still kFailed if even one was not
// converted, so a script can notice it.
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
    // argv[0] is the program itself and is left out, so args starts with the command.
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return UsageError("no command given");
    std::string command = args.front();
    args.erase(args.begin());
    // Help that was asked for goes to stdout with status 0, while a missing or unknown command
    // prints the same text to stderr with status 2.
    if (command == "--help" || command == "-h" || command == "help") {
        std::fputs(kUsageText, stdout);
        return kOk;
    }
    if (command == "import") return Import(args);
    if (command == "publish") return Publish(args);
    if (command == "columns") return Columns(args);
    if (command == "mp3-to-wav") return Mp3ToWav(args);
    return UsageError("unknown command " + command);
}
