#pragma once

// The records of one game: the settings chosen on the setup screens, the players and their scores,
// the plan of mini-games, matches and questions, who answers each question, and the fixed question
// times the plan is sized from. Plain data: the planning and the flow that fill and walk them live
// in gameplay/match_planning.cpp and gameplay/gameplay_manager.cpp. Players are shared objects
// (the settings, the mini-game groups and the teams of a question all point at the same player).

#include <algorithm>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "catalogue/content_records.h"

struct ThemeData;

// Card effects a player may hold; no rule of the game fills or reads them.
enum class CardEffect : int32_t { HiddenFlag = 0, Shiel = 1, BlockFlag = 2, Freeze = 3, Spy = 4, TeacherHelp = 5 };

// The edition the build is made for.
enum class GameVersion : int32_t { HOME = 0, SCHOOL = 1 };

struct PlayerData {
    std::string name;
    int character = -1;        // id in the character table; identifies the player during play
    int score = 0;             // total for the whole game
    int miniGameOldScore = 0;  // miniGameScore before its last change (standings animate from it)
    int miniGameScore = 0;     // points in the current mini-game, never below 0
    int scoreSequence = 0;     // consecutive score changes that were gains (roulette at 2)
    int questionsAnswer = 0;
    int fakeTeamMake = 0;  // how often the planning put the player into a pair; never reset
    std::vector<CardEffect> effects;

    int Score() const { return score; }
    void SetScore(int value) { score = value; }
    int MiniGameScore() const { return miniGameScore; }
    // The scoring rule: remembers the old value, clamps the new one at 0, extends the streak only
    // on a gain (writing the same value ends it), and moves `score` by the unclamped difference.
    void SetMiniGameScore(int v) {
        int old = miniGameScore;
        miniGameOldScore = old;
        miniGameScore = v < 0 ? 0 : v;
        scoreSequence = v > old ? scoreSequence + 1 : 0;
        score += v - old;
    }
};

using Player = std::shared_ptr<PlayerData>;
using PlayerList = std::vector<Player>;

// The game's settings, refilled by the setup screens before each game.
struct GameplayConfig {
    std::vector<int> years;  // chosen age groups, as AgeMode values
    int totalTime = 0;       // minutes the whole game should last
    bool hasRoulette = false;
    std::vector<std::string> themes;       // labels of the chosen themes
    std::vector<MiniGamesMode> miniGames;  // in the order they are played
    PlayerList players;                    // in the order the team configuration made them

    // The themes of a fresh catalogue copy whose label is chosen, in catalogue order; chosen labels
    // missing from the catalogue are skipped. Defined in the gameplay library.
    std::vector<ThemeData> GetThemes() const;
    // The first player of that character, or null.
    Player GetPlayer(int characterId) const {
        auto found = std::find_if(players.begin(), players.end(),
                                  [&](const Player& p) { return p && p->character == characterId; });
        return found == players.end() ? nullptr : *found;
    }
};

// Who answers one question.
struct TeamData {
    Player questionPlayer;           // asks a partner (team and versus); may be null
    PlayerList answerPlayer;         // answer
    PlayerList answerCorrectPlayer;  // score when the answer is right
    PlayerList answerWrongPlayer;    // score when the answer is wrong
};

// A content record of any of the five classes.
using ContentRecord =
    std::variant<std::shared_ptr<QuizData>, std::shared_ptr<HiddenObjectData>, std::shared_ptr<MisteryBoxData>,
                 std::shared_ptr<MusicFlowData>, std::shared_ptr<MemoryGameData>>;

// One planned question.
struct MatchQuestion {
    std::string type;  // class name of data, for inspection only
    std::string json;  // data as JSON text, for inspection only
    ContentRecord data;
    std::vector<TeamData> team;  // filled when the match starts

    // The record as the class of a mini-game; null when it is of another class.
    template <typename Record>
    std::shared_ptr<Record> As() const {
        auto p = std::get_if<std::shared_ptr<Record>>(&data);
        return p ? *p : nullptr;
    }
};

// One match: the questions played before the standings are shown (the planning puts one in each).
struct MatchData {
    int queue = 0;  // current question
    std::vector<MatchQuestion> questions;

    // d->questions[d->queue], or null when d is null or the cursor is past the end.
    static MatchQuestion* GetQueueQuestion(MatchData* d) {
        if (!d || d->queue < 0 || d->queue >= static_cast<int>(d->questions.size())) return nullptr;
        return &d->questions[d->queue];
    }
};

// A candidate pair of players.
struct ConstructTeam {
    Player a, b;
    int GetMaxMakeTeam() const { return std::max(a->fakeTeamMake, b->fakeTeamMake); }
};

// One planned mini-game. The planning operations are defined in gameplay/match_planning.cpp.
struct MiniGameMatch {
    MiniGame type = MiniGame::Quiz;
    int mode = 0;            // 0 solo, 1 team, 2 versus
    float maxTime = 0;       // seconds; once exceeded the mini-game ends after the current question
    int queue = 0;           // current match
    int progressScreen = 0;  // progress scene showing this mini-game's standings
    std::vector<MatchData> matchs;
    std::vector<PlayerList> teams;  // groups of players, made when the mini-game starts

    // Fills matchs with up to questionCount single-question matches drawn from the chosen themes'
    // records of this kind and age groups. `players` is not consulted.
    void SetMatchs(const PlayerList& players, const std::vector<ThemeData>& themes, int questionCount);
    // True when the theme's list for this type exists and is not empty.
    bool ContainsTheme(const ThemeData& theme) const;
    // Fills the team of every question of match matchIndex, by mode.
    void SetQuestionTeam(int matchIndex);
    // Candidate pairs: one per group in team mode, else every ordered pair of different players.
    static std::vector<ConstructTeam> MakeTeams(const PlayerList& p, const MiniGameMatch& miniGame);
    // One of the pairs whose larger pairing count is least, at random; counts it (a +1, b +2).
    // `teams` must not be empty.
    static ConstructTeam GetBestTeam(const std::vector<ConstructTeam>& teams);
    // m->matchs[m->queue], or null when m is null or the cursor is past the end.
    static MatchData* GetQueueMatch(MiniGameMatch* m) {
        if (!m || m->queue < 0 || m->queue >= static_cast<int>(m->matchs.size())) return nullptr;
        return &m->matchs[m->queue];
    }
};

// Fixed question times in seconds; the mini-game screens time their steps with them and the
// planning sizes the plan with their sums.
struct TimeData {
    static constexpr float quizListening = 10;
    static constexpr float quizAnswer = 20;
    static constexpr float hiddenListening = 10;
    static constexpr float hiddenObjectShowImage = 10;
    static constexpr float hiddenObjectShowHidden = 10;
    static constexpr float hiddenObjectAnswer = 20;
    static constexpr float misteryBoxListening = 10;
    static constexpr float misteryBoxAnswer = 20;
    static constexpr float misteryBoxTip = 10;
    static constexpr float musicFlowShowMusic = 20;
    static constexpr float musicFlowAnswer = 30;
    static constexpr float memoryGameShowImage = 10;
    static constexpr float memoryGameAnswer = 10;
    static constexpr float progressAnimation = 5;  // not used by any rule

    static constexpr float QuizTime() { return quizListening + quizAnswer; }
    static constexpr float HiddenObjectTime() {
        return hiddenListening + hiddenObjectShowImage + hiddenObjectShowHidden + hiddenObjectAnswer;
    }
    static constexpr float MisteryBoxTime() { return misteryBoxListening + misteryBoxAnswer + 2 * misteryBoxTip; }
    static constexpr float MusicFlowTime() { return musicFlowShowMusic + musicFlowAnswer; }
    static constexpr float MemoryGameTime() { return memoryGameShowImage + memoryGameAnswer; }
};

// A mini-game mode with the seconds one of its questions takes, while planning.
struct MiniGameMatchInfo {
    MiniGamesMode mode = MiniGamesMode::Quiz_Solo;
    float time = 0;

    // Matches of this mini-game: game seconds over the sum of one question of each chosen
    // mini-game, truncated and held to 1..12 (unbounded in the fixed-order debug planning).
    int GetMatchCount(float maxTime, float miniGameTimes) const;
};
