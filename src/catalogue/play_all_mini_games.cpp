/*
 * Decides whether two further kinds of mini-game take part, and whether a chosen theme can supply
 * a given kind. The stored setting and the value in force are kept apart: Store changes the first,
 * and ReadForLoad copies it into the second at the start of a load. ThemeFeeds goes by the value
 * in force, so it matches the catalogue that load built.
 */
#include "catalogue/play_all_mini_games.h"

#include <algorithm>

#include "catalogue/game_data.h"
#include "catalogue/game_manager.h"
#include "platform/prefs.h"

namespace PlayAllMiniGames {

namespace {

// Written only by ReadForLoad; a Store alone does not change what Enabled answers.
bool loaded = false;

template <typename Record>
bool Holds(const ThemeData& theme) {
    // A theme's list may be absent or present with no records; both count as holding nothing.
    auto& list = theme.ListOf<Record>();
    return list && !list->empty();
}

bool HoldsKind(const ThemeData& theme, MiniGame kind) {
    switch (kind) {
        case MiniGame::Quiz: return Holds<QuizData>(theme);
        case MiniGame::HiddenObject: return Holds<HiddenObjectData>(theme);
        case MiniGame::MisteryBox: return Holds<MisteryBoxData>(theme);
        case MiniGame::MusicFlow: return Holds<MusicFlowData>(theme);
        case MiniGame::MemoryGame: return Holds<MemoryGameData>(theme);
    }
    return false;
}

}  // namespace

bool Stored() { return Prefs::GetInt(key, 0) != 0; }

void Store(bool on) {
    // Without this return, storing the same value would still reload the whole catalogue.
    if (Stored() == on) return;
    Prefs::SetInt(key, on ? 1 : 0);
    Prefs::Save();
    if (GameManager* manager = GameManager::Instance(); manager && manager->isActiveAndEnabled())
        manager->ResetGameData();
}

bool Enabled() { return loaded; }

bool ReadForLoad() {
    loaded = Stored();
    return loaded;
}

void MergeMoreGames(GameData& data, const GameData& packaged) {
    for (const ThemeData& theme : packaged.themes) {
        if (theme.musicFlow)
            for (auto& record : *theme.musicFlow) GameData::AddData(data, record, theme.label);
        if (theme.memoryGame)
            for (auto& record : *theme.memoryGame) GameData::AddData(data, record, theme.label);
    }
}

bool ThemeFeeds(const ThemeData& theme, MiniGame kind, const std::vector<int>& years) {
    if (!HoldsKind(theme, kind)) return false;
    if (Enabled() && (kind == MiniGame::MusicFlow || kind == MiniGame::MemoryGame)) return true;
    std::vector<int> own = theme.GetDataYear(kind);
    // One shared year is enough: own years {1, 2} pass against chosen {2, 3}, while an empty
    // choice never passes.
    return std::any_of(own.begin(), own.end(),
                       [&](int year) { return std::find(years.begin(), years.end(), year) != years.end(); });
}

}  // namespace PlayAllMiniGames
