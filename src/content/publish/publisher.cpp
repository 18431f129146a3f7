/*
 * Turns the rows of up to three workbooks into a server document with its media files beside it.
 * PublishKind makes the items of one kind, gives them ids and compares them with the previous
 * document to decide their stamps, while the shared Context gathers which files to copy and which
 * to keep. Publish does the reading and checking before its first write to the output folder. It
 * then copies media, replaces the document and finally removes files that just the old document
 * named. The comparison has to come before the copying, because it sets the source files against
 * those still published.
 */
#include "content/publish/publisher.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "catalogue/game_data.h"
#include "content/sync/server_records.h"
#include "content/validation/util_xls.h"
#include "platform/application.h"
#include "platform/json.h"

namespace fs = std::filesystem;

namespace {

// The document's file name in the output folder. SafeServerPath refuses a media path of the same
// name, which would otherwise overwrite the document.
constexpr const char* kDocument = "download";

std::string UtcNow() {
    using namespace std::chrono;
    auto now = system_clock::now();
    // A time_t carries whole seconds on the usual platforms, so the milliseconds are taken
    // separately from the same reading of the clock. Zero-padded fields keep stamps comparable as
    // text.
    auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
    return text;
}

const char* AgeWord(AgeMode mode) {
    switch (mode) {
        case AgeMode::Blue: return "Blue";
        case AgeMode::Yellow: return "Yellow";
        case AgeMode::Red: return "Red";
        case AgeMode::Events: return "Events";
        case AgeMode::All: break;
    }
    // AgeMode::All and a value outside the enumeration both give an empty category.
    return "";
}

// Index 2 gives "c", while -1 or 4 gives an empty text.
std::string Letter(int index) { return index >= 0 && index < 4 ? std::string(1, static_cast<char>('a' + index)) : ""; }

// A server path must stay inside the published folder and be one a device accepts.
bool SafeServerPath(const std::string& path) {
    // The empty path is also how PublishKind passes on a file outside the media folder, so that
    // case is refused here too.
    if (path.empty() || path.front() == '/' || path.find('\0') != std::string::npos || path == kDocument) return false;
    size_t start = 0;
    // The bound includes the size itself so that the last segment is examined. For "a/.." the
    // segments start at 0 and 2, the second is refused, and comparing whole segments lets a name
    // such as "a..b" pass.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string segment = path.substr(start, end - start);
        if (segment == ".." || segment == ".") return false;
        start = end + 1;
    }
    return true;
}

// Standard streams report no error_code, so an empty one falls back to errno. The caller has to
// clear errno before the operation it reports on.
std::string ErrorText(const std::error_code& ec) { return ec ? ec.message() : std::strerror(errno); }

// Answers false for a file that is missing or cannot be read. Doubt thus leads to a fresh stamp in
// PublishKind and a copy attempt in Publish, not to a change being overlooked.
bool SameBytes(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    if (!fs::is_regular_file(a, ec) || !fs::is_regular_file(b, ec)) return false;
    // When both sizes fail they return the same error value and would compare equal, hence the
    // look at ec.
    if (fs::file_size(a, ec) != fs::file_size(b, ec) || ec) return false;
    std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
    if (!fa || !fb) return false;
    std::vector<char> ba(1 << 16), bb(1 << 16);
    while (fa && fb) {
        fa.read(ba.data(), static_cast<std::streamsize>(ba.size()));
        fb.read(bb.data(), static_cast<std::streamsize>(bb.size()));
        // The last block is usually short, so the comparison uses the count actually read. Two
        // files of 70000 bytes compare 65536 bytes and then 4464.
        if (fa.gcount() != fb.gcount() || std::memcmp(ba.data(), bb.data(), static_cast<size_t>(fa.gcount())) != 0)
            return false;
    }
    // Both streams must have stopped at the end of their file. A read error also ends the loop,
    // but without setting eof.
    return fa.eof() && fb.eof();
}

// The temporary name of a file being written: hidden, beside it, so the rename stays on one disk.
fs::path Temporary(const fs::path& target) {
    // For "img/a.png" and process 42 this gives "img/.a.png.publishing-42". The process number
    // keeps two publishers running at once from sharing a temporary file.
    return target.parent_path() / ("." + target.filename().string() + ".publishing-" + std::to_string(getpid()));
}

// Writes `target` whole: `write(temporary)` fills the temporary file, which then replaces it.
// Errors name the target and the reason, never the temporary name.
template <typename Write>
bool WriteWhole(const fs::path& target, Write&& write, std::string& error) {
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec) {
        error = "cannot write " + target.string() + ": " + ec.message();
        return false;
    }
    fs::path temporary = Temporary(target);
    std::string why;
    if (!write(temporary, why)) {
        error = "cannot write " + target.string() + ": " + why;
        fs::remove(temporary, ec);
        return false;
    }
    // The rename replaces an existing target in one step, so a reader finds the old file or the
    // new one and not a half-written one.
    fs::rename(temporary, target, ec);
    if (ec) {
        // The reason is read before the clean-up, because remove overwrites ec.
        error = "cannot write " + target.string() + ": " + ec.message();
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

bool WriteText(const fs::path& target, const std::string& text, std::string& error) {
    return WriteWhole(
        target,
        [&](const fs::path& temporary, std::string& why) {
            // Cleared so that the reason given on failure is not left over from an earlier call.
            errno = 0;
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            // The flush belongs to the test, since a full disk may show up when the buffered text
            // is written out rather than at write.
            if (out && out.write(text.data(), static_cast<std::streamsize>(text.size())) && out.flush()) return true;
            why = ErrorText({});
            return false;
        },
        error);
}

bool CopyWhole(const fs::path& source, const fs::path& target, std::string& error) {
    return WriteWhole(
        target,
        [&](const fs::path& temporary, std::string& why) {
            std::error_code ec;
            // Overwriting lets a leftover temporary file of the same name be replaced instead of
            // failing the copy.
            fs::copy_file(source, temporary, fs::copy_options::overwrite_existing, ec);
            if (ec) why = ec.message();
            return !ec;
        },
        error);
}

std::optional<std::string> ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // No value means the file could not be opened; an empty file gives an empty text.
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Items compare by every key but their stamps.
template <typename Item>
bool SameContent(const Item& a, const Item& b) {
    // The stamps are left out because a new item has none yet when it is compared, so including
    // them would make nearly every item look changed.
    bool same = true;
    std::apply(
        [&](auto... field) {
            ((same = same && (std::string_view(field.name) == "create_at" ||
                              std::string_view(field.name) == "update_at" || a.*(field.member) == b.*(field.member))),
             ...);
        },
        Item::Fields());
    return same;
}

// Calls `visit(field)` for each media path key of an item.
template <typename Visit>
void ForEachPath(QuizJson& i, Visit&& visit) {
    // The visitor receives the fields themselves and may rewrite or clear them, as PublishKind
    // does. A media field missing from this list would keep its local path in the document, its
    // file would not be copied, and an older published file could be removed.
    for (auto* p :
         {&i.question_image, &i.question_sound_en, &i.question_sound_pt, &i.answer_A_image, &i.answer_A_sound_en,
          &i.answer_A_sound_pt, &i.answer_B_image, &i.answer_B_sound_en, &i.answer_B_sound_pt, &i.answer_C_image,
          &i.answer_C_sound_en, &i.answer_C_sound_pt, &i.answer_D_image, &i.answer_D_sound_en, &i.answer_D_sound_pt})
        visit(*p);
}
// This kind has sounds for its tips and no answer pictures.
template <typename Visit>
void ForEachPath(MisteryBoxJson& i, Visit&& visit) {
    for (auto* p : {&i.question_image, &i.tip_A_sound_en, &i.tip_A_sound_pt, &i.tip_B_sound_en, &i.tip_B_sound_pt,
                    &i.tip_C_sound_en, &i.tip_C_sound_pt, &i.tip_D_sound_en, &i.tip_D_sound_pt, &i.answer_A_sound_en,
                    &i.answer_A_sound_pt, &i.answer_B_sound_en, &i.answer_B_sound_pt, &i.answer_C_sound_en,
                    &i.answer_C_sound_pt, &i.answer_D_sound_en, &i.answer_D_sound_pt})
        visit(*p);
}
// This kind has two pictures for the question and no question sound.
template <typename Visit>
void ForEachPath(HiddenObjectJson& i, Visit&& visit) {
    for (auto* p :
         {&i.question_image, &i.hidden_image, &i.answer_A_image, &i.answer_A_sound_en, &i.answer_A_sound_pt,
          &i.answer_B_image, &i.answer_B_sound_en, &i.answer_B_sound_pt, &i.answer_C_image, &i.answer_C_sound_en,
          &i.answer_C_sound_pt, &i.answer_D_image, &i.answer_D_sound_en, &i.answer_D_sound_pt})
        visit(*p);
}
template <typename Item>
std::vector<std::string> PathsOf(const Item& item) {
    std::vector<std::string> out;
    // ForEachPath needs an item it may change, so it works on a copy. A file named twice appears
    // twice in the result, and the sets that collect paths merge such repeats.
    Item copy = item;
    ForEachPath(copy, [&](std::string& p) {
        if (!p.empty()) out.push_back(p);
    });
    return out;
}

// ---- Records to items ---------------------------------------------------------------------

// The answers A to D of an item, from the record's options.
template <typename Item>
void SetAnswers(Item& item, const std::vector<MultiData>& answers) {
    struct Keys {
        std::string Item::*label;
        std::string Item::*sound_en;
        std::string Item::*sound_pt;
    };
    const Keys keys[] = {{&Item::answer_A_label, &Item::answer_A_sound_en, &Item::answer_A_sound_pt},
                         {&Item::answer_B_label, &Item::answer_B_sound_en, &Item::answer_B_sound_pt},
                         {&Item::answer_C_label, &Item::answer_C_sound_en, &Item::answer_C_sound_pt},
                         {&Item::answer_D_label, &Item::answer_D_sound_en, &Item::answer_D_sound_pt}};
    // Letters beyond the record's answers keep their empty texts, and answers after the fourth are
    // not taken.
    for (size_t i = 0; i < 4 && i < answers.size(); ++i) {
        item.*keys[i].label = answers[i].label;
        item.*keys[i].sound_en = answers[i].soundFile_en;
        item.*keys[i].sound_pt = answers[i].soundFile_pt;
    }
    // Magic Box items have no answer picture fields, so this block is compiled just for the item
    // types that do.
    if constexpr (requires { item.answer_A_image; }) {
        std::string Item::*images[] = {&Item::answer_A_image, &Item::answer_B_image, &Item::answer_C_image,
                                       &Item::answer_D_image};
        for (size_t i = 0; i < 4 && i < answers.size(); ++i) item.*images[i] = answers[i].imageFile;
    }
}

// The ItemOf functions fill what the record knows. The paths are still local ones at this point,
// and PublishKind adds the id, unit, state and stamps.
QuizJson ItemOf(const QuizData& r) {
    QuizJson item;
    item.category = AgeWord(r.type);
    item.correct_answer = Letter(r.correctAnswer);
    item.question_label = r.questionLabel;
    item.question_image = r.questionImage;
    item.question_sound_en = r.questionSound_en;
    item.question_sound_pt = r.questionSound_pt;
    SetAnswers(item, r.answer);
    return item;
}

HiddenObjectJson ItemOf(const HiddenObjectData& r) {
    HiddenObjectJson item;
    item.category = AgeWord(r.type);
    item.correct_answer = Letter(r.correctAnswer);
    item.question_image = r.questionBackground;
    item.hidden_image = r.questionObject;
    SetAnswers(item, r.answer);
    return item;
}

MisteryBoxJson ItemOf(const MisteryBoxData& r) {
    MisteryBoxJson item;
    item.category = AgeWord(r.type);
    item.correct_answer = Letter(r.correctAnswer);
    item.question_image = r.questionImage;
    using T = MisteryBoxJson;
    struct Keys {
        std::string T::*label;
        std::string T::*sound_en;
        std::string T::*sound_pt;
    };
    const Keys tips[] = {{&T::tip_A_label, &T::tip_A_sound_en, &T::tip_A_sound_pt},
                         {&T::tip_B_label, &T::tip_B_sound_en, &T::tip_B_sound_pt},
                         {&T::tip_C_label, &T::tip_C_sound_en, &T::tip_C_sound_pt},
                         {&T::tip_D_label, &T::tip_D_sound_en, &T::tip_D_sound_pt}};
    // As with the answers, at most four tips are taken and missing ones leave their fields empty.
    for (size_t i = 0; i < 4 && i < r.tips.size(); ++i) {
        item.*tips[i].label = r.tips[i].label;
        item.*tips[i].sound_en = r.tips[i].soundFile_en;
        item.*tips[i].sound_pt = r.tips[i].soundFile_pt;
    }
    SetAnswers(item, r.answer);
    return item;
}

// The text an id is derived from when the row has none: the first of label, picture and English
// sound that is not empty. Correcting an answer therefore keeps the id and counts as a change,
// while rewording the label makes a new item and withdraws the old one.
std::string IdentityOf(const QuizJson& i) {
    return !i.question_label.empty()   ? i.question_label
           : !i.question_image.empty() ? i.question_image
                                       : i.question_sound_en;
}
// The line break keeps pairs apart that would otherwise join to the same text, such as "ab" with
// "c" and "a" with "bc".
std::string IdentityOf(const HiddenObjectJson& i) { return i.question_image + "\n" + i.hidden_image; }
std::string IdentityOf(const MisteryBoxJson& i) { return i.question_image; }

// ---- One kind -----------------------------------------------------------------------------

// A media file as the row names it ("Question Image 'Coração.png'"), from the import's list of
// the row's files that are not where the rule's path says; `fallback` when it is not listed.
std::string AsWritten(const XlsSheetReport& sheet, int row, const std::string& ruled, const std::string& fallback) {
    // Both the row and the path have to match, as several rows may name the same missing file.
    for (auto& m : sheet.missingMedia)
        if (m.row == row && m.looked == ruled) return m.column + " '" + m.authored + "'";
    return fallback;
}

// What the PublishKind calls of one publish share. It refers to the caller's options and result,
// so it must not outlive them. The paths in `copy` are also in `files`, which holds in addition
// those of withdrawn items and of kinds kept as they were.
struct Context {
    const PublishOptions& options;
    PublishResult& result;
    fs::path out;
    std::string resources;        // the application data folder's Resources/, which server paths are relative to
    std::string ruledResources;   // the same as the media path rule writes it (accents folded)
    std::string stamp;            // this publish's time
    std::set<std::string> files;  // server paths the new document names
    std::set<std::string> copy;   // the paths of the items read this time, whose files are copied
};

// The general template has no definition, so a record type without a specialisation fails to
// compile. The prefixes are part of derived ids; changing one would give existing questions new
// ids.
template <typename Record>
struct KindOfRecord;
template <>
struct KindOfRecord<QuizData> {
    static constexpr MiniGame mode = MiniGame::Quiz;
    static constexpr const char* prefix = "quiz";
};
template <>
struct KindOfRecord<HiddenObjectData> {
    static constexpr MiniGame mode = MiniGame::HiddenObject;
    static constexpr const char* prefix = "object";
};
template <>
struct KindOfRecord<MisteryBoxData> {
    static constexpr MiniGame mode = MiniGame::MisteryBox;
    static constexpr const char* prefix = "box";
};

// The stamp of a changed item: this publish's, made to differ from the one it replaces.
std::string Fresh(const std::string& stamp, const std::string& previous) {
    std::string out = stamp;
    // Two publishes can carry the same stamp when they fall in the same millisecond or the caller
    // supplies the time. If the stamp S would replace S, the result is "S-2".
    for (int n = 2; out == previous; ++n) out = stamp + "-" + std::to_string(n);
    return out;
}

// The new items of one kind, from the records one workbook gave, with their stamps decided
// against the previous document's items of that kind. Previous items that are gone are kept
// withdrawn or dropped.
template <typename Record>
std::vector<typename ServerItemOf<Record>::type> PublishKind(
    Context& c, GameData& data, const XlsImportReport& report, const char* title,
    const std::vector<typename ServerItemOf<Record>::type>& previous) {
    using Item = typename ServerItemOf<Record>::type;
    std::vector<Item> items;
    std::map<std::string, std::string> usedIds;                  // id -> where
    std::map<std::pair<std::string, std::string>, int> repeats;  // (sheet, identity) -> count
    std::map<std::string, size_t> cursor;                        // theme -> records taken

    for (auto& sheet : report.sheets) {
        // A sheet that was not read adds no items, so previous items that came from it are treated
        // below as having left the workbook.
        if (!sheet.read) continue;
        ThemeData* theme = nullptr;
        for (auto& t : data.themes)
            if (t.label == sheet.name) theme = &t;
        for (size_t r = 0; r < sheet.importedRows.size(); ++r) {
            std::shared_ptr<std::vector<std::shared_ptr<Record>>> list;
            if (theme) list = theme->ListOf<Record>();
            // The imported rows and the theme's records run in the same order, so the next record
            // taken belongs to this row. The position is kept by sheet name, which lets sheets of
            // the same name continue through one list.
            size_t& at = cursor[sheet.name];
            // Stops the sheet when there is no record left to pair with a row.
            if (!list || at >= list->size()) break;
            const Record& record = *(*list)[at++];
            std::string where =
                std::string(title) + ", sheet " + sheet.name + ", row " + std::to_string(sheet.importedRows[r]);

            Item item = ItemOf(record);
            item.unit = sheet.name;
            item.deploy_state = "1";
            // Server paths are the rule's paths below Resources/; a file that is not there is left out.
            // The rule folds the accents of the whole path, so the folder is matched as the rule
            // wrote it, and the file is looked for in the folder as it really is.
            bool missing = false;
            ForEachPath(item, [&](std::string& path) {
                if (path.empty()) return;
                std::string ruled = path;
                // With the folder "/d/Resources/", the path "/d/Resources/image/cat.png" becomes
                // "image/cat.png". A path that begins otherwise becomes empty and is refused by
                // the next check.
                std::string server = ruled.starts_with(c.ruledResources) ? ruled.substr(c.ruledResources.size()) : "";
                std::error_code ec;
                if (!SafeServerPath(server)) {
                    c.result.warnings.push_back(where + ": " + AsWritten(sheet, sheet.importedRows[r], ruled, ruled) +
                                                " is outside " + c.resources + "; left out");
                    // Clearing the field makes the later GetData test judge the question as it
                    // stands without this file.
                    path.clear();
                    missing = true;
                } else if (!fs::is_regular_file(c.resources + server, ec)) {
                    c.result.warnings.push_back(where + ": " +
                                                AsWritten(sheet, sheet.importedRows[r], ruled, c.resources + server) +
                                                " is missing (looked for " + c.resources + server + "); left out");
                    path.clear();
                    missing = true;
                } else {
                    path = server;
                }
            });
            // The test is repeated just for rows that lost a file, since the others already made a
            // record during the import.
            if (missing && !item.GetData()) {
                c.result.warnings.push_back(where +
                                            ": not published: without its missing files it is no playable "
                                            "question");
                // Leaving before the id is formed means this row neither claims an id nor counts
                // as a repeat. Its record has already been taken, so the following rows stay
                // paired with theirs.
                continue;
            }

            std::string id = r < sheet.ids.size() ? sheet.ids[r] : "";
            if (id.empty()) {
                std::string identity = IdentityOf(item);
                int n = ++repeats[{sheet.name, identity}];
                id = Publisher::DerivedId(KindOfRecord<Record>::mode, sheet.name, identity);
                // The first row with an identity gets the plain id, and a second one in the same
                // sheet gets it with "-2" appended. The number follows row order, so moving such
                // repeated rows can exchange their ids.
                if (n > 1) id += "-" + std::to_string(n);
            }
            // The first row to use an id keeps it, whether the id was written in the sheet or
            // derived. The map remembers where that row is for the warning.
            if (auto [it, fresh] = usedIds.emplace(id, where); !fresh) {
                c.result.warnings.push_back(where + ": not published: its id '" + id + "' is already that of " +
                                            it->second);
                continue;
            }
            item.id = id;
            items.push_back(std::move(item));
        }
    }

    // Stamps: kept when the previous item has the same texts and its files the same bytes.
    std::map<std::string, const Item*> before;
    // The map points into `previous`, which must stay unchanged meanwhile. If an id occurs twice
    // there, the first item counts.
    for (auto& p : previous) before.emplace(p.id, &p);
    for (auto& item : items) {
        auto it = before.find(item.id);
        const Item* old = it == before.end() ? nullptr : it->second;
        bool same = old && SameContent(item, *old);
        for (auto& path : PathsOf(item)) {
            // The source is compared with the published copy, so new bytes under an unchanged name
            // also give a new stamp. After the first difference no more files are read, but the
            // paths are still collected.
            same = same && SameBytes(c.resources + path, c.out / path);
            c.files.insert(path);
            c.copy.insert(path);
        }
        if (same) {
            item.create_at = old->create_at;
            item.update_at = old->update_at;
            ++c.result.unchanged;
        } else {
            // A changed item keeps its creation stamp when it has one, so a new update stamp is
            // what tells the versions apart.
            item.create_at = old && !old->create_at.empty() ? old->create_at : c.stamp;
            item.update_at = Fresh(c.stamp, old ? old->update_at : "");
            ++(old ? c.result.changed : c.result.added);
        }
    }

    // Items that left the workbooks.
    std::set<std::string> now;
    // The ids in use this time. Withdrawn items join them below, so a repeated id in the previous
    // document is carried over once.
    for (auto& item : items) now.insert(item.id);
    for (auto& p : previous) {
        if (now.count(p.id)) continue;
        // An item that is already disabled is dropped instead of being withdrawn again. Pruning
        // skips the withdrawn stage altogether.
        if (c.options.prune || !p.enable()) {
            ++c.result.dropped;
            continue;
        }
        Item gone = p;
        gone.deploy_state = "0";
        gone.update_at = Fresh(c.stamp, p.update_at);
        now.insert(p.id);
        // The files are marked as still named but not as files to copy, so the published ones stay
        // as they are.
        for (auto& path : PathsOf(gone)) c.files.insert(path);
        items.push_back(std::move(gone));
        ++c.result.withdrawn;
    }
    return items;
}

size_t Published(const ApplicationData& d) {
    // Counts the enabled items; withdrawn ones remain in the lists but add nothing.
    size_t n = 0;
    for (auto& i : d.quizList) n += i.enable();
    for (auto& i : d.misteryBoxList) n += i.enable();
    for (auto& i : d.hiddenObjectList) n += i.enable();
    return n;
}

template <typename Item>
void CollectPaths(const std::vector<Item>& items, std::set<std::string>& out) {
    for (auto& item : items)
        for (auto& path : PathsOf(item)) out.insert(path);
}

// A file replaced by this publish, kept aside until the document is written so that a failure
// can put it back: the previous document then still describes what the folder holds.
struct Replaced {
    // `target` is the published path and `kept` is where the earlier file waits meanwhile.
    fs::path target, kept;
};

}  // namespace

std::string Publisher::DerivedId(MiniGame mode, const std::string& sheet, const std::string& identity) {
    // FNV-1a, 64 bits: stable across builds and machines, unlike std::hash.
    uint64_t hash = 14695981039346656037ull;
    // The line break separates sheet and identity as in the repeat count. Reading the bytes as
    // unsigned keeps accented text from hashing differently where char is signed.
    for (unsigned char ch : sheet + '\n' + identity) {
        hash ^= ch;
        hash *= 1099511628211ull;
    }
    const char* prefix = mode == MiniGame::Quiz           ? KindOfRecord<QuizData>::prefix
                         : mode == MiniGame::HiddenObject ? KindOfRecord<HiddenObjectData>::prefix
                                                          : KindOfRecord<MisteryBoxData>::prefix;
    // Sixteen hexadecimal digits and the terminator; the zero padding gives each hash the same
    // length.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return std::string(prefix) + "-" + hex;
}

// Stops at the first failure with its reason, and sets `ok` as the last step. Counts and warnings
// gathered before a failure are still returned with it.
PublishResult Publisher::Publish(const PublishOptions& options) {
    PublishResult result;
    auto fail = [&](std::string error) {
        result.error = std::move(error);
        return result;
    };
    if (options.appData.empty()) return fail("no application data folder given");
    if (options.out.empty()) return fail("no output folder given");
    if (options.quiz.empty() && options.missingObject.empty() && options.magicBox.empty())
        return fail("no workbook given: name at least one of the Quiz, Missing Object and Magic Box workbooks");
    // This switches the data folder for the whole process and is not undone on return. The
    // persistent data folder is carried over.
    if (Application::dataPath() != options.appData)
        Application::Configure({Application::persistentDataPath(), options.appData, false});

    // Read everything before writing anything.
    struct Source {
        const std::string& name;
        MiniGame mode;
        const char* title;
    };
    const Source sources[] = {{options.quiz, MiniGame::Quiz, "Quiz"},
                              {options.missingObject, MiniGame::HiddenObject, "Missing Object"},
                              {options.magicBox, MiniGame::MisteryBox, "Magic Box"}};
    std::vector<GameData> read;
    for (auto& s : sources) {
        if (s.name.empty()) continue;
        if (XlsReader::GetFilePath(s.name).empty())
            return fail("there is no " + std::string(s.title) + " workbook " + s.name + ".xls or " + s.name + ".xlsx");
        PublishWorkbook workbook{s.mode, s.title, {}};
        // `read` and `result.workbooks` grow together, one entry for each named workbook, because
        // the later loop pairs them by index. A workbook that is not named has to be skipped
        // before either grows.
        read.emplace_back();
        XlsReader::ReadXLSFile(s.name, s.mode, read.back(), &workbook.report);
        if (!workbook.report.readable)
            return fail("cannot read " + workbook.report.path + ": " + workbook.report.error);
        result.workbooks.push_back(std::move(workbook));
    }

    fs::path out = options.out;
    std::error_code ec;
    // A folder that does not exist yet is accepted, since WriteWhole creates the folders it needs.
    if (fs::exists(out, ec) && !fs::is_directory(out, ec))
        return fail("cannot publish into " + out.string() + ": it is not a folder");
    // There the published copies would be the sources, and removing what a question stopped
    // naming would delete the teacher's own files.
    if (fs::equivalent(out, fs::path(options.appData) / "Resources", ec))
        return fail("cannot publish into " + out.string() +
                    ": it is the media folder the files are copied from; publish into another folder");
    // Stays empty when nothing has been published here before, which makes the items of this
    // publish count as added.
    ApplicationData previous;
    if (fs::exists(out / kDocument, ec)) {
        auto text = ReadText(out / kDocument);
        std::string why = "it cannot be read";
        auto document = text ? ApplicationData::Read(*text, &why) : nullptr;
        // A file that does not parse as a document stops the publish, because going on would
        // overwrite something that may not belong to the publisher.
        if (!document)
            return fail((out / kDocument).string() + " is not a content server document (" + why +
                        "): move it away, or publish into another folder");
        previous = *document;
    }

    // The media folder as the rule writes its paths (trailing "/" trimmed, accents folded), and as it is.
    std::string ruled = UtilXls::GetFullFilePath("x", FileType::Image);
    // The rule is asked for a picture named "x" and the last seven characters, "image/x", are cut
    // off. "/d/Resources/image/x" thus leaves "/d/Resources/", the prefix PublishKind removes.
    ruled.resize(ruled.size() - std::string("image/x").size());
    std::string appData = options.appData;
    while (appData.size() > 1 && appData.back() == '/') appData.pop_back();
    Context c{options, result, out, appData + "/Resources/", ruled, options.now ? options.now() : UtcNow(), {}, {}};
    ApplicationData next;
    // Each workbook's items are compared with the previous items of the same kind, so ids are
    // matched within a kind and not across kinds.
    for (size_t i = 0; i < result.workbooks.size(); ++i) {
        auto& w = result.workbooks[i];
        if (w.mode == MiniGame::Quiz)
            next.quizList = PublishKind<QuizData>(c, read[i], w.report, w.title, previous.quizList);
        else if (w.mode == MiniGame::HiddenObject)
            next.hiddenObjectList =
                PublishKind<HiddenObjectData>(c, read[i], w.report, w.title, previous.hiddenObjectList);
        else
            next.misteryBoxList = PublishKind<MisteryBoxData>(c, read[i], w.report, w.title, previous.misteryBoxList);
    }
    // A kind whose workbook was not named this time is kept as it was.
    if (options.quiz.empty()) next.quizList = previous.quizList, CollectPaths(next.quizList, c.files);
    // The kept kind's paths must still be collected, or the removal at the end would delete files
    // its items name.
    if (options.missingObject.empty())
        next.hiddenObjectList = previous.hiddenObjectList, CollectPaths(next.hiddenObjectList, c.files);
    if (options.magicBox.empty())
        next.misteryBoxList = previous.misteryBoxList, CollectPaths(next.misteryBoxList, c.files);

    // Withdrawn items do not count as published, so `next` may hold items and still count zero.
    // The check stands before the first write, which leaves the output folder untouched when it
    // fails.
    if (Published(next) == 0 && Published(previous) > 0 && !options.allowEmpty)
        return fail(
            "the workbooks give no playable question, so every published one would be withdrawn; give "
            "--allow-empty if that is meant");

    // Media first, then the document, then what the old document alone named. Only the files of
    // the items read this time are copied: a kind kept as it was keeps its files as they were, so
    // that its stamps still tell their bytes.
    std::vector<Replaced> replaced;
    std::vector<fs::path> created;
    // Undoes the media step: files set aside are renamed back over their new copies, and files
    // that did not exist before are deleted. Errors are ignored here so that the original failure
    // is the one reported.
    auto restore = [&] {
        for (auto& r : replaced) fs::rename(r.kept, r.target, ec);
        for (auto& path : created) fs::remove(path, ec);
    };
    // The paths form a set, so a picture shared by several questions is copied once.
    for (auto& path : c.copy) {
        fs::path target = out / path;
        std::string source = c.resources + path;
        // An identical file is left alone and not counted as written. The source is looked up
        // again because it may have gone since the rows were checked.
        if (SameBytes(source, target) || !fs::is_regular_file(source, ec)) continue;
        bool existed = fs::is_regular_file(target, ec);
        if (existed) {
            // The added ".old" keeps this name apart from the temporary file CopyWhole uses for
            // the same target. Being in the same folder, the file can be set aside and put back by
            // a plain rename.
            fs::path kept = Temporary(target).string() + ".old";
            fs::rename(target, kept, ec);
            // Noted before the copy starts, so that restore also covers the file whose own copy
            // fails.
            if (!ec) replaced.push_back({target, kept});
        }
        std::string error;
        if (!CopyWhole(source, target, error)) {
            restore();
            return fail(error);
        }
        // Noted after success, since a failed copy removes its temporary file and leaves no new
        // target.
        if (!existed) created.push_back(target);
        ++result.filesWritten;
    }
    // The text is parsed and written again to indent it with one tab for each level.
    std::string text = ParseJson(next.Dump()).value().dump(1, '\t') + "\n";
    std::string error;
    // The turning point of the publish. Until this succeeds the media can be put back; afterwards
    // the new document is in force, and failures while clearing old files no longer fail the
    // publish.
    if (!WriteText(out / kDocument, text, error)) {
        restore();
        return fail(error);
    }
    // The files set aside can go now, as the written document describes their replacements.
    for (auto& r : replaced) fs::remove(r.kept, ec);

    std::set<std::string> old;
    CollectPaths(previous.quizList, old);
    CollectPaths(previous.hiddenObjectList, old);
    CollectPaths(previous.misteryBoxList, old);
    for (auto& path : old) {
        // The old paths come from a document on disk, so they are checked again before being
        // joined to the output folder for deletion. Files the new document names, those of
        // withdrawn items included, are kept.
        if (c.files.count(path) || !SafeServerPath(path) || !fs::is_regular_file(out / path, ec)) continue;
        // Counts just the files that were really deleted; one that cannot be deleted stays without
        // failing the publish.
        if (fs::remove(out / path, ec)) ++result.filesRemoved;
        // Folders left empty go too, up to the published folder.
        for (fs::path dir = (out / path).parent_path(); dir != out && fs::is_empty(dir, ec); dir = dir.parent_path())
            fs::remove(dir, ec);
    }
    result.ok = true;
    return result;
}
