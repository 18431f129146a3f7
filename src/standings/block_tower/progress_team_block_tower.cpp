/*
 * Shows a team's mini-game score as a tower and plays the step from the old score to the new one.
 * SetPlayers stands the tower and the bar at the old score, stores the new one as the target and,
 * 0.1 s later, lets SetAnimation start Drop. Drop compares the target with enableBlocks, so that
 * count must still hold the old score by then.
 */
#include "standings/block_tower/progress_team_block_tower.h"

#include <algorithm>

#include "audio/sound_controller.h"
#include "platform/gfx/animator.h"
#include "platform/view_object.h"
#include "standings/block_tower/block_tower_support.h"
#include "standings/gui_score_view.h"

void ProgressTeamBlockTower::SetPlayers(const PlayerList& t) {
    ProgressTeamData::SetPlayers(t);
    SetScore(t);
    // The first player's score stands for the team; without one the tower is empty.
    SetBlocks(t.empty() || !t[0] ? 0 : t[0]->miniGameOldScore);
    Invoke(
        "SetAnimation", [this] { SetAnimation(); }, 0.1f);
}

void ProgressTeamBlockTower::SetScore(const PlayerList& teams) {
    for (size_t i = 0; i < SlotCount(teams); ++i)
        if (teams[i]) players[i].targetScore = teams[i]->miniGameScore;
    const int questions = CurrentQuestionCount();
    FitTower(questions);
    if (scoreView && !teams.empty() && teams[0])
        scoreView->SetScore(static_cast<float>(teams[0]->miniGameOldScore), static_cast<float>(1 + questions));
}

// With fitBlocks at 12, 24 questions give a scale of 0.5; 6 would give 2, which maxScale cuts to 1
// by default.
void ProgressTeamBlockTower::FitTower(int questions) {
    if (!tower) return;
    // Taller than the panel: smaller blocks; a short mini-game: somewhat bigger ones.
    const float scale =
        questions > 0 && fitBlocks > 0 ? std::min(maxScale, static_cast<float>(fitBlocks) / questions) : 1.0f;
    tower->localScale = {scale, scale, 1};
}

void ProgressTeamBlockTower::SetBlocks(int count) {
    for (size_t k = 0; k < blocks.size(); ++k)
        if (blocks[k]) blocks[k]->SetActive(static_cast<int>(k) < count);
    // Keeps the requested count even when there are fewer blocks, as Drop compares it with a
    // score.
    enableBlocks = count;
}

void ProgressTeamBlockTower::SetCelebration() {
    for (auto& slot : players)
        if (slot.character) slot.character->SetTrigger("BlockTower_Celebration");
}

void ProgressTeamBlockTower::SetAnimation() {
    for (auto& slot : players) {
        if (!slot.character) continue;
        slot.character->SetInteger("Screen", 2);
        slot.character->SetTrigger("ChangeScreen");
    }
    if (viewObject()->activeInHierarchy()) StartRoutine(Drop());
}

Routine ProgressTeamBlockTower::Drop() {
    if (players.empty() || enableBlocks == players[0].targetScore) co_return;
    co_await WaitSeconds{1.5f};
    // Read after the wait, so a score that changed meanwhile is the one shown.
    const int target = players[0].targetScore;
    auto start = [this, target] {
        if (scoreView) scoreView->SetScoreBehaviour(static_cast<float>(target));
        SetCelebration();
        SoundController::CallSound(SoundControllerBehaviour::PlayOneShot, "17");
    };
    auto touch = [] { SoundController::CallSound(SoundControllerBehaviour::PlayOneShot, "18"); };
    // A score of 5 aims at index 4, the fifth block.
    const int index = target - 1;
    // No block to aim at (the score fell to 0, or the tower is shorter than the score): no box,
    // but the bar and the tower still show the new score.
    if (index < 0 || index >= static_cast<int>(blocks.size()) || !blocks[index] || !support) {
        if (scoreView) scoreView->SetScoreBehaviour(static_cast<float>(target));
        // The smaller value lowers the tower for a fallen score but never adds blocks here.
        SetBlocks(std::min(target, enableBlocks));
        co_return;
    }
    // The block only gives the landing place; the dropped box is what appears there.
    support->CreateBox(blocks[static_cast<size_t>(index)].Get(), start, touch, {});
}
