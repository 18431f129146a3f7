#include "gameplay/play_events.h"

#include <variant>

#include "catalogue/game_data.h"
#include "catalogue/game_manager.h"

namespace PlayEvents {

namespace {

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

template <typename Record>
bool Holds(const ThemeData& theme, const std::shared_ptr<Record>& record) {
    auto& list = theme.ListOf<Record>();
    return list && std::find(list->begin(), list->end(), record) != list->end();
}

Json Characters(const PlayerList& players) {
    Json out = Json::array();
    for (auto& p : players)
        if (p) out.push_back(p->character);
    return out;
}

}  // namespace

void Emit(const Json& line) {
    if (sink) sink(line);
}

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

std::string ThemeOf(const MatchQuestion& question) {
    for (const ThemeData& theme : GameManager::data().themes) {
        bool found = std::visit([&](const auto& record) { return record && Holds(theme, record); }, question.data);
        if (found) return theme.label;
    }
    return {};
}

std::string RecordId(const MatchQuestion& question) {
    return std::visit(
        [](const auto& record) -> std::string {
            if (!record) return {};
            if constexpr (requires { record->id; }) return record->id;
            return {};
        },
        question.data);
}

void SubScreen(int index, int last) { Emit(Json{{"event", "subscreen"}, {"index", index}, {"last", last}}); }

void Question(const MatchQuestion& question, MiniGame type) {
    Json teams = Json::array();
    for (const TeamData& team : question.team)
        teams.push_back(Json{{"answer", Characters(team.answerPlayer)},
                             {"correct", Characters(team.answerCorrectPlayer)},
                             {"wrong", Characters(team.answerWrongPlayer)},
                             {"asks", team.questionPlayer ? team.questionPlayer->character : -1}});
    Emit(Json{{"event", "question"},
              {"miniGame", MiniGameName(type)},
              {"theme", ThemeOf(question)},
              {"record", RecordId(question)},
              {"type", question.type},
              {"teams", teams}});
}

void ScoreApplied(const std::vector<int>& markedRight, const PlayerList& players) {
    Emit(Json{{"event", "score"}, {"right", markedRight}, {"players", PlayersJson(players)}});
}

void Penalty(const std::vector<int>& characters, const PlayerList& players) {
    Emit(Json{{"event", "penalty"}, {"characters", characters}, {"players", PlayersJson(players)}});
}

}  // namespace PlayEvents
