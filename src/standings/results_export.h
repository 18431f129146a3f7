#pragma once

// "Save results": every player's score per mini-game and in total, as CSV, read from the game's
// event record (quizroom --events), written in the data folder under a name made of the date and
// time.

#include <ctime>
#include <string>
#include <vector>

#include "gameplay/gameplay_records.h"

namespace ResultsExport {

struct PlayerResult {
    std::string name;
    int character = -1;
    std::vector<int> miniGames;  // the points of each mini-game played, in order; -1 not played
    int total = 0;
};

struct Results {
    std::vector<std::string> miniGames;  // names, in the order played ("Quiz", "Quiz 2", ...)
    std::vector<PlayerResult> players;   // in the order the record first names them
};

// The results in an event record (JSON lines). Lines that are not JSON (a run killed mid-line)
// are skipped. `fallback` supplies the players and totals when the record names none.
Results Read(const std::string& eventsPath, const PlayerList& fallback);
// One header row and one row per player; texts quoted where needed and kept from being read as
// spreadsheet formulas.
std::string Csv(const Results& results);
// "results_YYYY-MM-DD_HH-MM-SS.csv" (local time), with "_2", "_3", ... when it exists already.
std::string FileName(const std::string& folder, std::time_t now);
// Writes the CSV into `folder` (made when missing); the path written, or empty on failure (with a
// console line).
std::string Save(const std::string& eventsPath, const PlayerList& fallback, const std::string& folder, std::time_t now);

}  // namespace ResultsExport
