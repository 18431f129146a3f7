/*
 * Moves a team's figures along a rope from their old score to their new one. SetPlayers fills the
 * slots, lays out the marks, stands the figures at the old score and has SetAnimation start Walk
 * shortly after. The size of markPool doubles as the scale that turns scores into positions, so
 * the marks must exist before a figure is placed. walkers_ bounds the loops over the slots.
 */
#include "standings/cross_lake/progress_team_cross_lake.h"

#include <algorithm>
#include <cmath>

#include "audio/sound_controller.h"
#include "platform/engine.h"
#include "platform/gfx/animator.h"
#include "platform/gfx/rect_transform.h"
#include "platform/view_object.h"
#include "standings/gui_score_view.h"

void ProgressTeamCrossLake::SetPlayers(const PlayerList& t) {
    // Walk sizes its own list from walkers_ and then loops up to walkers_ again, so an old walk
    // has to end before a refill changes that number.
    if (rotine.IsRunning()) StopRoutine(rotine);
    rotine = RoutineHandle();
    ProgressTeamData::SetPlayers(t);
    // One mark more than there are questions, because 0 is a score too: 5 questions give 6 marks.
    const int count = 1 + CurrentQuestionCount();
    CreatePoints(count);
    SetScorePosition(t);
    if (scoreView && !t.empty() && t[0])
        scoreView->SetScore(static_cast<float>(t[0]->miniGameOldScore), static_cast<float>(count));
    Invoke(
        "SetAnimation", [this] { SetAnimation(); }, 0.1f);
}

Vec3 ProgressTeamCrossLake::GetRopePoint(float score, float maxScore) const {
    Vec3 point = ropeObject ? WorldPosition(*ropeObject) : Vec3{};
    // A rope of one mark has no length: every score stands at its start.
    const float share = maxScore - 1 > 0 ? score / (maxScore - 1) : 0;
    // With height 10 for score 0, height 0 for the top, 6 marks and score 2, share is 2 / 5 = 0.4
    // and y is 6.
    point.y = ropeMaxPoint - share * (ropeMaxPoint - ropeMinPoint);
    return point;
}

Vec3 ProgressTeamCrossLake::SlotPoint(size_t slot, float score) const {
    Vec3 point = GetRopePoint(score, static_cast<float>(markPool.size()));
    // Centres the lanes on the rope: two walkers stand at -0.5 and +0.5 spacings, three at -1, 0
    // and +1.
    if (walkers_ > 1) point.x += (static_cast<float>(slot) - (static_cast<float>(walkers_) - 1) / 2) * slotSpacing;
    return point;
}

void ProgressTeamCrossLake::CleanPoints() {
    for (auto& mark : markPool)
        if (mark) mark->Destroy();
    markPool.clear();
}

void ProgressTeamCrossLake::CreatePoints(int maxCount) {
    CleanPoints();
    for (int s = 0; s < maxCount; ++s) {
        ViewObject* mark = markModel.Instantiate();
        if (!mark) return;
        mark->SetActive(true);
        markPool.emplace_back(mark);
        SetWorldPosition(*mark, GetRopePoint(static_cast<float>(s), static_cast<float>(maxCount)));
    }
}

void ProgressTeamCrossLake::SetScorePosition(const PlayerList& teams) {
    // A panel with more slots than the team has players walks only the slots it filled.
    walkers_ = SlotCount(teams);
    for (size_t i = 0; i < walkers_; ++i) {
        if (!teams[i]) continue;
        if (players[i].playerHolder)
            SetWorldPosition(*players[i].playerHolder, SlotPoint(i, static_cast<float>(teams[i]->miniGameOldScore)));
        players[i].targetScore = teams[i]->miniGameScore;
    }
    const int reached = teams.empty() || !teams[0] ? 0 : teams[0]->miniGameScore;
    // Uses the new score while the figures still stand at the old one. With 3 reached, marks 0 to
    // 2 are hidden and mark 3, the goal, stays.
    for (size_t k = 0; k < markPool.size(); ++k)
        if (markPool[k]) markPool[k]->SetActive(static_cast<int>(k) >= reached);
}

void ProgressTeamCrossLake::SetAnimation() {
    for (size_t i = 0; i < walkers_; ++i) {
        auto& slot = players[i];
        if (!slot.character) continue;
        slot.character->SetInteger("Screen", 0);
        slot.character->SetFloat("CrossLake_Walk", 0);
        slot.character->SetTrigger("ChangeScreen");
    }
    if (viewObject()->activeInHierarchy()) rotine = StartRoutine(Walk());
}

Routine ProgressTeamCrossLake::Walk() {
    co_await WaitSeconds{2};
    struct Walker {
        Vec3 start, target;
        float progress = 0;
    };
    std::vector<Walker> walk(walkers_);
    bool anyStays = false;
    for (size_t i = 0; i < walkers_; ++i) {
        auto& slot = players[i];
        walk[i].start = slot.playerHolder ? WorldPosition(*slot.playerHolder) : Vec3{};
        walk[i].target = SlotPoint(i, static_cast<float>(slot.targetScore));
        const Vec3 d = walk[i].target - walk[i].start;
        // A squared length under 1e-6 means closer than 0.001 units; such a figure starts at
        // progress 1 and skips the walking branch.
        const bool stays = d.x * d.x + d.y * d.y + d.z * d.z < 1e-6f;
        walk[i].progress = stays ? 1.0f : 0.0f;
        anyStays = anyStays || stays;
        if (slot.character) slot.character->SetFloat("CrossLake_Walk", stays ? 0.0f : 1.0f);
    }
    if (!anyStays && !players.empty() && scoreView)
        scoreView->SetScoreBehaviour(static_cast<float>(players[0].targetScore));
    float nextStep = 0;
    while (true) {
        bool done = true, walking = false;
        const float dt = Time::deltaTime();
        for (size_t i = 0; i < walkers_; ++i) {
            auto& slot = players[i];
            Walker& w = walk[i];
            if (w.progress < 1) {
                const Vec3 d = w.target - w.start;
                const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
                // progress is a share of the whole way, so dividing by distance keeps the speed
                // steady: at speed 2 over 4 units, a frame of 0.1 seconds adds 0.05.
                w.progress = distance > 0 ? std::min(w.progress + dt * characterSpeed / distance, 1.0f) : 1.0f;
                if (slot.playerHolder) SetWorldPosition(*slot.playerHolder, w.start + d * w.progress);
                walking = true;
                done = false;
            } else if (slot.character) {
                const float value = slot.character->GetFloat("CrossLake_Walk");
                if (value > 0) {
                    // Fades the walk out in 0.2 seconds, from 1 to 0 at 5 per second; the loop has
                    // to outlive the arrival for this.
                    slot.character->SetFloat("CrossLake_Walk", std::max(0.0f, value - 5 * dt));
                    done = false;
                }
            }
        }
        if (walking) {
            // One timer serves all walkers; it starts at 0, so the first walking frame already
            // sounds a step.
            nextStep -= dt;
            if (nextStep <= 0) {
                SoundController::CallSound(SoundControllerBehaviour::PlayOneShot, "step");
                nextStep = stepInterval;
            }
        }
        if (done) break;
        co_await NextFrame{};
    }
    rotine = RoutineHandle();
}

void ProgressTeamCrossLake::StopPanel() {
    ProgressTeamData::StopPanel();
    rotine = RoutineHandle();
}

void ProgressTeamCrossLake::OnDisable() { rotine = RoutineHandle(); }
