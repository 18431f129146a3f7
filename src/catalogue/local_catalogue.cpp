/*
 * Turns the downloaded catalogue into one JSON text in the settings store and back. Reading gives
 * an empty catalogue for an empty or unreadable text, so callers get no error to handle. Both ways
 * of writing prune the caller's own records first and then store them under the same key, at once
 * or through a background write.
 */
#include "catalogue/local_catalogue.h"

#include <memory>

#include "catalogue/record_json.h"
#include "platform/prefs.h"
#include "support/log_manager.h"

GameData LocalCatalogue::ReadStoredText(const std::string& text, std::string* problem) {
    if (text.empty()) return GameData();
    std::string error;
    if (auto data = ReadGameData(text, &error)) return std::move(*data);
    // There is a single slot for this: a later unreadable text replaces the one kept here.
    Prefs::SetString(unreadableDataKey, text);
    if (problem)
        *problem = std::string("The stored catalogue cannot be read (") + error + "); it is kept under \"" +
                   unreadableDataKey + "\" and the downloaded content is left out until the next download";
    return GameData();
}

void LocalCatalogue::Prune(GameData& data) {
    std::erase_if(data.themes, [](const ThemeData& theme) { return theme.HasNoPlayableContent(); });
}

GameData LocalCatalogue::GetLocalData() {
    std::string text = Prefs::GetString(preferenceDataKey);
    LogManager::PrintLog("Get Local Data", false);
    std::string problem;
    GameData data = ReadStoredText(text, &problem);
    if (!problem.empty()) {
        // ReadStoredText only sets the copy, so a filled `problem` is the sign that something
        // waits to be saved.
        Prefs::Save();
        LogManager::PrintLog(problem, false);
    }
    return data;
}

void LocalCatalogue::SetLocalData(GameData& data) {
    Prune(data);
    std::string text = WriteGameData(data);
    LogManager::PrintLog("Set Local Data", false);
    Prefs::SetString(preferenceDataKey, text);
    Prefs::Save();
}

void LocalCatalogue::SetLocalDataInBackground(GameData& data) {
    Prune(data);
    LogManager::PrintLog("Set Local Data", false);
    // The copy is taken before this call returns, so the caller may go on changing `data` while
    // the text is written.
    Prefs::SetStringInBackground(preferenceDataKey, [snapshot = std::make_shared<const GameData>(data)](std::string) {
        return WriteGameData(*snapshot);
    });
}
