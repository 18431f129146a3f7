#pragma once

// The progress screen: the standings between the matches of a mini-game and, after the game, the
// final standings. It owns the progress scenes (block tower, lake crossing, rope pull, ...), picks
// for every mini-game one that suits how the players face each other, and fills it with one team
// panel per team after each match.

#include <cstdint>
#include <string>
#include <vector>

#include "gameplay/gameplay_records.h"
#include "platform/object.h"
#include "platform/template.h"
#include "platform/view_object.h"
#include "screens/gui_screen.h"
#include "standings/progress_team_data.h"

// How the players of a match face each other.
enum class PlayerBattleMode : int32_t {
    _1x3 = 0,  // three or more single players, each for himself
    _1x1 = 1,  // two single players
    _2x2 = 2,  // two teams of two
};

// One progress scene.
struct GuiProgressScreenData {
    Ref<ViewObject> content;                    // root of the scene, shown while it is current
    Template<ProgressTeamData> teamData;        // one copy per team; empty: the fixed panels of `teams`
    std::vector<PlayerBattleMode> battleModes;  // the modes this scene serves
    std::vector<Ref<ProgressTeamData>> teams;   // the panels in use
    std::vector<std::string> backgroundSounds;  // sound ids looped while the scene is shown

    // Loops (true) or stops every background sound, in order.
    void SetBackgroundSound(bool state) const;
};

class GuiScreenProgress : public GuiScreen {
public:
    // Scene settings: the progress scenes, in scene order; an entry's position is the index stored
    // in MiniGameMatch::progressScreen.
    std::vector<GuiProgressScreenData> progressScreen;
    Ref<ProgressTeamData> endProgressScreen;  // the final standings (the podium)

    // True fills and shows the standings; false hides every scene, stops its sounds and panels.
    void SetActive(bool state) override;
    // In a game: the current mini-game's scene with its teams. After it: the final standings,
    // with every scene hidden and silent first.
    void SetProgress();

    // A progress scene serving the mini-game's battle mode, chosen at random among them; -1 (with
    // a console line) when no scene serves it, which the scene setup must not allow.
    int GetProgressIndex(const MiniGameMatch& miniGame) const;
    // Team form: 2x2; otherwise 1x1 with fewer than three groups, 1x3 with three or more.
    static PlayerBattleMode GetBatteMode(const MiniGameMatch& miniGame);
    // Empties the scene, then one panel per team in order (fixed panels: as many as there are).
    static void SetTeams(GuiProgressScreenData& screen, const std::vector<PlayerList>& team);
    // Stops, then hides (fixed) or destroys (copies) every panel, and stops the scene's sounds.
    static void CleansTeams(GuiProgressScreenData& screen);

protected:
    void Awake() override;

private:
    void HideScenes();
};
