/*
 * Ranks the players by total score and stands copies of their figures on a podium. SetPlayers
 * groups equal scores, emits the ranking and passes the groups to SetPodium, which clears the old
 * figures, chooses a layout and rebuilds the slots in players; SetAnimation then runs over those
 * slots. The base SetPlayers is not called, since the slots are made here. SaveResults works from
 * the list the last SetPlayers kept.
 */
#include "standings/podium/progress_team_podium.h"

#include <algorithm>
#include <ctime>

#include "platform/application.h"
#include "platform/gfx/animator.h"
#include "platform/gfx/text.h"
#include "platform/view_object.h"
#include "screens/gui_data.h"
#include "standings/results_export.h"
#include "support/anim_helpers.h"
#include "support/event_log.h"

namespace {

// SetPodium relies on this when it takes teamHolder.size() - 1, which would wrap round on an empty
// list.
bool Usable(const PodiumModel& m) {
    return m.scene && std::any_of(m.teamHolder.begin(), m.teamHolder.end(), [](auto& h) { return bool(h); });
}

}  // namespace

std::vector<PlayerList> ProgressTeamPodium::RankGroups(const PlayerList& t) {
    PlayerList sorted;
    for (auto& p : t)
        if (p) sorted.push_back(p);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Player& a, const Player& b) { return a->score > b->score; });
    std::vector<PlayerList> groups;
    for (auto& p : sorted) {
        // In sorted order a lower score opens a new group and an equal one joins the last: 5, 8, 5
        // gives {8}, {5, 5}.
        if (groups.empty() || p->score < groups.back().front()->score)
            groups.push_back({p});
        else
            groups.back().push_back(p);
    }
    return groups;
}

void ProgressTeamPodium::SetPlayers(const PlayerList& t) {
    shown_ = t;
    auto groups = RankGroups(t);
    Json ranking = Json::array();
    // A place is the group's number, so a tie does not skip one: 8, 5, 5, 3 are placed 1, 2, 2, 3.
    for (size_t i = 0; i < groups.size(); ++i)
        for (auto& p : groups[i])
            ranking.push_back(Json{{"name", p->name},
                                   {"character", p->character},
                                   {"score", p->score},
                                   {"place", static_cast<int>(i) + 1}});
    EventLog::Emit("ranking", {{"players", ranking}});
    if (savedLabel) savedLabel->text.clear();
    SetPodium(groups);
}

int ProgressTeamPodium::ChooseLayout(size_t groups) const {
    int last = -1;
    for (size_t i = 0; i < model.size(); ++i) {
        if (!Usable(model[i])) continue;  // a layout without scene or places cannot hold anyone
        // The first fit wins, so list order matters: with layouts of 3 and 4 places, 2 groups take
        // the first, 4 the second, and 5 fall back to the second.
        if (model[i].teamHolder.size() >= groups) return static_cast<int>(i);
        last = static_cast<int>(i);
    }
    return last;
}

void ProgressTeamPodium::SetPodium(const std::vector<PlayerList>& teams) {
    CleanPodium();
    const int chosen = ChooseLayout(teams.size());
    if (chosen < 0) return;
    PodiumModel& layout = model[static_cast<size_t>(chosen)];
    layout.scene->SetActive(true);
    for (size_t i = 0; i < teams.size(); ++i) {
        // Surplus ranks share the last place.
        size_t at = std::min(i, layout.teamHolder.size() - 1);
        while (at > 0 && !layout.teamHolder[at]) --at;
        // With 3 places the fifth rank (i = 4) lands on index 2, or on index 1 if 2 is null. The
        // search stops at 0 without testing it, hence the check below.
        ViewObject* place = layout.teamHolder[at].Get();
        if (!place) continue;
        for (auto& p : teams[i]) {
            auto entry = GuiData::GetPlayer(p->character);
            if (!entry) continue;
            ViewObject* copy = entry->character.Instantiate(place);
            if (!copy) continue;
            copy->localPosition = {0, 0, 0};
            copy->localRotation = 0;
            if (scoreModel)
                if (Text* label = scoreModel.Instantiate(copy)) label->text = p->name + "\n" + std::to_string(p->score);
            ProgressPlayerData slot;
            slot.character = copy->GetComponentInChildren<Animator>(true);
            slot.playerHolder = place;
            slot.content = copy;
            slot.figure = copy;
            slot.playerId = p->character;
            slot.targetScore = p->score;
            players.push_back(slot);
        }
        if (auto* align = place->GetComponent<AlignViewObject>()) align->SetContent();
    }
    Invoke(
        "SetAnimation", [this] { SetAnimation(); }, 0.1f);
}

void ProgressTeamPodium::SetAnimation() {
    for (auto& slot : players) {
        if (!slot.character) continue;
        slot.character->SetInteger("Screen", 2);
        slot.character->SetTrigger("ChangeScreen");
    }
}

void ProgressTeamPodium::CleanPodium() {
    players.clear();
    for (auto& layout : model) {
        if (layout.scene) layout.scene->SetActive(false);
        for (auto& place : layout.teamHolder) {
            if (!place) continue;
            // Runs backwards so that a removal cannot shift a child not yet visited. Everything
            // under a place goes, not just the copies SetPodium made.
            for (int c = place->childCount() - 1; c >= 0; --c) place->GetChild(c)->Destroy();
        }
    }
}

std::string ProgressTeamPodium::SaveResults() {
    const std::string path =
        ResultsExport::Save(EventLog::path(), shown_, Application::persistentDataPath(), std::time(nullptr));
    if (savedLabel) savedLabel->text = path.empty() ? "The results could not be saved" : "Saved: " + path;
    return path;
}
