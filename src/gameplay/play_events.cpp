/*
 * Turns moments of play into JSON events and hands each to EventLog::Emit under a short name.
 * Players are mostly reduced to their character values, while score and penalty events carry the
 * full totals from PlayersJson. A question event also names its theme and record, which ThemeOf
 * and RecordId work out by visiting the variant in the question. Everything is read at the moment
 * of the call and nothing is kept between calls.
 */
#include "gameplay/play_events.h"

#include <variant>

#include "catalogue/game_data.h"
#include "catalogue/game_manager.h"
#include "support/event_log.h"

namespace PlayEvents {

namespace {

// A value outside the listed ones falls past the switch and is reported as "Quiz", so a new
// mini-game needs its own case here to be told apart in the log.
const char* MiniGameName(MiniGame type) {
    switch (type) {
        case MiniGame::Quiz: return "Quiz";
        case MiniGame::HiddenObject: return "HiddenObject";
        case MiniGame::MisteryBox: return "MisteryBox";
        case MiniGame::MusicFlow: return "MusicFlow";
        case MiniGame::MemoryGame: return "MemoryGame";
    }
    return "Quiz";
}

// Compares shared pointers, not contents: an equal copy of a record is not found. The record's
// type picks which of the theme's lists is searched, and a theme without that list holds nothing.
template <typename Record>
bool Holds(const ThemeData& theme, const std::shared_ptr<Record>& record) {
    auto& list = theme.ListOf<Record>();
    return list && std::find(list->begin(), list->end(), record) != list->end();
}

// Null players are skipped, so the array can be shorter than the list and positions need not
// match.
Json Characters(const PlayerList& players) {
    Json out = Json::array();
    for (auto& p : players)
        if (p) out.push_back(p->character);
    return out;
}

}  // namespace

Json PlayersJson(const PlayerList& players) {
    Json out = Json::array();
    for (auto& p : players) {
        if (!p) continue;
        out.push_back(Json{{"name", p->name},
                           {"character", p->character},
                           {"score", p->score},
                           {"miniGameScore", p->miniGameScore},
                           {"scoreSequence", p->scoreSequence}});
    }
    return out;
}

// The first theme holding the record wins. A null record matches none and gives an empty label.
std::string ThemeOf(const MatchQuestion& question) {
    for (const ThemeData& theme : GameManager::data().themes) {
        bool found = std::visit([&](const auto& record) { return record && Holds(theme, record); }, question.data);
        if (found) return theme.label;
    }
    return {};
}

// Tries id, label, background, then picture. Each test is made at compile time per record type, so
// a type lacking a field simply skips that step.
std::string RecordId(const MatchQuestion& question) {
    return std::visit(
        [](const auto& record) -> std::string {
            if (!record) return {};
            if constexpr (requires { record->id; })
                if (!record->id.empty()) return record->id;
            // Spreadsheet content has no server id: what the record shows first names it.
            if constexpr (requires { record->questionLabel; })
                if (!record->questionLabel.empty()) return record->questionLabel;
            // Returned even when empty, so a record type with a background never goes on to its
            // picture.
            if constexpr (requires { record->questionBackground; }) return record->questionBackground;
            if constexpr (requires {
                              { record->questionImage } -> std::convertible_to<std::string>;
                          })
                return record->questionImage;
            // A memory board is named by its first picture.
            else if constexpr (requires {
                                   { record->questionImage.front() } -> std::convertible_to<std::string>;
                               })
                if (!record->questionImage.empty()) return record->questionImage.front();
            return {};
        },
        question.data);
}

void SubScreen(int index, int last) { EventLog::Emit("sub-screen", Json{{"index", index}, {"last", last}}); }

void Question(const MatchQuestion& question, MiniGame type) {
    Json teams = Json::array();
    // A team with no asking player logs -1 for "asks".
    for (const TeamData& team : question.team)
        teams.push_back(Json{{"answer", Characters(team.answerPlayer)},
                             {"correct", Characters(team.answerCorrectPlayer)},
                             {"wrong", Characters(team.answerWrongPlayer)},
                             {"asks", team.questionPlayer ? team.questionPlayer->character : -1}});
    // Merges the teams' answering players without repeats, in order of first appearance: teams {A,
    // B} and {B, C} give A, B, C.
    PlayerList players;
    for (const TeamData& team : question.team)
        for (const Player& p : team.answerPlayer)
            if (std::find(players.begin(), players.end(), p) == players.end()) players.push_back(p);
    EventLog::Emit("question", Json{{"miniGame", MiniGameName(type)},
                                    {"theme", ThemeOf(question)},
                                    {"record", RecordId(question)},
                                    {"players", Characters(players)},
                                    {"teams", teams}});
}

// The totals are read now, so call this once the new points are already in the players.
void ScoreApplied(const std::vector<int>& markedRight, const PlayerList& players) {
    EventLog::Emit("score", Json{{"right", markedRight}, {"players", PlayersJson(players)}});
}

void Penalty(const std::vector<int>& characters, const PlayerList& players) {
    EventLog::Emit("penalty", Json{{"characters", characters}, {"players", PlayersJson(players)}});
}

}  // namespace PlayEvents
