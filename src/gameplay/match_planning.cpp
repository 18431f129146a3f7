// Planning a game: how many matches each chosen mini-game gets, which question each match asks,
// and who answers it once the match starts.

#include <cmath>
#include <limits>
#include <numeric>

#include "catalogue/game_data.h"
#include "catalogue/game_manager.h"
#include "catalogue/list_util.h"
#include "catalogue/record_json.h"
#include "gameplay/gameplay_manager.h"

namespace {

// The name is chosen at compile time. MemoryGameData is the fallback for every type not tested
// here, so a new record class needs its own branch or it is labelled as a memory game.
template <typename Record>
constexpr const char* ClassName() {
    if constexpr (std::is_same_v<Record, QuizData>)
        return "QuizData";
    else if constexpr (std::is_same_v<Record, HiddenObjectData>)
        return "HiddenObjectData";
    else if constexpr (std::is_same_v<Record, MisteryBoxData>)
        return "MisteryBoxData";
    else if constexpr (std::is_same_v<Record, MusicFlowData>)
        return "MusicFlowData";
    else
        return "MemoryGameData";
}

// Calls fn with a null pointer of the record class of a mini-game kind; false outside the five.
template <typename Fn>
bool WithRecordClass(MiniGame type, Fn&& fn) {
    // The null pointer carries nothing but its type: callbacks strip the pointer from
    // decltype(tag) and must not dereference it. Without a match fn is not called, so results that
    // callers set beforehand stand.
    switch (type) {
        case MiniGame::Quiz: fn(static_cast<QuizData*>(nullptr)); return true;
        case MiniGame::HiddenObject: fn(static_cast<HiddenObjectData*>(nullptr)); return true;
        case MiniGame::MisteryBox: fn(static_cast<MisteryBoxData*>(nullptr)); return true;
        case MiniGame::MusicFlow: fn(static_cast<MusicFlowData*>(nullptr)); return true;
        case MiniGame::MemoryGame: fn(static_cast<MemoryGameData*>(nullptr)); return true;
    }
    return false;
}

// Takes the first element out of a list.
template <typename T>
T Front(std::vector<T>& l) {
    // The list must not be empty. The element is copied before the erase, which shifts the rest
    // down and so keeps their order.
    T out = l.front();
    l.erase(l.begin());
    return out;
}

// Appends one single-question match per record drawn from the pool, until the pool runs dry. The
// pool points into the lists of `valid`, which outlives it, so that thousands of records are not
// reference-counted for a dozen draws.
template <typename Record>
void DrawMatches(const std::vector<ThemeData>& valid, int questionCount, std::vector<MatchData>& matchs) {
    using Pointer = std::shared_ptr<Record>;
    bool fixedOrder = GameplayManager::IsDebugData();
    std::vector<const Pointer*> pool;
    auto append = [&](const ThemeData& theme) {
        if (auto& list = theme.ListOf<Record>())
            for (auto& record : *list) pool.push_back(&record);
    };
    // Shuffling works on indices, so the themes themselves are not copied or moved. The loop
    // relies on both kinds of draw removing the index they return. With debug data the themes are
    // taken in their given order.
    std::vector<size_t> themeOrder(valid.size());
    std::iota(themeOrder.begin(), themeOrder.end(), size_t{0});
    while (!themeOrder.empty()) append(valid[fixedOrder ? Front(themeOrder) : ListUtil::GetRandomContent(themeOrder)]);

    // A short pool gives fewer matches than asked: 5 questions from 3 records make 3 matches, and
    // an empty pool makes none.
    for (int i = 0; i < questionCount && !pool.empty(); ++i) {
        const Pointer* drawn = fixedOrder ? Front(pool) : ListUtil::GetRandomContent(pool);
        MatchQuestion question;
        question.type = ClassName<Record>();
        // A null entry in a theme's list still uses up a draw and makes a match, but there is no
        // record to serialise.
        if (*drawn) question.json = Json(**drawn).dump();
        question.data = *drawn;
        MatchData match;
        match.questions.push_back(std::move(question));
        matchs.push_back(std::move(match));
    }
}

}  // namespace

// The result follows the order of the catalogue, not that of the chosen labels, and a label that
// matches no theme is silently dropped.
std::vector<ThemeData> GameplayConfig::GetThemes() const {
    std::vector<ThemeData> out;
    for (auto& theme : GameManager::Data().themes)
        if (std::find(themes.begin(), themes.end(), theme.label) != themes.end()) out.push_back(theme);
    return out;
}

// The mini-game's own time cancels out, so every mini-game of a plan gets about the same count:
// the total divided by the sum of one round of each. With 1200 seconds and times of 60 and 70, the
// first gets 20 * 0.46 = 9.2 and the second 17.1 * 0.54 = 9.2, both cut to 9.
int MiniGameMatchInfo::GetMatchCount(float maxTime, float miniGameTimes) const {
    float count = (maxTime / time) * (time / miniGameTimes);
    // Held within int so that a huge or undefined quotient cannot overflow the conversion.
    if (!(count > 0)) count = 0;
    // Half the maximum is used because the int maximum itself rounds up to 2^31 as a float, which
    // no longer fits an int.
    count = std::min(count, static_cast<float>(std::numeric_limits<int>::max() / 2));
    int n = static_cast<int>(count);
    // Normal data yields at least one match even when the time is too short for a full round.
    // Debug data keeps the raw number, which may be 0 or above 12.
    return GameplayManager::IsDebugData() ? n : std::clamp(n, 1, 12);
}

// True when the theme has at least one record of this mini-game's kind. A missing list, an empty
// list and a kind outside the five all give false.
bool MiniGameMatch::ContainsTheme(const ThemeData& theme) const {
    bool contains = false;
    WithRecordClass(type, [&](auto* tag) {
        using Record = std::remove_pointer_t<decltype(tag)>;
        auto& list = theme.ListOf<Record>();
        contains = list && !list->empty();
    });
    return contains;
}

// Themes with nothing for this kind are dropped before validation. Matches are appended to
// `matchs`, so a second call adds to the first. The validated list has to stay alive and unchanged
// during the draw, which keeps pointers into it.
void MiniGameMatch::SetMatchs(const PlayerList&, const std::vector<ThemeData>& themes, int questionCount) {
    std::vector<ThemeData> candidates;
    for (auto& theme : themes)
        if (ContainsTheme(theme)) candidates.push_back(theme);
    auto valid = ThemeData::ValidateThemes(candidates, GameManager::config().years);
    WithRecordClass(
        type, [&](auto* tag) { DrawMatches<std::remove_pointer_t<decltype(tag)>>(valid, questionCount, matchs); });
}

// Mode 1 takes the first two members of each group. Other modes list every ordered pair, because
// the two places are not interchangeable: players A, B and C give AB, AC, BA, BC, CA and CB.
std::vector<ConstructTeam> MiniGameMatch::MakeTeams(const PlayerList& p, const MiniGameMatch& miniGame) {
    std::vector<ConstructTeam> pairs;
    if (miniGame.mode == 1) {
        // A group left with one player (an odd player count) cannot form a pair.
        for (auto& group : miniGame.teams)
            if (group.size() >= 2) pairs.push_back({group[0], group[1]});
        return pairs;
    }
    for (size_t i = 0; i < p.size(); ++i)
        for (size_t j = 0; j < p.size(); ++j)
            if (j != i) pairs.push_back({p[i], p[j]});
    return pairs;
}

// Picks at random among the pairs with the lowest value. For values 2, 1, 1 the first pair is
// kept, then replaced by the second, and the third joins it as a tie. The list must not be empty,
// or there is nothing to draw from.
ConstructTeam MiniGameMatch::GetBestTeam(const std::vector<ConstructTeam>& teams) {
    std::vector<ConstructTeam> best;
    int least = 0;
    for (auto& pair : teams) {
        int value = pair.GetMaxMakeTeam();
        if (best.empty() || value < least) {
            best.assign(1, pair);
            least = value;
        } else if (value == least) {
            best.push_back(pair);
        }
    }
    ConstructTeam chosen = ListUtil::GetRandomContent(best);
    // The counters are raised through the pair's pointers, so the change reaches the players and
    // not just the returned copy. The second place weighs twice as much as the first.
    chosen.a->fakeTeamMake += 1;
    chosen.b->fakeTeamMake += 2;
    return chosen;
}

// An index outside the plan is ignored. Calling this again for a match replaces its teams, but in
// modes 1 and 2 the counters of the newly chosen players rise once more.
void MiniGameMatch::SetQuestionTeam(int matchIndex) {
    if (matchIndex < 0 || matchIndex >= static_cast<int>(matchs.size())) return;
    const PlayerList& players = GameManager::config().players;
    auto pairs = MakeTeams(players, *this);
    for (auto& question : matchs[static_cast<size_t>(matchIndex)].questions) {
        question.team.clear();
        if (mode == 0) {
            // Mode 0 gives each player an entry of their own; the other modes add a single entry
            // for the chosen pair, or none when no pair can be formed.
            for (auto& p : players) question.team.push_back({nullptr, {p}, {p}, {}});
        } else if ((mode == 1 || mode == 2) && !pairs.empty()) {
            auto [a, b] = GetBestTeam(pairs);
            if (mode == 1)
                question.team.push_back({a, {b}, {a, b}, {}});
            else
                question.team.push_back({a, {b}, {b}, {a}});
        }
    }
}

void GameplayManager::MakeMiniGames() {
    inGame = true;
    queue = 0;
    minigamesMatch.emplace();
    GameplayConfig& config = GameManager::config();
    std::vector<ThemeData> themes = config.GetThemes();

    std::vector<MiniGameMatchInfo> infos;
    // The sum must be complete before any count is worked out, hence two passes over the chosen
    // modes.
    float miniGameTimes = 0;
    for (MiniGamesMode mode : config.miniGames) {
        float t = GetMiniGameTime(mode);
        infos.push_back({mode, t});
        miniGameTimes += t;
    }
    for (auto& info : infos) {
        // The configured total is in minutes, while the mini-game times are added up in seconds.
        int count = info.GetMatchCount(static_cast<float>(config.totalTime) * 60.0f, miniGameTimes);
        auto match = std::make_shared<MiniGameMatch>();
        match->type = GetMiniGameType(info.mode);
        match->mode = GetMiniGameMode(info.mode);
        match->maxTime = info.time * static_cast<float>(count);
        // This mode needs three players. It is skipped after its time has entered the sum, so the
        // counts of the others do not grow.
        if (info.mode == MiniGamesMode::MemoryGame_Team && config.players.size() < 3) continue;
        match->SetMatchs(config.players, themes, count);
        // A mini-game for which no record was found is left out, so the plan can end up empty.
        if (!match->matchs.empty()) minigamesMatch->push_back(std::move(match));
    }
}
