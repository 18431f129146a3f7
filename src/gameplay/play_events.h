#pragma once

// The lines the playing screen writes to the game's event log (support/event_log.h): sub-screen
// changes, each question shown, the scores applied after each answer and the penalties.

#include <string>
#include <vector>

#include "gameplay/gameplay_records.h"
#include "platform/json.h"

namespace PlayEvents {

void SubScreen(int index, int last);
// The question now shown: mini-game, theme, record id and who plays it.
void Question(const MatchQuestion& question, MiniGame type);
// After an answer: which players were marked right, and every player's totals.
void ScoreApplied(const std::vector<int>& markedRight, const PlayerList& players);
// Penalties taken: the characters that lost a point, and every player's totals.
void Penalty(const std::vector<int>& characters, const PlayerList& players);

// Every player's name, character, score, mini-game score and streak.
Json PlayersJson(const PlayerList& players);
// The label of the catalogue theme holding the record; empty when none does.
std::string ThemeOf(const MatchQuestion& question);
// The record's server id; for spreadsheet content (no id) its question text or picture path.
std::string RecordId(const MatchQuestion& question);

}  // namespace PlayEvents
