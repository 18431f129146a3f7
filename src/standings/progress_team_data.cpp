/*
 * Puts a team's figures into a row of slots and gives the panels the counts and the stop they
 * build on. SetPlayers can run repeatedly on one panel, because it clears a slot's old figure
 * before it places a new one.
 */
#include "standings/progress_team_data.h"

#include "gameplay/gameplay_manager.h"
#include "platform/gfx/animator.h"
#include "platform/view_object.h"
#include "screens/gui_data.h"

void ProgressTeamData::SetPlayers(const PlayerList& t) {
    // Runs over the slots, not the players, so 3 slots and 2 players empty the third. An emptied
    // slot keeps its playerId; the null character tells that it is empty.
    for (size_t i = 0; i < players.size(); ++i) {
        ProgressPlayerData& slot = players[i];
        std::optional<GuiPlayerData> entry;
        if (i < t.size() && t[i]) entry = GuiData::GetPlayer(t[i]->character);
        if (slot.figure) slot.figure->Destroy();
        slot.figure = nullptr;
        slot.character = nullptr;
        // A character the table lacks has no figure to show: its slot stays empty.
        if (!entry || !slot.playerHolder) {
            if (slot.content) slot.content->SetActive(false);
            continue;
        }
        ViewObject* copy = entry->character.Instantiate(slot.playerHolder.Get());
        if (!copy) {
            if (slot.content) slot.content->SetActive(false);
            continue;
        }
        copy->localPosition = {0, 0, 0};
        copy->localRotation = 0;
        slot.figure = copy;
        slot.character = copy->GetComponentInChildren<Animator>(true);
        slot.playerId = t[i]->character;
        if (slot.content) slot.content->SetActive(true);
    }
}

void ProgressTeamData::StopPanel() {
    StopAllRoutines();
    CancelInvoke();
}

// An index below this is valid in both lists, though the entry in t may still be null.
size_t ProgressTeamData::SlotCount(const PlayerList& t) const { return std::min(players.size(), t.size()); }

int ProgressTeamData::CurrentQuestionCount() {
    auto miniGame = GameplayManager::GetQueueMiniGame();
    if (!miniGame) return 0;
    int count = 0;
    // Matches with 3 and 2 questions give 5.
    for (const MatchData& match : miniGame->matchs) count += static_cast<int>(match.questions.size());
    return count;
}
