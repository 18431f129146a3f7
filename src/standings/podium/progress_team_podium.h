#pragma once

// The final standings: every player of the game, ranked by total score, on the places of a
// podium layout with enough places for the ranks; equal scores share a place. It also saves the
// results of the game.

#include <functional>
#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/template.h"
#include "standings/progress_team_data.h"

class Text;
class ViewObject;

// One podium layout.
struct PodiumModel {
    Ref<ViewObject> scene;                    // root of the layout, shown while it is in use
    std::vector<Ref<ViewObject>> teamHolder;  // one place per rank, best first
};

class ProgressTeamPodium : public ProgressTeamData {
public:
    // Scene settings.
    std::vector<PodiumModel> model;  // tried in order
    Template<Text> scoreModel;       // optional: a label copied under each placed character
    Ref<Text> savedLabel;            // optional: where "Save results" tells the path it wrote

    // Players with equal totals, best first; ties keep the game's order.
    static std::vector<PlayerList> RankGroups(const PlayerList& t);

    void SetPlayers(const PlayerList& t) override;
    void SetPodium(const std::vector<PlayerList>& teams);
    void CleanPodium();
    void SetAnimation();
    // The layout SetPodium uses for `groups` rank groups: the first usable one with enough places,
    // else the last usable one; -1 when none has a scene and a place.
    int ChooseLayout(size_t groups) const;

    // Writes the CSV of the game's results into the data folder; the path, or empty on failure.
    std::string SaveResults();

private:
    PlayerList shown_;
};
