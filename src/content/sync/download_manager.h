#pragma once

// The loading scene's download manager: the update check against the content server, the
// question to the user, the content download and the load of the game scene. Almost everything
// is static; the one live component (Instance) hosts the frame routines and holds the scene's
// settings (popup, buttons, screens, download flags).

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "catalogue/game_data.h"
#include "content/sync/server_records.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/routine.h"

class Button;
class DownloadUIManager;
class PopupConfirmation;
class WebRequest;

// What the update check found.
enum class NetworkingCallback : int32_t {
    IgnoreDownload = 0,  // nothing to offer: go on with the game
    UserChoice = 1,      // the server document was read and filtered: ask the user
};
// The value's name, as the log writes it ("IgnoreDownload").
const char* ToString(NetworkingCallback value);

class DownloadManager : public Component {
public:
    // The settings-store key of the stored catalogue.
    static constexpr const char* preferenceDataKey = "localDataKey";
    // Beside it, a JSON array of "kind/id" ("quiz/17") of records stored with a file that could
    // not be fetched: the next update check counts them as changed, so they are fetched again.
    static constexpr const char* refetchDataKey = "localDataKey.refetch";

    // What the last update check and download did, for a summary (quizroom-sync).
    struct SyncReport {
        int checkError = -1;            // the check's fetch error code; -1 when it read a catalogue
        std::set<std::string> removed;  // "kind/id" of stored records the check removed
        std::set<std::string> stored;   // "kind/id" of items the download stored
        int itemsNotStored = 0;         // items left out because a failed file made them invalid
        int filesFetched = 0;
        struct Failure {
            std::string path;  // server-relative
            long status = 0;   // the failed answer's HTTP status; 0 when none came or it was good
            std::string error;
        };
        std::vector<Failure> failures;
    };
    // Reset when an update check starts.
    static SyncReport& Report();

    // Scene settings.
    Ref<PopupConfirmation> userQueryPopup;  // asks whether to download
    Ref<Button> toDownloadButton;
    Ref<Button> skipDownloadButton;
    Ref<DownloadUIManager> uiManager;
    // A false flag makes the server's list of that kind count as empty.
    bool downloadQuiz = true;
    bool downloadMisteryBox = true;
    bool downloadHiddenObject = true;

    // The live component, set when it is created; null when there is none.
    static DownloadManager* Instance();
    static void SetInstance(DownloadManager* manager);

    // ---- Loading scene ----
    // Hides both screens and starts the update check; its result asks, downloads or loads the game.
    void LoadingData();
    // Wires the two buttons (the first click on either decides) and shows the popup; false when
    // the popup or a button is missing.
    bool SetChoiceUI(std::function<void()> downloadAction, std::function<void()> skipAction);
    // Asks (or downloads at once without a popup), then downloads or skips, then loads the game.
    static Routine ChoiceDownloading(std::shared_ptr<ApplicationData> data);
    // Starts loading the game scene (build index 1) on the live component.
    static void LoadingGame();
    // The "Play offline" answer while the update check runs: the fetch is given up at once, a
    // check already reading the answer ends first (its removals land), then the game loads
    // without asking. Nothing once the check has reported.
    void PlayOffline();
    // The update check is still running (neither reported nor given up).
    bool IsChecking() const { return checking_; }
    // The request of the running update check, so that PlayOffline can abort it.
    static void SetCurrentCheckRequest(const std::shared_ptr<WebRequest>& request);
    // Loads a scene without blocking and shows the progress on the load screen.
    static Routine LoadSceneManager(int sceneIndex);

    // ---- Update check ----
    // The server's base address, "/" unless `service` starts with one, then `service`.
    static std::string BindServerUrl(const std::string& service);
    // The storage path of a server-relative media path, under the persistent data folder.
    static std::string BindAssetPath(const std::string& filePath);
    // Fetches the server document. Error codes: 0 network error, 1 HTTP error status, 2 an answer
    // without text or one that is not a JSON document. Either handler may be empty.
    static Routine GetServerData(std::function<void(std::shared_ptr<ApplicationData>)> callback,
                                 std::function<void(int)> error);
    // The stored catalogue (empty when nothing is stored) and its store (prunes empty themes).
    static GameData GetLocalData();
    static void SetLocalData(GameData& data);
    // The file of `path` is on the device; an empty path is valid.
    static bool ValidateAsset(const std::string& path);
    // Drops stored records that lack a file or are no longer valid (and their files).
    static void ValidateLocalData();
    // Drops server items that do not convert or are not published.
    static void ValidateServerData(const std::shared_ptr<ApplicationData>& serverData);
    // Drops stored records the server no longer publishes or has changed (and their files).
    static void FilterLocalData(const std::shared_ptr<ApplicationData>& serverData);
    // Drops server items that are stored unchanged under the theme of their unit.
    static void FilterServerData(const std::shared_ptr<ApplicationData>& serverData);
    // Files named by the remaining items that convert; 0 for no document.
    static int GetTotalDownloadFiles(const std::shared_ptr<ApplicationData>& serverData);
    // Remaining items; 0 for no document.
    static int GetChangeDataFile(const std::shared_ptr<ApplicationData>& serverData);
    // Deletes stored files (a missing file is no error; nothing outside the storage folder).
    static void RemoveStoreData(const std::string& path);
    static void RemoveStoreData(const QuizData& record);
    static void RemoveStoreData(const MisteryBoxData& record);
    static void RemoveStoreData(const HiddenObjectData& record);
    // The update check; calls `callback` once at its end (with no document for IgnoreDownload).
    static Routine LoadingServerData(
        std::function<void(NetworkingCallback, std::shared_ptr<ApplicationData>)> callback);

    // ---- Content download ----
    // (fraction of the current file 0..1, files stored so far, files in the run)
    using ProgressReport = std::function<void(float, int, int)>;
    // Downloads the document's items one file at a time and stores each finished item.
    static Routine DownloadServerData(std::shared_ptr<ApplicationData> serverData, ProgressReport progress);
    // Fetches a server-relative path into its storage path; `sucess` gets the relative path.
    static Routine DownloadAsset(std::string filePath, std::function<void(std::string)> sucess,
                                 std::function<void()> error, std::function<void(float)> progress);
    // Fetches `url` into `storePath`; `sucess` gets the store path.
    static Routine DownloadFile(std::string url, std::string storePath, std::function<void(std::string)> sucess,
                                std::function<void()> error, std::function<void(float)> progress);
    // Writes the bytes to the file `url` (temporary file, then renamed into place) and reports
    // (stored, path); an empty buffer or a failed write reports (false, "").
    static Routine StoreFile(std::vector<unsigned char> buffer, std::string url,
                             std::function<void(bool, std::string)> result);
    // "[QUIZ] [id: 17] [State: True] [Exception: 3>14]" on the console.
    static void DebugDownloadServerData(const std::string& minigame, const std::string& id, bool state,
                                        const std::vector<int>& exceptions);

    // ---- Content server address ----
    // The base address (scheme, host, port; a trailing "/" is dropped).
    static const std::string& ServerUrl();
    static void SetServerUrl(std::string url);
    // The address to use: `option` when given, else $QUIZROOM_SERVER, else the build setting.
    static std::string ResolveServerUrl(const std::string& option);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnServerData(NetworkingCallback result, std::shared_ptr<ApplicationData> data);
    bool checking_ = false;
    bool offline_ = false;
};
