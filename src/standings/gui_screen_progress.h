#pragma once

// The progress screen: the standings between the matches of a mini-game. It owns the progress
// scenes (block tower, lake crossing, rope pull, ...) and, for every mini-game, picks one that
// suits how the players face each other.

#include <cstdint>
#include <string>
#include <vector>

#include "gameplay/gameplay_records.h"
#include "platform/object.h"
#include "platform/view_object.h"
#include "screens/gui_screen.h"

// How the players of a match face each other.
enum class PlayerBattleMode : int32_t {
    _1x3 = 0,  // three or more single players, each for himself
    _1x1 = 1,  // two single players
    _2x2 = 2,  // two teams of two
};

// One progress scene.
struct GuiProgressScreenData {
    Ref<ViewObject> content;                    // root of the scene, shown while it is current
    std::vector<PlayerBattleMode> battleModes;  // the modes this scene serves
    std::vector<std::string> backgroundSounds;  // sound ids looped while the scene is shown
};

class GuiScreenProgress : public GuiScreen {
public:
    // Scene settings: the progress scenes, in scene order; an entry's position is the index stored
    // in MiniGameMatch::progressScreen.
    std::vector<GuiProgressScreenData> progressScreen;

    // A progress scene serving the mini-game's battle mode, chosen at random among them; -1 (with
    // a console line) when no scene serves it, which the scene setup must not allow.
    int GetProgressIndex(const MiniGameMatch& miniGame) const;
    // Team form: 2x2; otherwise 1x1 with fewer than three groups, 1x3 with three or more.
    static PlayerBattleMode GetBatteMode(const MiniGameMatch& miniGame);
};
