// The update check: fetch the server document, keep the stored catalogue in step with it and
// leave in the document exactly the items to download.

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <unordered_map>

#include "catalogue/game_manager.h"
#include "catalogue/local_catalogue.h"
#include "catalogue/record_json.h"
#include "content/sync/download_manager.h"
#include "content/sync/storage_path.h"
#include "content/validation/record_media.h"
#include "platform/application.h"
#include "platform/console.h"
#include "platform/json.h"
#include "platform/net/files.h"
#include "platform/net/web_request.h"
#include "platform/prefs.h"
#include "support/log_manager.h"

using record_media::ForEachStoredPath;

namespace {

// The lines a check writes, kept in order; a check run on a worker hands them to the frame
// thread, which writes them out (the log and the console sinks belong to the frame loop).
struct CheckLog {
    enum Kind { ToLog, ToConsole, Warning };
    struct Line {
        Kind kind;
        std::string text;
    };
    std::vector<Line> lines;
    bool dumps = false;                        // the documents themselves, development builds only
    std::set<std::string>* removed = nullptr;  // "kind/id" of the stored records removed

    void Log(std::string text) { lines.push_back({ToLog, std::move(text)}); }
    void Console(std::string text) { lines.push_back({ToConsole, std::move(text)}); }
    void Warn(std::string text) { lines.push_back({Warning, std::move(text)}); }
    void Emit() {
        for (auto& line : lines) {
            switch (line.kind) {
                case ToLog: LogManager::PrintLog(line.text, false); break;
                case ToConsole: Console::Log(line.text); break;
                case Warning: Console::Warning(line.text); break;
            }
        }
        lines.clear();
    }
};

const char* KindName(const QuizData&) { return "quiz"; }
const char* KindName(const MisteryBoxData&) { return "misteryBox"; }
const char* KindName(const HiddenObjectData&) { return "hiddenObject"; }
template <typename Record>
std::string KeyOf(const Record& record) {
    return std::string(KindName(record)) + "/" + record.id;
}

// ValidateAsset, with its console line kept in the check's log.
bool AssetPresent(const std::string& path, CheckLog& log) {
    if (path.empty()) return true;
    std::string storePath = DownloadManager::BindAssetPath(path);
    // A path that leads out of the storage folder never names a stored file.
    bool exists = storage_path::IsInside(path) && Files::Exists(storePath);
    log.Console("Test validate: " + storePath + " => " + (exists ? "True" : "False"));
    return exists;
}

// Calls `visit(list)` for the theme's Quiz, Magic Box and Missing Object lists, in that order.
template <typename Visit>
void ForEachKind(ThemeData& theme, Visit&& visit) {
    visit(theme.quiz);
    visit(theme.misteryBox);
    visit(theme.hiddenObject);
}

template <typename Record>
bool HasMissingFile(const Record& record, CheckLog& log) {
    int missing = 0;
    ForEachStoredPath(record, [&](const std::string& path) { missing += !AssetPresent(path, log); });
    return missing > 0;
}

// The first item of each id, as ApplicationData's lookups find it, without walking the list per record.
template <typename Item>
std::unordered_map<std::string, const Item*> FirstById(const std::vector<Item>& list) {
    std::unordered_map<std::string, const Item*> index;
    index.reserve(list.size());
    for (auto& item : list) index.emplace(item.id, &item);
    return index;
}

// Removes the records (last to first) for which `drop` holds, deleting their files first.
template <typename List, typename Drop>
void DropRecords(List& list, CheckLog& log, Drop&& drop) {
    if (!list) return;
    for (int i = static_cast<int>(list->size()) - 1; i >= 0; --i) {
        auto& record = (*list)[i];
        if (!record || drop(record)) {
            if (record) {
                DownloadManager::RemoveStoreData(*record);
                if (log.removed) log.removed->insert(KeyOf(*record));
            }
            list->erase(list->begin() + i);
        }
    }
}

// The server items of each unit, from the last to the first: FilterServerData's walk skips the
// items of other units anyway, so walking only these keeps its outcome.
template <typename Item>
std::unordered_map<std::string, std::vector<int>> ItemsByUnit(const std::vector<Item>& items) {
    std::unordered_map<std::string, std::vector<int>> byUnit;
    for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i) byUnit[items[i].unit].push_back(i);
    return byUnit;
}

// FilterServerData's walk over one kind of one theme. Items are only marked while walking and
// removed at the end, and each item is converted at most once: the outcome is that of the plain
// nested walk, without its quadratic copying and converting.
template <typename Record, typename Item>
struct ServerWalk {
    std::vector<Item>& items;
    std::unordered_map<std::string, std::vector<int>> byUnit = ItemsByUnit(items);
    enum State : char { Unknown, Valid, Invalid, Removed };
    std::vector<char> state = std::vector<char>(items.size(), Unknown);
    bool removedAny = false;
    std::set<std::string>* removedRecords = nullptr;

    // Walks theme T's records of this kind; true when a stored record was removed.
    bool Walk(ThemeData& theme) {
        auto& list = theme.ListOf<Record>();
        auto unit = byUnit.find(theme.label);
        if (!list || unit == byUnit.end()) return false;
        bool changed = false;
        for (int r = static_cast<int>(list->size()) - 1; r >= 0; --r) {
            const auto record = (*list)[r];
            if (!record) continue;
            for (int i : unit->second) {
                if (state[i] == Removed) continue;
                const Item& item = items[i];
                if (state[i] == Unknown) state[i] = item.GetData() ? Valid : Invalid;
                if (state[i] == Invalid) {
                    Remove(i);
                    continue;
                }
                if (item.id != record->id) continue;  // the converted record's id is the item's
                if (item.update_at == record->updateDate) {
                    Remove(i);
                } else {
                    DownloadManager::RemoveStoreData(*record);
                    if (removedRecords) removedRecords->insert(KeyOf(*record));
                    list->erase(list->begin() + r);
                    changed = true;
                }
                break;
            }
        }
        return changed;
    }
    void Remove(int i) {
        state[i] = Removed;
        removedAny = true;
    }
    // Removes the marked items from the document.
    void Finish() {
        if (!removedAny) return;
        size_t i = 0;
        std::erase_if(items, [&](const Item&) { return state[i++] == Removed; });
    }
};

template <typename Items>
int CountFiles(const Items& items) {
    int total = 0;
    for (auto& item : items)
        if (auto record = item.GetData()) ForEachStoredPath(*record, [&](const std::string&) { ++total; });
    return total;
}

}  // namespace

std::string DownloadManager::BindAssetPath(const std::string& filePath) {
    return GameManager::GetExtenalAssetPath(filePath, false);
}

GameData DownloadManager::GetLocalData() { return LocalCatalogue::GetLocalData(); }

void DownloadManager::SetLocalData(GameData& data) { LocalCatalogue::SetLocalData(data); }

bool DownloadManager::ValidateAsset(const std::string& path) {
    CheckLog log;
    bool exists = AssetPresent(path, log);
    log.Emit();
    return exists;
}

void DownloadManager::RemoveStoreData(const std::string& path) {
    if (path.empty() || !storage_path::IsInsideResolved(path)) return;
    std::string storePath = BindAssetPath(path);
    if (Files::Exists(storePath)) Files::Delete(storePath);
}

template <typename Record>
static void RemoveFiles(const Record& record) {
    ForEachStoredPath(record, [](const std::string& path) { DownloadManager::RemoveStoreData(path); });
}
void DownloadManager::RemoveStoreData(const QuizData& record) { RemoveFiles(record); }
void DownloadManager::RemoveStoreData(const MisteryBoxData& record) { RemoveFiles(record); }
void DownloadManager::RemoveStoreData(const HiddenObjectData& record) { RemoveFiles(record); }

namespace {

// The update check's steps on a catalogue in memory; the operations below read and store it
// around them, and the check run off the frame stores it once at the end.

// True when the catalogue had themes (otherwise there was nothing to look at).
bool ValidateLocal(GameData& data, CheckLog& log) {
    if (data.themes.empty()) return false;
    for (int t = static_cast<int>(data.themes.size()) - 1; t >= 0; --t) {
        ForEachKind(data.themes[t], [&](auto& list) {
            DropRecords(list, log, [&](const auto& record) {
                using Record = typename std::remove_cvref_t<decltype(record)>::element_type;
                return HasMissingFile(*record, log) || !Record::Validate(record);
            });
        });
    }
    return true;
}

void ValidateServer(ApplicationData& serverData) {
    auto unusable = [](const auto& item) { return !item.enable() || !item.GetData(); };
    std::erase_if(serverData.quizList, unusable);
    std::erase_if(serverData.hiddenObjectList, unusable);
    std::erase_if(serverData.misteryBoxList, unusable);
}

// `refetch`: "kind/id" of records stored with a file that failed; they count as changed, so the
// item is fetched again whole.
void FilterLocal(GameData& data, const ApplicationData& server, const std::set<std::string>& refetch, CheckLog& log) {
    auto quiz = FirstById(server.quizList);
    auto box = FirstById(server.misteryBoxList);
    auto hidden = FirstById(server.hiddenObjectList);
    auto keep = [&](const auto* item, const auto& record) {
        return item && item->enable() && item->update_at == record->updateDate && !refetch.contains(KeyOf(*record)) &&
               item->GetData();
    };
    auto find = [](const auto& index, const std::string& id) {
        auto it = index.find(id);
        return it == index.end() ? nullptr : it->second;
    };
    for (auto& theme : data.themes) {
        DropRecords(theme.quiz, log, [&](const auto& r) { return !keep(find(quiz, r->id), r); });
        DropRecords(theme.hiddenObject, log, [&](const auto& r) { return !keep(find(hidden, r->id), r); });
        DropRecords(theme.misteryBox, log, [&](const auto& r) { return !keep(find(box, r->id), r); });
    }
}

// True when a stored record was removed.
bool FilterServer(GameData& data, ApplicationData& serverData, CheckLog& log) {
    ServerWalk<QuizData, QuizJson> quiz{serverData.quizList};
    ServerWalk<MisteryBoxData, MisteryBoxJson> box{serverData.misteryBoxList};
    ServerWalk<HiddenObjectData, HiddenObjectJson> hidden{serverData.hiddenObjectList};
    quiz.removedRecords = box.removedRecords = hidden.removedRecords = log.removed;
    bool changed = false;
    // Emptied themes are pruned by the one store at the end; the walk sees the same records.
    for (auto& theme : data.themes) {
        changed |= quiz.Walk(theme);
        changed |= box.Walk(theme);
        changed |= hidden.Walk(theme);
    }
    quiz.Finish();
    box.Finish();
    hidden.Finish();
    return changed;
}

// A file write goes to "<target>.part-<pid>-<n>" and is renamed into place; a process killed
// before the rename leaves that file behind. Those of processes that are gone are removed.
void RemoveLeftoverParts(CheckLog& log) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const pid_t self = getpid();
    auto options = fs::directory_options::skip_permission_denied;
    for (fs::recursive_directory_iterator it(Application::persistentDataPath(), options, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string name = it->path().filename().string();
        size_t part = name.rfind(".part-");
        if (part == std::string::npos || part == 0) continue;
        std::string stamp = name.substr(part + 6);
        size_t dash = stamp.find('-');
        if (dash == std::string::npos || dash == 0 || dash + 1 == stamp.size() ||
            stamp.find_first_not_of("0123456789-") != std::string::npos ||
            stamp.find('-', dash + 1) != std::string::npos)
            continue;
        pid_t pid = static_cast<pid_t>(std::strtol(stamp.c_str(), nullptr, 10));
        // A live writer (this process or another) may still rename it.
        if (pid == self || kill(pid, 0) == 0 || errno != ESRCH) continue;
        std::error_code removeError;
        if (fs::remove(it->path(), removeError)) log.Console("Removed an unfinished download: " + it->path().string());
    }
}

std::set<std::string> ReadRefetch() {
    std::set<std::string> keys;
    if (auto list = ParseJson(Prefs::GetString(DownloadManager::refetchDataKey)); list && list->is_array())
        for (auto& key : *list)
            if (key.is_string()) keys.insert(key.get<std::string>());
    return keys;
}

CheckLog NewLog() {
    CheckLog log;
    log.dumps = Application::isDevelopmentBuild();
    log.removed = &DownloadManager::Report().removed;
    return log;
}

}  // namespace

void DownloadManager::ValidateLocalData() {
    GameData data = GetLocalData();
    CheckLog log = NewLog();
    bool looked = ValidateLocal(data, log);
    log.Emit();
    if (looked) SetLocalData(data);
}

void DownloadManager::ValidateServerData(const std::shared_ptr<ApplicationData>& serverData) {
    if (serverData) ValidateServer(*serverData);
}

void DownloadManager::FilterLocalData(const std::shared_ptr<ApplicationData>& serverData) {
    GameData data = GetLocalData();
    CheckLog log = NewLog();
    if (log.dumps) log.Console("Before Local filter: " + WriteGameData(data));
    ApplicationData none;
    FilterLocal(data, serverData ? *serverData : none, ReadRefetch(), log);
    log.Emit();
    Prefs::DeleteKey(refetchDataKey);
    SetLocalData(data);
    if (log.dumps) Console::Log("After Local filter: " + WriteGameData(data));
}

void DownloadManager::FilterServerData(const std::shared_ptr<ApplicationData>& serverData) {
    if (!serverData) return;
    GameData data = GetLocalData();
    CheckLog log = NewLog();
    bool changed = FilterServer(data, *serverData, log);
    log.Emit();
    if (changed) SetLocalData(data);
}

int DownloadManager::GetTotalDownloadFiles(const std::shared_ptr<ApplicationData>& serverData) {
    if (!serverData) return 0;
    return CountFiles(serverData->quizList) + CountFiles(serverData->misteryBoxList) +
           CountFiles(serverData->hiddenObjectList);
}

int DownloadManager::GetChangeDataFile(const std::shared_ptr<ApplicationData>& serverData) {
    if (!serverData) return 0;
    return static_cast<int>(serverData->quizList.size() + serverData->misteryBoxList.size() +
                            serverData->hiddenObjectList.size());
}

namespace {

// GetServerData's request, up to an answer with text: "" and the error code otherwise.
struct Fetch {
    std::string text;
    int code = -1;
};

Routine FetchServerText(std::shared_ptr<Fetch> fetch) {
    LogManager::PrintLog("Request server Data", false);
    auto request = WebRequest::Get(DownloadManager::BindServerUrl("download"));
    DownloadManager::SetCurrentCheckRequest(request);
    co_await request->UntilDone();
    if (request->isNetworkError() || request->isHttpError()) {
        LogManager::PrintLog("Request server exception: " + request->error(), false);
        fetch->code = request->isNetworkError() ? 0 : 1;
        co_return;
    }
    fetch->text = request->text();
    if (fetch->text.empty()) {
        LogManager::PrintLog("Invalid Data result from server request", false);
        fetch->code = 2;
    }
}

// The document, or none with the lines of the failed-answer path in `log`.
std::shared_ptr<ApplicationData> ReadDocument(const std::string& text, CheckLog& log) {
    std::string why;
    auto document = ApplicationData::Read(text, &why);
    if (!document) {
        // An answer that is not a catalogue is as useless as an empty one, and must not be read
        // as one that publishes nothing.
        log.Log("Invalid Data result from server request");
        log.Warn("The content server's answer is not a catalogue document (" + why + "); nothing is changed");
        return nullptr;
    }
    log.Log("Sucess from get server data");
    if (log.dumps) log.Console("data: " + text);
    return document;
}

struct Flags {
    bool quiz = true, misteryBox = true, hiddenObject = true;
};
Flags CurrentFlags() {
    Flags flags;
    if (DownloadManager* manager = DownloadManager::Instance()) {
        flags.quiz = manager->downloadQuiz;
        flags.misteryBox = manager->downloadMisteryBox;
        flags.hiddenObject = manager->downloadHiddenObject;
    }
    return flags;
}
void ApplyFlags(ApplicationData& document, const Flags& flags) {
    if (!flags.quiz) document.quizList.clear();
    if (!flags.misteryBox) document.misteryBoxList.clear();
    if (!flags.hiddenObject) document.hiddenObjectList.clear();
}

// One update check after the fetch, run on the settings store's worker as the store of the
// catalogue: reading the document, checking the stored records' files, both filters and
// writing the result happen off the frame, and a reader of the stored catalogue waits for them.
struct CheckJob {
    std::string text;
    Flags flags;
    CheckLog log;
    std::set<std::string> removed;
    std::shared_ptr<ApplicationData> document;  // none: not a catalogue
    std::string why;
    std::atomic<bool> done{false};

    // The stored text after the check, from the one before it.
    std::string Run(std::string stored) {
        log.removed = &removed;
        RemoveLeftoverParts(log);
        std::string result = stored;
        document = ReadDocument(text, log);
        text.clear();
        if (document) {
            ApplyFlags(*document, flags);
            log.Log("Get Local Data");
            std::string problem;
            GameData data = LocalCatalogue::ReadStoredText(stored, &problem);
            if (!problem.empty()) log.Log(problem);
            ValidateLocal(data, log);
            if (log.dumps) log.Console("original: " + document->Dump());
            ValidateServer(*document);
            if (log.dumps) log.Console("validate: " + document->Dump());
            if (log.dumps) log.Console("Before Local filter: " + WriteGameData(data));
            FilterLocal(data, *document, ReadRefetch(), log);
            if (log.dumps) log.Console("local filter: " + document->Dump());
            FilterServer(data, *document, log);
            if (log.dumps) log.Console("filter: " + document->Dump());
            LocalCatalogue::Prune(data);
            log.Log("Set Local Data");
            result = WriteGameData(data);
            if (log.dumps) log.Console("After Local filter: " + result);
            Prefs::DeleteKey(DownloadManager::refetchDataKey);
        }
        done.store(true, std::memory_order_release);
        return result;
    }
};

}  // namespace

Routine DownloadManager::GetServerData(std::function<void(std::shared_ptr<ApplicationData>)> callback,
                                       std::function<void(int)> error) {
    auto fetch = std::make_shared<Fetch>();
    Routine request = FetchServerText(fetch);
    co_await std::move(request);
    std::shared_ptr<ApplicationData> document;
    if (fetch->code == -1) {
        CheckLog log = NewLog();
        document = ReadDocument(fetch->text, log);
        log.Emit();
        if (!document) fetch->code = 2;
    }
    if (fetch->code != -1) {
        if (error) error(fetch->code);
        co_return;
    }
    ApplyFlags(*document, CurrentFlags());
    if (callback) callback(std::move(document));
}

Routine DownloadManager::LoadingServerData(
    std::function<void(NetworkingCallback, std::shared_ptr<ApplicationData>)> callback) {
    Report() = SyncReport{};
    auto fetch = std::make_shared<Fetch>();
    Routine request = FetchServerText(fetch);
    co_await std::move(request);
    if (fetch->code == -1) {
        auto job = std::make_shared<CheckJob>();
        job->text = std::move(fetch->text);
        job->flags = CurrentFlags();
        job->log.dumps = Application::isDevelopmentBuild();
        Prefs::SetStringInBackground(preferenceDataKey,
                                     [job](std::string stored) { return job->Run(std::move(stored)); });
        // The frames go on meanwhile; the result is taken once it has been stored. The condition
        // holds a plain pointer (`job` lives in this frame): with a shared one captured inside the
        // awaited expression, GCC 12's build freed the job while this routine still used it.
        CheckJob* running = job.get();
        co_await WaitUntil{
            [running] { return running->done.load(std::memory_order_acquire) && !Prefs::IsSavingInBackground(); }};
        job->log.Emit();
        Report().removed.insert(job->removed.begin(), job->removed.end());
        if (job->document) {
            if (callback) callback(NetworkingCallback::UserChoice, std::move(job->document));
            co_return;
        }
        fetch->code = 2;
    }
    Report().checkError = fetch->code;
    LogManager::PrintLog("Loading Server data exception hash: " + std::to_string(fetch->code), false);
    if (callback) callback(NetworkingCallback::IgnoreDownload, nullptr);
}
