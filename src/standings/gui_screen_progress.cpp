/*
 * Derives a battle mode from a mini-game, gathers the indices of the scenes serving it and draws
 * one at random.
 */
#include "standings/gui_screen_progress.h"

#include <algorithm>

#include "catalogue/list_util.h"
#include "platform/console.h"

PlayerBattleMode GuiScreenProgress::GetBatteMode(const MiniGameMatch& miniGame) {
    // Mode 1 wins over the group count: two groups give 2x2 here but 1x1 in another mode.
    if (miniGame.mode == 1) return PlayerBattleMode::_2x2;
    return miniGame.teams.size() < 3 ? PlayerBattleMode::_1x1 : PlayerBattleMode::_1x3;
}

int GuiScreenProgress::GetProgressIndex(const MiniGameMatch& miniGame) const {
    PlayerBattleMode mode = GetBatteMode(miniGame);
    std::vector<int> candidates;
    for (size_t i = 0; i < progressScreen.size(); ++i) {
        auto& modes = progressScreen[i].battleModes;
        // Scenes serving {1x1}, {1x3} and {1x1, 2x2} leave candidates 0 and 2 for a 1x1 match.
        if (std::find(modes.begin(), modes.end(), mode) != modes.end()) candidates.push_back(static_cast<int>(i));
    }
    if (candidates.empty()) {
        Console::Warning("No progress scene serves battle mode " + std::to_string(static_cast<int>(mode)) +
                         ": add the mode to a scene's battleModes");
        return -1;
    }
    return ListUtil::GetRandomContent(candidates);
}
