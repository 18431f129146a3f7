#pragma once

// The gameplay manager: plans a game (match_planning.cpp) and walks the plan like three nested
// cursors: the current mini-game (queue), its current match (MiniGameMatch::queue) and that
// match's current question (MatchData::queue). The playing screen's controller moves the cursors
// on after each question's standings; the manager starts each mini-game and match, cuts a
// mini-game short when its time budget is spent and ends the game when the plan is exhausted.
// Every step runs on the frame loop.

#include <memory>
#include <optional>
#include <vector>

#include "gameplay/gameplay_records.h"
#include "platform/component.h"

class GameplayManager : public Component {
public:
    // The live manager; null when there is none.
    static GameplayManager* instance;

    // Scene setting: plan in a fixed order (no random themes or questions, no bounds on the match
    // count), for checking content.
    bool debugData = false;

    // The plan, one entry per planned mini-game; absent when no game runs.
    std::optional<std::vector<std::shared_ptr<MiniGameMatch>>> minigamesMatch;

    static int queue;            // current mini-game
    static double miniGameTime;  // clock seconds when the current mini-game started
    static bool inGame;          // set by the planning, cleared at game over

    // Builds the plan from the game's settings and the catalogue; sets inGame and queue 0.
    void MakeMiniGames();

    static MiniGame GetMiniGameType(MiniGamesMode mode);
    // 0 solo, 1 team, 2 versus.
    static int GetMiniGameMode(MiniGamesMode mode);
    // The per-question seconds of a mode.
    static float GetMiniGameTime(MiniGamesMode mode);
    // True while the fixed-order planning is switched on (false without a manager).
    static bool IsDebugData() { return instance && instance->debugData; }

    // Readers of the cursors; null when the plan is absent or a cursor is past its end. The match
    // and question pointers stay valid until the plan is rebuilt or dropped.
    static std::shared_ptr<MiniGameMatch> GetQueueMiniGame();
    static MatchData* GetQueueMatch();
    static MatchQuestion* GetQueueQuestion();

    // Steps; each may call the next.
    static void SetMiniGame();          // starts the current mini-game: groups, progress scene, fresh scores
    static void SetMatch();             // starts the current match: who answers
    static void SetQuestion();          // moves to the next match when the current one has no question left
    static void UpdateQuestionQueue();  // after a question: next question, match or mini-game
    static void UpdateMatchQueue();
    static void UpdateMiniGameQueue();
    static void GameOver();  // drops the plan and shows the final standings

protected:
    void Awake() override;
    void OnDestroy() override;
};
