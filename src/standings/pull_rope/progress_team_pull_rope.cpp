/*
 * Shows one team's score as a row of stars and sets its figures pulling. SetPlayers draws stars
 * and bar at once, SetAnimation follows 0.1 seconds later and AddStarScore 0.75 seconds after
 * that, so the star sound comes about 0.85 seconds after the fill. The first player's score stands
 * for the whole team.
 */
#include "standings/pull_rope/progress_team_pull_rope.h"

#include "audio/sound_controller.h"
#include "platform/gfx/animator.h"
#include "platform/view_object.h"
#include "standings/gui_score_view.h"
#include "standings/pull_rope/pull_rope_support.h"

void ProgressTeamPullRope::SetPlayers(const PlayerList& t) {
    ProgressTeamData::SetPlayers(t);
    const int total = CurrentQuestionCount();
    const Player first = t.empty() ? nullptr : t[0];
    const int now = first ? first->miniGameScore : 0;
    SetScore(now, total);
    if (scoreView) scoreView->SetScore(static_cast<float>(now), static_cast<float>(total));
    // Without a change in score AddStarScore does nothing; a missing first player counts as no
    // change.
    canScored = first && first->miniGameScore != first->miniGameOldScore;
    for (auto& slot : players) slot.targetScore = now;
    Invoke(
        "SetAnimation", [this] { SetAnimation(); }, 0.1f);
}

void ProgressTeamPullRope::CleanScore() {
    for (auto* pool : {&markPool, &socketPool}) {
        for (auto& o : *pool)
            if (o) o->Destroy();
        pool->clear();
    }
}

void ProgressTeamPullRope::SetScore(int current, int max) {
    CleanScore();
    score = current;
    for (int i = 0; i < max; ++i) {
        if (socketModel)
            if (ViewObject* socket = socketModel.Instantiate()) socketPool.emplace_back(socket);
        ViewObject* star = markModel.Instantiate();
        if (!star) continue;
        // Each question gets a star, but only those below score show: 2 of 5 lights indices 0 and
        // 1.
        star->SetActive(i < score);
        markPool.emplace_back(star);
    }
}

void ProgressTeamPullRope::SetAnimation() {
    for (auto& slot : players) {
        if (!slot.character) continue;
        slot.character->SetInteger("Screen", 1);
        slot.character->SetFloat("PullRope_Force", 1);
        slot.character->SetTrigger("ChangeScreen");
    }
    if (support) support->SetScore();
    Invoke(
        "AddStarScore", [this] { AddStarScore(); }, 0.75f);
}

void ProgressTeamPullRope::AddStarScore() {
    if (!canScored || players.empty()) return;
    if (scoreView) scoreView->SetScoreBehaviour(static_cast<float>(players[0].targetScore));
    SoundController::CallSound(SoundControllerBehaviour::PlayOneShot, "star");
}

void ProgressTeamPullRope::StopPanel() {
    ProgressTeamData::StopPanel();
    // Reset after the base has cancelled a pending SetAnimation, so that call cannot report to the
    // rope afterwards.
    if (support) support->scoreCount = 0;
}
