// The update check: fetch the server document, keep the stored catalogue in step with it and
// leave in the document exactly the items to download.

#include <unordered_map>

#include "catalogue/game_manager.h"
#include "catalogue/local_catalogue.h"
#include "catalogue/record_json.h"
#include "content/sync/download_manager.h"
#include "content/validation/record_media.h"
#include "content/sync/storage_path.h"
#include "platform/console.h"
#include "platform/net/files.h"
#include "platform/net/web_request.h"
#include "support/log_manager.h"

using record_media::ForEachStoredPath;

namespace {

// Calls `visit(list)` for the theme's Quiz, Magic Box and Missing Object lists, in that order.
template <typename Visit>
void ForEachKind(ThemeData& theme, Visit&& visit) {
    visit(theme.quiz);
    visit(theme.misteryBox);
    visit(theme.hiddenObject);
}

template <typename Record>
bool HasMissingFile(const Record& record) {
    int missing = 0;
    ForEachStoredPath(record, [&](const std::string& path) { missing += !DownloadManager::ValidateAsset(path); });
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
void DropRecords(List& list, Drop&& drop) {
    if (!list) return;
    for (int i = static_cast<int>(list->size()) - 1; i >= 0; --i) {
        auto& record = (*list)[i];
        if (!record || drop(record)) {
            if (record) DownloadManager::RemoveStoreData(*record);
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
    if (path.empty()) return true;
    std::string storePath = BindAssetPath(path);
    // A path that leads out of the storage folder never names a stored file.
    bool exists = storage_path::IsInside(path) && Files::Exists(storePath);
    Console::Log("Test validate: " + storePath + " => " + (exists ? "True" : "False"));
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

void DownloadManager::ValidateLocalData() {
    GameData data = GetLocalData();
    if (data.themes.empty()) return;
    for (int t = static_cast<int>(data.themes.size()) - 1; t >= 0; --t) {
        ForEachKind(data.themes[t], [](auto& list) {
            DropRecords(list, [](const auto& record) {
                using Record = typename std::remove_cvref_t<decltype(record)>::element_type;
                return HasMissingFile(*record) || !Record::Validate(record);
            });
        });
    }
    SetLocalData(data);
}

void DownloadManager::ValidateServerData(const std::shared_ptr<ApplicationData>& serverData) {
    if (!serverData) return;
    auto unusable = [](const auto& item) { return !item.enable() || !item.GetData(); };
    std::erase_if(serverData->quizList, unusable);
    std::erase_if(serverData->hiddenObjectList, unusable);
    std::erase_if(serverData->misteryBoxList, unusable);
}

void DownloadManager::FilterLocalData(const std::shared_ptr<ApplicationData>& serverData) {
    GameData data = GetLocalData();
    Console::Log("Before Local filter: " + WriteGameData(data));
    ApplicationData none;
    const ApplicationData& server = serverData ? *serverData : none;
    auto quiz = FirstById(server.quizList);
    auto box = FirstById(server.misteryBoxList);
    auto hidden = FirstById(server.hiddenObjectList);
    auto keep = [](const auto* item, const auto& record) {
        return item && item->enable() && item->update_at == record->updateDate && item->GetData();
    };
    auto find = [](const auto& index, const std::string& id) {
        auto it = index.find(id);
        return it == index.end() ? nullptr : it->second;
    };
    for (auto& theme : data.themes) {
        DropRecords(theme.quiz, [&](const auto& r) { return !keep(find(quiz, r->id), r); });
        DropRecords(theme.hiddenObject, [&](const auto& r) { return !keep(find(hidden, r->id), r); });
        DropRecords(theme.misteryBox, [&](const auto& r) { return !keep(find(box, r->id), r); });
    }
    SetLocalData(data);
    Console::Log("After Local filter: " + WriteGameData(data));
}

void DownloadManager::FilterServerData(const std::shared_ptr<ApplicationData>& serverData) {
    if (!serverData) return;
    GameData data = GetLocalData();
    ServerWalk<QuizData, QuizJson> quiz{serverData->quizList};
    ServerWalk<MisteryBoxData, MisteryBoxJson> box{serverData->misteryBoxList};
    ServerWalk<HiddenObjectData, HiddenObjectJson> hidden{serverData->hiddenObjectList};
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

Routine DownloadManager::GetServerData(std::function<void(std::shared_ptr<ApplicationData>)> callback,
                                       std::function<void(int)> error) {
    LogManager::PrintLog("Request server Data", false);
    auto request = WebRequest::Get(BindServerUrl("download"));
    co_await request->UntilDone();
    if (request->isNetworkError() || request->isHttpError()) {
        LogManager::PrintLog("Request server exception: " + request->error(), false);
        if (error) error(request->isNetworkError() ? 0 : 1);
        co_return;
    }
    std::string text = request->text();
    std::string why;
    auto document = text.empty() ? nullptr : ApplicationData::Read(text, &why);
    if (!document) {
        // An answer that is not a JSON document is as useless as an empty one.
        LogManager::PrintLog("Invalid Data result from server request", false);
        if (!why.empty()) Console::Warning("The content server's answer is not a catalogue document: " + why);
        if (error) error(2);
        co_return;
    }
    LogManager::PrintLog("Sucess from get server data", false);
    Console::Log("data: " + text);
    if (DownloadManager* manager = Instance()) {
        if (!manager->downloadQuiz) document->quizList.clear();
        if (!manager->downloadMisteryBox) document->misteryBoxList.clear();
        if (!manager->downloadHiddenObject) document->hiddenObjectList.clear();
    }
    if (callback) callback(std::move(document));
}

Routine DownloadManager::LoadingServerData(
    std::function<void(NetworkingCallback, std::shared_ptr<ApplicationData>)> callback) {
    std::shared_ptr<ApplicationData> document;
    int code = -1;
    Routine fetch =
        GetServerData([&](std::shared_ptr<ApplicationData> d) { document = std::move(d); }, [&](int c) { code = c; });
    co_await std::move(fetch);
    if (code == -1 && document) {
        ValidateLocalData();
        Console::Log("original: " + document->Dump());
        ValidateServerData(document);
        Console::Log("validate: " + document->Dump());
        FilterLocalData(document);
        Console::Log("local filter: " + document->Dump());
        FilterServerData(document);
        Console::Log("filter: " + document->Dump());
        if (callback) callback(NetworkingCallback::UserChoice, std::move(document));
    } else {
        LogManager::PrintLog("Loading Server data exception hash: " + std::to_string(code), false);
        if (callback) callback(NetworkingCallback::IgnoreDownload, nullptr);
    }
}
