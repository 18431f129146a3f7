#pragma once

// The stored catalogue: the downloaded content's catalogue, kept as JSON text in the settings
// store under "localDataKey". DownloadManager's GetLocalData and SetLocalData are these.

#include <string>

#include "catalogue/game_data.h"

class LocalCatalogue {
public:
    static constexpr const char* preferenceDataKey = "localDataKey";
    // Where a stored text that cannot be read is kept, so that the next store does not lose it.
    static constexpr const char* unreadableDataKey = "localDataKey.unreadable";

    // The stored catalogue; empty when nothing is stored or the text cannot be read (then the
    // text is copied under unreadableDataKey and a diagnostic line is logged).
    static GameData GetLocalData();
    // Drops the themes without Quiz, Missing Object and Magic Box records (from `data` itself),
    // stores the rest and flushes the settings store.
    static void SetLocalData(GameData& data);
    // SetLocalData with the writing and the commit on a worker thread, for a caller on the frame
    // loop: `data` is pruned here and copied (its records are shared; they never change), and a
    // newer store replaces one that has not begun. The stored text is the same as SetLocalData's.
    // Reading the stored catalogue waits for it.
    static void SetLocalDataInBackground(GameData& data);

    // GetLocalData's reading of a stored text, without logging and from any thread: an unreadable
    // text is kept under unreadableDataKey (saved with the next save) and `problem` says so.
    static GameData ReadStoredText(const std::string& text, std::string* problem);
    // SetLocalData's pruning: drops the themes without Quiz, Missing Object and Magic Box records.
    static void Prune(GameData& data);
};
