/*
 * Turns the record of a game into a CSV table and saves it, checking each step on small inputs.
 * Read takes the scores from an event file, or from the given players when there is no such file;
 * Csv makes the text; Save writes it to a file named after the time and returns the path. The
 * expected tables are written out in full, so a change of column order, quoting or line ends fails
 * here.
 */
#include "standings/results_export.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "test_support.h"

namespace {

// Joins the JSON by hand and does not escape the names, so they must hold no quotes or
// backslashes. `out` starts as "[", so a length above 1 means that a player is already there and a
// comma is due.
std::string Players(std::initializer_list<std::tuple<const char*, int, int, int>> list) {
    std::string out = "[";
    for (auto& [name, character, score, mini] : list) {
        if (out.size() > 1) out += ",";
        out += std::string("{\"name\":\"") + name + "\",\"character\":" + std::to_string(character) +
               ",\"score\":" + std::to_string(score) + ",\"miniGameScore\":" + std::to_string(mini) + "}";
    }
    return out + "]";
}

std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ResultsExport, EachMiniGameAndTheTotalFromTheEventRecord) {
    TempDir dir;
    // The stream is a temporary that closes at the end of this statement, so the whole text is on
    // disk before it is read.
    std::ofstream(dir / "events.jsonl")
        << "{\"event\":\"screen\",\"index\":5}\n"
        << "{\"event\":\"subscreen\",\"index\":0,\"last\":-1}\n"
        << "{\"event\":\"question\",\"miniGame\":\"Quiz\"}\n"
        << "{\"event\":\"score\",\"players\":" << Players({{"Ana", 0, 1, 1}, {"=cmd", 3, 0, 0}}) << "}\n"
        << "{\"event\":\"question\",\"miniGame\":\"Quiz\"}\n"
        << "{\"event\":\"score\",\"players\":" << Players({{"Ana", 0, 2, 2}, {"=cmd", 3, 1, 1}}) << "}\n"
        << "{\"event\":\"subscreen\",\"index\":0,\"last\":5}\n"
        << "{\"event\":\"question\",\"miniGame\":\"MisteryBox\"}\n"
        << "{\"event\":\"score\",\"players\":" << Players({{"Ana", 0, 2, 0}, {"=cmd", 3, 2, 1}}) << "}\n"
        << "{\"event\":\"question\",\"miniGame\":\"MisteryBox\"}\n"
        << "{\"event\":\"score\",\"players\":" << Players({{"Ana", 0, 2, 0}, {"=cmd", 3, 3, 2}}) << "}\n"
        << "{\"event\":\"penalty\",\"players\":" << Players({{"Ana", 0, 1, 0}, {"=cmd", 3, 3, 2}})
        << "}\n"
        // Two mini-games of one kind in a row (the memory game's forms): told apart by the tutorial.
        << "{\"event\":\"subscreen\",\"index\":0,\"last\":5}\n"
        << "{\"event\":\"question\",\"miniGame\":\"MisteryBox\"}\n"
        << "{\"event\":\"score\",\"players\":" << Players({{"Ana", 0, 2, 1}, {"=cmd", 3, 3, 0}}) << "}\n"
        << "{\"event\":\"score\",\"pla";  // a run killed mid-line
    auto results = ResultsExport::Read(dir / "events.jsonl", {});
    EXPECT_EQ(results.miniGames, (std::vector<std::string>{"Quiz", "MisteryBox", "MisteryBox 2"}));
    // Each column holds the `miniGameScore` of that mini-game's last score event: Ana has 1 and
    // then 2 in Quiz, so 2. Total is the last complete `score`. The apostrophe before =cmd makes a
    // spreadsheet take the name as text, not as a formula.
    EXPECT_EQ(ResultsExport::Csv(results),
              "Player,Character,Quiz,MisteryBox,MisteryBox 2,Total\n"
              "Ana,0,2,0,1,2\n"
              "'=cmd,3,1,2,0,3\n");
}

TEST(ResultsExport, WithoutARecordTheTotalsOfTheGamesPlayers) {
    auto p = std::make_shared<PlayerData>();
    p->name = "Rui, \"the fox\"";
    p->character = 1;
    p->score = 4;
    auto results = ResultsExport::Read("/nonexistent/events.jsonl", {p});
    // A field with a comma or quotes is wrapped in quotes, and the quotes inside it are doubled.
    EXPECT_EQ(ResultsExport::Csv(results), "Player,Character,Total\n\"Rui, \"\"the fox\"\"\",1,4\n");
}

TEST(ResultsExport, SavedInTheDataFolderUnderTheDateAndTime) {
    TempDir dir;
    const std::string folder = dir / "data";
    std::tm at{};
    // `tm_year` counts from 1900 and `tm_mon` from 0, so these fields mean 4 January 2027.
    at.tm_year = 2027 - 1900;
    at.tm_mon = 0;
    at.tm_mday = 4;
    at.tm_hour = 9;
    at.tm_min = 30;
    at.tm_sec = 5;
    const std::time_t now = std::mktime(&at);
    auto p = std::make_shared<PlayerData>();
    p->name = "Ana";
    const std::string first = ResultsExport::Save("", {p}, folder, now);
    EXPECT_EQ(first, folder + "/results_2027-01-04_09-30-05.csv");
    EXPECT_EQ(Read(first), "Player,Character,Total\nAna,-1,0\n");
    // The same second gives the same name, so the second save gets the suffix _2 and the first
    // file is kept.
    EXPECT_EQ(ResultsExport::Save("", {p}, folder, now), folder + "/results_2027-01-04_09-30-05_2.csv");
    // No folder can be made under /proc; Save reports the failure as an empty path.
    EXPECT_EQ(ResultsExport::Save("", {p}, "/proc/forbidden", now), "");
}

}  // namespace
