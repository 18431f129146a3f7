#include "catalogue/local_catalogue.h"

#include <memory>

#include "catalogue/record_json.h"
#include "platform/prefs.h"
#include "support/log_manager.h"

GameData LocalCatalogue::GetLocalData() {
    std::string text = Prefs::GetString(preferenceDataKey);
    LogManager::PrintLog("Get Local Data", false);
    if (text.empty()) return GameData();
    std::string error;
    if (auto data = ReadGameData(text, &error)) return std::move(*data);
    Prefs::SetString(unreadableDataKey, text);
    Prefs::Save();
    LogManager::PrintLog(std::string("The stored catalogue cannot be read (") + error + "); it is kept under \"" +
                             unreadableDataKey + "\" and the downloaded content is left out until the next download",
                         false);
    return GameData();
}

void LocalCatalogue::SetLocalData(GameData& data) {
    std::erase_if(data.themes, [](const ThemeData& theme) { return theme.HasNoPlayableContent(); });
    std::string text = WriteGameData(data);
    LogManager::PrintLog("Set Local Data", false);
    Prefs::SetString(preferenceDataKey, text);
    Prefs::Save();
}

void LocalCatalogue::SetLocalDataInBackground(GameData& data) {
    std::erase_if(data.themes, [](const ThemeData& theme) { return theme.HasNoPlayableContent(); });
    LogManager::PrintLog("Set Local Data", false);
    Prefs::SetStringInBackground(preferenceDataKey,
                                 [snapshot = std::make_shared<const GameData>(data)] { return WriteGameData(*snapshot); });
}
