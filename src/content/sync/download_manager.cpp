/*
 * Drives the loading scene from start to game load. Start begins the update check, OnServerData
 * turns its result into a question or an immediate game load, and ChoiceDownloading waits for the
 * answer, downloads if that was chosen, then loads the game. Both branches end in LoadingGame. The
 * static steps reach the component through Instance, so Awake registers it before Start begins the
 * check.
 */
#include "content/sync/download_manager.h"

#include <cstdlib>
#include <memory>

#include "content/sync/download_ui_manager.h"
#include "platform/gfx/quality_settings.h"
#include "platform/gfx/selectable.h"
#include "platform/net/web_request.h"
#include "platform/scene_manager.h"
#include "screens/popup_confirmation.h"
#include "support/log_manager.h"

namespace {

DownloadManager* instance = nullptr;
// Weak, so this reference does not keep a finished request alive; PlayOffline then finds nothing
// to abort.
std::weak_ptr<WebRequest> checkRequest;

std::string& ServerUrlSetting() {
    static std::string url = QUIZROOM_SERVER_URL;
    return url;
}

constexpr int kGameScene = 1;

}  // namespace

const char* ToString(NetworkingCallback value) {
    switch (value) {
        case NetworkingCallback::IgnoreDownload: return "IgnoreDownload";
        case NetworkingCallback::UserChoice: return "UserChoice";
    }
    return "Unknown";
}

DownloadManager* DownloadManager::Instance() { return instance; }
void DownloadManager::SetInstance(DownloadManager* manager) { instance = manager; }

void DownloadManager::Awake() { SetInstance(this); }

void DownloadManager::Start() { LoadingData(); }

void DownloadManager::OnDestroy() {
    Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
    // Clears the pointer only when it is this object, so a manager registered in the meantime
    // stays registered.
    if (instance == this) instance = nullptr;
}

DownloadManager::SyncReport& DownloadManager::Report() {
    static SyncReport report;
    return report;
}

void DownloadManager::SetCurrentCheckRequest(const std::shared_ptr<WebRequest>& request) { checkRequest = request; }

// Only raises the flag and aborts the fetch; the game load follows in OnServerData once the check
// reports, so the flow continues from one place. The first test makes a second click, or one after
// the result, do nothing.
void DownloadManager::PlayOffline() {
    if (!checking_ || offline_) return;
    offline_ = true;
    LogManager::PrintLog("Play offline", false);
    if (auto request = checkRequest.lock()) request->Abort();
}

void DownloadManager::LoadingData() {
    if (uiManager) {
        uiManager->SetLoadScreen(false);
        uiManager->SetDownloadScreen(false);
    }
    checking_ = true;
    StartRoutine(LoadingServerData([this](NetworkingCallback result, std::shared_ptr<ApplicationData> data) {
        OnServerData(result, std::move(data));
    }));
}

void DownloadManager::OnServerData(NetworkingCallback result, std::shared_ptr<ApplicationData> data) {
    checking_ = false;
    // The teacher chose to play with what is stored: no question, whatever the check found.
    if (offline_) data.reset();
    LogManager::PrintLog(std::string("Get Server Data Callback: ") + ToString(result), false);
    if (data) {
        int total = GetTotalDownloadFiles(data);
        // Items can change without naming files, so a total of 0 is not enough to skip the
        // question: 0 files with 2 remaining items keeps the result, 0 with 0 turns it into
        // IgnoreDownload.
        if (total <= 0 && GetChangeDataFile(data) <= 0) result = NetworkingCallback::IgnoreDownload;
        LogManager::PrintLog("Has " + std::to_string(total) + " files to downloading", false);
    } else {
        result = NetworkingCallback::IgnoreDownload;
    }
    LogManager::PrintLog(std::string("Loadind Data result: ") + ToString(result), false);
    if (result == NetworkingCallback::UserChoice)
        StartRoutine(ChoiceDownloading(std::move(data)));
    else
        LoadingGame();
}

bool DownloadManager::SetChoiceUI(std::function<void()> downloadAction, std::function<void()> skipAction) {
    // Each handler clears both buttons, so the first click on either decides.
    Ref<Button> toDownload = toDownloadButton, toSkip = skipDownloadButton;
    auto clear = [toDownload, toSkip] {
        if (toSkip) toSkip->onClick.RemoveAllListeners();
        if (toDownload) toDownload->onClick.RemoveAllListeners();
    };
    if (!toDownload) return false;
    toDownload->onClick.AddListener([downloadAction, clear] {
        if (downloadAction) downloadAction();
        clear();
    });
    if (!toSkip) return false;
    toSkip->onClick.AddListener([skipAction, clear] {
        if (skipAction) skipAction();
        clear();
    });
    if (!userQueryPopup) return false;
    userQueryPopup->SetView(true);
    return true;
}

Routine DownloadManager::ChoiceDownloading(std::shared_ptr<ApplicationData> data) {
    // Shared with the button handlers, which may outlive this routine.
    auto choice = std::make_shared<int>(0);
    // The shared value is 0 while undecided, 1 for download and -1 for skip; the loop below ends
    // on a non-zero value.
    auto download = [choice] { *choice = 1; };
    auto skip = [choice] { *choice = -1; };
    Ref<DownloadManager> manager = Instance();
    // When the question cannot be shown, download is chosen here; otherwise the loop would wait
    // for a click that cannot come.
    if (!manager || !manager->SetChoiceUI(download, skip)) download();
    while (*choice == 0) co_await EndOfFrame{};
    co_await WaitSeconds{0.5f};
    if (*choice == 1) {
        Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
        ProgressReport progress;
        if (manager && manager->uiManager) {
            Ref<DownloadUIManager> ui = manager->uiManager;
            ui->SetLoadScreen(false);
            ui->SetDownloadScreen(true);
            progress = [ui](float fileProgress, int currentFile, int totalFiles) {
                if (ui) ui->SetDownloadProgress(fileProgress, currentFile, totalFiles);
            };
        }
        Routine run = DownloadServerData(std::move(data), std::move(progress));
        co_await std::move(run);
    }
    LoadingGame();
}

void DownloadManager::LoadingGame() {
    Screen::SetSleepTimeout(SleepTimeout::SystemSetting);
    LogManager::PrintLog("Loading game scene", false);
    // The result of StartRoutine is tested too, so a registered manager that does not start the
    // routine falls through to the plain load.
    if (DownloadManager* manager = Instance(); manager && manager->StartRoutine(LoadSceneManager(kGameScene))) return;
    // Without a live host nothing would load the game: load it plainly.
    SceneManager::LoadScene(kGameScene);
}

Routine DownloadManager::LoadSceneManager(int sceneIndex) {
    auto operation = SceneManager::LoadSceneAsync(sceneIndex);
    Ref<DownloadUIManager> ui = Instance() ? Instance()->uiManager : Ref<DownloadUIManager>();
    if (ui) {
        ui->SetLoadScreen(true);
        ui->SetDownloadScreen(false);
    }
    // Without an operation there is nothing to poll, and the loop below would dereference null.
    if (!operation) co_return;
    while (!operation->isDone()) {
        if (ui) ui->SetLoadProgress(operation->progress());
        co_await EndOfFrame{};
    }
}

const std::string& DownloadManager::ServerUrl() { return ServerUrlSetting(); }

void DownloadManager::SetServerUrl(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    ServerUrlSetting() = std::move(url);
}

std::string DownloadManager::ResolveServerUrl(const std::string& option) {
    if (!option.empty()) return option;
    // An empty QUIZROOM_SERVER counts as unset, so the build setting still applies.
    if (const char* env = std::getenv("QUIZROOM_SERVER"); env && *env) return env;
    return QUIZROOM_SERVER_URL;
}

// Both "download" and "/download" give the same address. SetServerUrl strips trailing slashes, so
// a base set through it joins without a doubled one.
std::string DownloadManager::BindServerUrl(const std::string& service) {
    return ServerUrl() + (service.starts_with('/') ? "" : "/") + service;
}
