/*
 * Shows either the current mini-game's scene with its team panels or, once no game is running, the
 * podium. SetActive(true) leads through SetProgress, which hides what was shown, finds the scene
 * by the index stored in the mini-game and hands the teams to SetTeams. Panels are either fixed
 * ones that are reused or copies of a template that are destroyed before the next fill;
 * screen.teamData tells which.
 */
#include "standings/gui_screen_progress.h"

#include <algorithm>

#include "audio/sound_controller.h"
#include "catalogue/game_manager.h"
#include "catalogue/list_util.h"
#include "gameplay/gameplay_manager.h"
#include "platform/console.h"
#include "support/event_log.h"

void GuiProgressScreenData::SetBackgroundSound(bool state) const {
    for (const std::string& id : backgroundSounds)
        SoundController::CallSound(state ? SoundControllerBehaviour::PlayLoop : SoundControllerBehaviour::Stop, id);
}

void GuiScreenProgress::Awake() {
    // With a template, teams lists copies made at run time, so entries from the scene setup are
    // dropped; fixed panels have to stay.
    for (auto& screen : progressScreen)
        if (screen.teamData) screen.teams.clear();
}

PlayerBattleMode GuiScreenProgress::GetBatteMode(const MiniGameMatch& miniGame) {
    if (miniGame.mode == 1) return PlayerBattleMode::_2x2;
    // Two groups give 1x1 and three give 1x3; fewer than two also count as 1x1.
    return miniGame.teams.size() < 3 ? PlayerBattleMode::_1x1 : PlayerBattleMode::_1x3;
}

int GuiScreenProgress::GetProgressIndex(const MiniGameMatch& miniGame) const {
    PlayerBattleMode mode = GetBatteMode(miniGame);
    std::vector<int> candidates;
    for (size_t i = 0; i < progressScreen.size(); ++i) {
        auto& modes = progressScreen[i].battleModes;
        if (std::find(modes.begin(), modes.end(), mode) != modes.end()) candidates.push_back(static_cast<int>(i));
    }
    if (candidates.empty()) {
        Console::Warning("No progress scene serves battle mode " + std::to_string(static_cast<int>(mode)) +
                         ": add the mode to a scene's battleModes");
        return -1;
    }
    // The draw may differ from call to call; SetProgress reads the stored index instead, so a
    // redraw keeps its scene.
    return ListUtil::GetRandomContent(candidates);
}

void GuiScreenProgress::SetActive(bool state) {
    if (state) {
        SetProgress();
        SetView(true);
        return;
    }
    for (auto& screen : progressScreen) {
        // An active content marks the scene whose loops are playing, so this test must precede the
        // hiding below.
        if (screen.content && screen.content->activeSelf()) screen.SetBackgroundSound(false);
        for (auto& panel : screen.teams)
            if (panel) panel->StopPanel();
        if (screen.content) screen.content->SetActive(false);
    }
    if (endProgressScreen) {
        endProgressScreen->StopPanel();
        endProgressScreen->viewObject()->SetActive(false);
    }
    SetView(false);
}

void GuiScreenProgress::HideScenes() {
    for (auto& screen : progressScreen) {
        if (screen.content && screen.content->activeSelf()) screen.SetBackgroundSound(false);
        if (screen.content) screen.content->SetActive(false);
    }
}

void GuiScreenProgress::SetProgress() {
    if (GameplayManager::inGame) {
        auto miniGame = GameplayManager::GetQueueMiniGame();
        HideScenes();
        // Hidden before the early returns, so the podium is gone even when there is no scene to
        // show.
        if (endProgressScreen) endProgressScreen->viewObject()->SetActive(false);
        if (!miniGame) return;
        const int index = miniGame->progressScreen;
        // No scene serves the mini-game (or the index is stale): nothing to show.
        if (index < 0 || index >= static_cast<int>(progressScreen.size())) return;
        GuiProgressScreenData& screen = progressScreen[static_cast<size_t>(index)];
        EventLog::Emit("standings", {{"scene", index}, {"teams", static_cast<int>(miniGame->teams.size())}});
        // Shown first: the panels' routines and score views need an active scene.
        if (screen.content) screen.content->SetActive(true);
        SetTeams(screen, miniGame->teams);
        // Comes after SetTeams, whose CleansTeams stops these same loops; the other way round the
        // scene would be silent.
        screen.SetBackgroundSound(true);
        return;
    }
    // The tower and its loop must not stay on under the podium.
    for (auto& screen : progressScreen) CleansTeams(screen);
    HideScenes();
    if (!endProgressScreen) return;
    endProgressScreen->viewObject()->SetActive(true);
    endProgressScreen->SetPlayers(GameManager::config().players);
}

void GuiScreenProgress::SetTeams(GuiProgressScreenData& screen, const std::vector<PlayerList>& team) {
    CleansTeams(screen);
    if (!screen.teamData) {
        // Panels and teams pair up by index; with 3 panels and 2 teams the third stays hidden, as
        // CleansTeams left it.
        for (size_t i = 0; i < screen.teams.size() && i < team.size(); ++i) {
            if (!screen.teams[i]) continue;
            screen.teams[i]->viewObject()->SetActive(true);
            screen.teams[i]->SetPlayers(team[i]);
        }
        return;
    }
    for (const PlayerList& players : team) {
        ProgressTeamData* copy = screen.teamData.Instantiate();
        if (!copy) return;
        copy->viewObject()->SetActive(true);
        copy->SetPlayers(players);
        screen.teams.emplace_back(copy);
    }
}

void GuiScreenProgress::CleansTeams(GuiProgressScreenData& screen) {
    for (auto& panel : screen.teams) {
        if (!panel) continue;
        // Its delayed calls survive a hide and would act on a destroyed or hidden copy.
        panel->StopPanel();
        if (screen.teamData)
            panel->viewObject()->Destroy();
        else
            panel->viewObject()->SetActive(false);
    }
    screen.SetBackgroundSound(false);
    // The copies are destroyed, so their entries go too; fixed panels keep theirs for the next
    // SetTeams.
    if (screen.teamData) screen.teams.clear();
}
