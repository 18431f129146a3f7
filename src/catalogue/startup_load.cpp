// The start-up load: packaged catalogue, then the stored one.

#include "catalogue/game_data.h"
#include "catalogue/game_manager.h"
#include "catalogue/local_catalogue.h"
#include "catalogue/play_all_mini_games.h"
#include "catalogue/record_json.h"
#include "platform/resources.h"
#include "support/log_manager.h"

namespace {

constexpr const char* internalDataName = "InternalGameData";

// A missing or unreadable packaged catalogue ends the load with what the stored one holds.
GameData ReadInternalCatalogue(const Resources::Request& request) {
    // `bytes` is tested before it is dereferenced below; a missing file and an unreadable one get
    // different log lines but the same empty result.
    auto& bytes = request.bytes();
    if (!bytes) {
        LogManager::PrintLog(std::string("The packaged catalogue Resources/") + internalDataName +
                                 ".json is missing: run the workbook import or reinstall",
                             false);
        return GameData();
    }
    std::string error;
    auto internal =
        ReadInternalData(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), &error);
    if (!internal) {
        LogManager::PrintLog(std::string("The packaged catalogue ") + internalDataName + " cannot be read (" + error +
                                 "): run the workbook import or reinstall",
                             false);
        return GameData();
    }
    return std::move(internal->data);
}

// Waits frame by frame for the resource, then parses and merges in one go without yielding again.
// The callback is taken by value so that it lives in the coroutine across those waits.
Routine LoadingInternalData(std::function<void(GameData)> callback) {
    auto request = Resources::LoadAsync(internalDataName);
    while (!request->isDone()) co_await EndOfFrame{};
    GameData data;
    // Kept apart from `data`, because the optional merge below reads the packaged records a second
    // time.
    GameData packaged = ReadInternalCatalogue(*request);
    GameData::MergeData(data, packaged);
    // The "More games" setting: the packaged Music Flow and Memory records as well.
    if (PlayAllMiniGames::ReadForLoad()) PlayAllMiniGames::MergeMoreGames(data, packaged);
    // An absent or unreadable stored text arrives here as an empty catalogue, so the load still
    // goes on to the callback.
    GameData::MergeData(data, LocalCatalogue::GetLocalData());
    // Runs after the last merge, so that themes from both catalogues are covered.
    for (auto& theme : data.themes) theme.SetYears();
    // `data` is moved away here and must not be used afterwards.
    if (callback) callback(std::move(data));
}

}  // namespace

void GameData::LoadingData(const std::string& /*path*/, std::function<void(GameData)> callback) {
    GameManager* host = GameManager::Instance();
    // The routine needs an active GameManager to run on. On this path the callback is not called
    // at all, so a caller cannot count on it as a sign that loading ended.
    if (!host || !host->isActiveAndEnabled()) {
        LogManager::PrintLog("The catalogue cannot load: no active GameManager in the scene", false);
        return;
    }
    host->StartRoutine(LoadingInternalData(std::move(callback)));
}
