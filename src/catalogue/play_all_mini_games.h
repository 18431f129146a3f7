#pragma once

// The "More games" setting: with it on, Music Flow and the Memory game can be chosen and played.
// Their records carry no age group, so without it the start-up load leaves them out of the
// catalogue and the configuration screen never offers them. Off by default: everything else about
// loading and choosing stays as it is.
//
// The start-up load reads the setting once per load; Enabled() answers with what that load read,
// so the catalogue and the availability rule always agree. Store() writes the setting and loads
// the catalogue again, so a change in the settings popup takes effect at once.

#include <string>
#include <vector>

#include "catalogue/content_records.h"

struct ThemeData;
class GameData;

namespace PlayAllMiniGames {

// The settings-store key, an integer 0 or 1.
inline constexpr const char* key = "playAllMiniGames";

// The value in the settings store (off when absent).
bool Stored();
// Writes the value, flushes the store and loads the catalogue again (when an application object
// runs); the same value changes nothing.
void Store(bool on);

// The setting as the last start-up load read it; off before any load.
bool Enabled();
// For the start-up load: reads the store and remembers the value for Enabled().
bool ReadForLoad();

// Adds the Music Flow and Memory records of the packaged catalogue to `data`, theme by theme,
// with the same rule as every other record (a theme of that label, else a new one).
void MergeMoreGames(GameData& data, const GameData& packaged);

// The availability rule of the configuration screen for one chosen theme and one kind: the theme
// holds records of the kind and, for Quiz, Missing Object and Magic Box, one of them is of a
// chosen age group; with the setting on, Music Flow and Memory need no age group.
bool ThemeFeeds(const ThemeData& theme, MiniGame kind, const std::vector<int>& years);

}  // namespace PlayAllMiniGames
