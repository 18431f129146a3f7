#pragma once

// The base of every team panel of the standings: a row of character slots and a score bar. Each
// panel kind (tower, lake, rope, podium) places one team's players and animates their scores.

#include <vector>

#include "gameplay/gameplay_records.h"
#include "platform/component.h"
#include "platform/object.h"

class Animator;
class GuiScoreView;
class ViewObject;

// One character slot of a panel.
struct ProgressPlayerData {
    Ref<Animator> character;       // the placed figure's state machine; null when the slot is empty
    Ref<ViewObject> playerHolder;  // where the figure is placed
    Ref<ViewObject> content;       // shown while the slot holds a player
    int playerId = -1;             // character id of the placed player
    int targetScore = 0;           // the score the panel animates towards
    Ref<ViewObject> figure;        // the placed copy, destroyed when the slot is refilled

    // An empty slot (scene setup).
    static ProgressPlayerData Empty(ViewObject* holder, ViewObject* content) {
        ProgressPlayerData slot;
        slot.playerHolder = holder;
        slot.content = content;
        return slot;
    }
};

class ProgressTeamData : public Component {
public:
    // Scene settings.
    Ref<GuiScoreView> scoreView;  // the podium has none
    std::vector<ProgressPlayerData> players;

    // Places one team's players in the slots; each panel kind extends it.
    virtual void SetPlayers(const PlayerList& t);
    // Stops the panel's routines and delayed calls, so nothing of it runs on after it is hidden
    // or destroyed.
    virtual void StopPanel();

    // The number of slots that hold a player of `t` (the smaller of slots and players).
    size_t SlotCount(const PlayerList& t) const;

    // The number of questions of every match of the current mini-game; 0 without one.
    static int CurrentQuestionCount();
};
