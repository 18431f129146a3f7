// The content download: every file of the items left by the update check, one after the other,
// each item stored in the stored catalogue as soon as its files are done.

#include <chrono>
#include <memory>
#include <type_traits>
#include <unordered_set>

#include "catalogue/game_data.h"
#include "catalogue/local_catalogue.h"
#include "content/sync/download_manager.h"
#include "content/sync/download_ui_manager.h"
#include "content/sync/storage_path.h"
#include "content/validation/record_media.h"
#include "platform/console.h"
#include "platform/json.h"
#include "platform/net/files.h"
#include "platform/net/web_request.h"
#include "platform/prefs.h"
#include "support/log_manager.h"

namespace {

// What one download run shares between its items.
struct DownloadRun {
    GameData local;
    int downloadCount = 0;
    int downloadTotal = 0;
    std::string label;  // the mini-game shown on the download screen
    DownloadManager::ProgressReport progress;
    // The stored catalogue is written at most once a second, and at the end.
    std::chrono::steady_clock::time_point lastStore{};
    bool storePending = false;

    void Store(bool now) {
        auto clock = std::chrono::steady_clock::now();
        storePending = true;
        if (!now && clock - lastStore < std::chrono::seconds(1)) return;
        // Written and committed on a worker: a frame never waits for the whole catalogue's text.
        LocalCatalogue::SetLocalDataInBackground(local);
        lastStore = clock;
        storePending = false;
    }

    void Report(float fraction) const {
        if (progress) progress(fraction, downloadCount, downloadTotal);
    }
};

// Server paths are file paths: every byte a URL path cannot hold as it is is escaped ("a b.png"
// is fetched as "a%20b.png", and a literal "%" as "%25").
std::string EncodeUrlPath(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(path.size());
    for (unsigned char c : path) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     std::string_view("-._~/!$&'()*+,;=:@").find(static_cast<char>(c)) != std::string_view::npos;
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::unordered_set<std::string> StoredPaths(const GameData& data) {
    std::unordered_set<std::string> paths;
    auto collect = [&](const auto& list) {
        if (list)
            for (auto& record : *list)
                if (record) record_media::ForEachStoredPath(*record, [&](const std::string& p) { paths.insert(p); });
    };
    for (auto& theme : data.themes) {
        collect(theme.quiz);
        collect(theme.misteryBox);
        collect(theme.hiddenObject);
    }
    return paths;
}

// Why the last file failed, for the summary: set by DownloadFile and DownloadAsset.
struct LastFailure {
    long status = 0;
    std::string error;
};
LastFailure& Failure() {
    static LastFailure failure;
    return failure;
}

// Why the last StoreFile failed, for the summary (its result carries no reason).
std::string& StoreError() {
    static std::string error;
    return error;
}

void NoteRefetch(const std::string& key) {
    Json list = ParseJson(Prefs::GetString(DownloadManager::refetchDataKey)).value_or(Json::array());
    if (!list.is_array()) list = Json::array();
    for (auto& k : list)
        if (k == key) return;
    list.push_back(key);
    Prefs::SetString(DownloadManager::refetchDataKey, list.dump());
}

const char* KindName(const QuizData&) { return "quiz"; }
const char* KindName(const MisteryBoxData&) { return "misteryBox"; }
const char* KindName(const HiddenObjectData&) { return "hiddenObject"; }

void ShowLabel(const std::string& minigame, const std::string& id, const std::string& description) {
    if (DownloadManager* manager = DownloadManager::Instance(); manager && manager->uiManager)
        manager->uiManager->SetDownloadLabel(minigame, id, description);
}

template <typename Item>
Routine DownloadItem(std::shared_ptr<DownloadRun> run, Item item, std::string tag) {
    auto record = item.GetData();
    if (!record) co_return;
    using Record = typename decltype(record)::element_type;
    std::vector<record_media::MediaFile<std::string>> files;
    record_media::ForEachMediaFile(*record, [&](auto file) { files.push_back(std::move(file)); });
    std::vector<int> failures;
    for (auto& file : files) {
        if (file.path.empty()) continue;
        ShowLabel(run->label, item.id, file.description);
        bool stored = false;
        Routine fetch = DownloadManager::DownloadAsset(
            file.path, [&](const std::string&) { stored = true; }, [] {},
            [run](float fraction) { run->Report(fraction); });
        co_await std::move(fetch);
        if (stored) {
            ++run->downloadCount;
            ++DownloadManager::Report().filesFetched;
            run->Report(1);
        } else {
            DownloadManager::Report().failures.push_back({file.path, Failure().status, Failure().error});
            file.path.clear();
            failures.push_back(file.code);
        }
    }
    bool state = true;
    const std::string key = std::string(KindName(*record)) + "/" + record->id;
    if (!failures.empty() && !Record::Validate(record)) {
        state = false;
        ++DownloadManager::Report().itemsNotStored;
        // The files it got would only be orphans (the item comes again), but a file that a
        // stored record also names stays.
        std::unordered_set<std::string> named = StoredPaths(run->local);
        record_media::ForEachStoredPath(*record, [&](const std::string& path) {
            if (!named.contains(path)) DownloadManager::RemoveStoreData(path);
        });
    } else {
        GameData::AddData(run->local, record, item.unit);
        DownloadManager::Report().stored.insert(key);
        // Stored with the failed paths empty, as always; noted so that the next check fetches
        // the item again instead of keeping it without its picture or sound for good.
        if (!failures.empty()) NoteRefetch(key);
        // A killed process keeps every item stored up to a second before; the next check offers
        // the rest again.
        run->Store(false);
    }
    DownloadManager::DebugDownloadServerData(tag, record->id, state, failures);
}

template <typename Item>
Routine DownloadList(std::shared_ptr<DownloadRun> run, std::vector<Item> items, std::string label, std::string tag) {
    run->label = std::move(label);
    for (auto& item : items) {
        Routine download = DownloadItem(run, item, tag);
        co_await std::move(download);
    }
}

}  // namespace

Routine DownloadManager::DownloadServerData(std::shared_ptr<ApplicationData> serverData, ProgressReport progress) {
    LogManager::PrintLog("Call Download Server", false);
    if (!serverData || GetChangeDataFile(serverData) == 0) co_return;
    LogManager::PrintLog("Start Download Server", false);
    auto run = std::make_shared<DownloadRun>();
    run->local = GetLocalData();
    run->downloadTotal = GetTotalDownloadFiles(serverData);
    run->progress = std::move(progress);
    LogManager::PrintLog("Download Quiz", false);
    Routine quiz = DownloadList(run, serverData->quizList, "Quiz", "QUIZ");
    co_await std::move(quiz);
    LogManager::PrintLog("Download Magic Box", false);
    Routine box = DownloadList(run, serverData->misteryBoxList, "Magic Box", "MAGIC BOX");
    co_await std::move(box);
    LogManager::PrintLog("Download Missing Object", false);
    Routine hidden = DownloadList(run, serverData->hiddenObjectList, "Missig Object", "MISSING OBJECT");
    co_await std::move(hidden);
    // The run ends once its last store has landed, so whatever follows reads what it stored.
    if (run->storePending) run->Store(true);
    while (Prefs::IsSavingInBackground()) co_await NextFrame{};
}

Routine DownloadManager::DownloadAsset(std::string filePath, std::function<void(std::string)> sucess,
                                       std::function<void()> error, std::function<void(float)> progress) {
    std::string url = BindServerUrl(EncodeUrlPath(filePath));
    std::string storePath = BindAssetPath(filePath);
    if (!storage_path::IsInsideResolved(filePath)) {
        // Refused like a failed fetch: a server path may not reach outside the storage folder.
        Failure() = {0, "the path leads outside the storage folder"};
        LogManager::PrintLog("[Error on Downloading] Path: " + url + " || to Store: " + storePath +
                                 " || Error: the path leads outside the storage folder",
                             true);
        if (error) error();
        co_return;
    }
    bool stored = false;
    Routine fetch = DownloadFile(
        url, storePath, [&](const std::string&) { stored = true; }, [] {}, std::move(progress));
    co_await std::move(fetch);
    if (stored) {
        if (sucess) sucess(filePath);
    } else if (error) {
        error();
    }
}

Routine DownloadManager::DownloadFile(std::string url, std::string storePath, std::function<void(std::string)> sucess,
                                      std::function<void()> error, std::function<void(float)> progress) {
    auto request = WebRequest::Get(url);
    // Waits within the frame's transfer budget: on a fast server the file is in, stored and the
    // next one asked for in the same frame; a slow one is looked at again next frame.
    while (true) {
        if (progress) progress(request->progress());
        if (request->isDone()) break;
        if (!request->WaitThisFrame()) co_await NextFrame{};
    }
    if (!request->isNetworkError() && !request->isHttpError() && request->downloadedBytes() > 0) {
        bool stored = false;
        StoreError().clear();
        Routine store = StoreFile(request->bytes(), storePath, [&](bool ok, const std::string&) { stored = ok; });
        co_await std::move(store);
        const std::string storeError = StoreError();
        if (stored) {
            if (sucess) sucess(storePath);
        } else {
            // The answer was good: the failure is this device's, and tells why.
            std::string why = "cannot store " + storePath;
            if (!storeError.empty()) why.append(": ").append(storeError);
            Failure() = {0, why};
            Console::Log("Downloading expection: 1");
            if (error) error();
        }
        co_return;
    }
    std::string why = request->error().empty() ? std::string("the answer is empty") : request->error();
    Failure() = {request->responseCode(), why};
    LogManager::PrintLog("[Error on Downloading] Path: " + url + " || to Store: " + storePath + " || Error: " + why,
                         true);
    if (error) error();
}

Routine DownloadManager::StoreFile(std::vector<unsigned char> buffer, std::string url,
                                   std::function<void(bool, std::string)> result) {
    if (buffer.empty()) {
        if (result) result(false, "");
        co_return;
    }
    // The writer puts the bytes in a temporary file beside the target and renames it over the
    // target, so an interrupted write never leaves half a file under the stored name.
    auto write = Files::WriteAsync(url, std::move(buffer));
    while (!write->WaitThisFrame()) co_await NextFrame{};
    if (write->succeeded()) {
        if (result) result(true, url);
    } else {
        Console::Warning("Cannot store " + url + ": " + write->error());
        StoreError() = write->error();
        if (result) result(false, "");
    }
}

void DownloadManager::DebugDownloadServerData(const std::string& minigame, const std::string& id, bool state,
                                              const std::vector<int>& exceptions) {
    std::string codes;
    for (int code : exceptions) codes.append(codes.empty() ? "" : ">").append(std::to_string(code));
    Console::Log("[" + minigame + "] [id: " + id + "] [State: " + (state ? "True" : "False") +
                 "] [Exception: " + codes + "]");
}
