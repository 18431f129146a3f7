// A short game through the real program, headless, to its podium: the standings after each
// question, the final standings, and "Save results" clicked by the script.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/json.h"
#include "run_quizroom.h"
#include "test_support.h"

namespace {

// The podium's picture: kept in $QUIZROOM_SCREENSHOTS when set.
std::string ShotPath(const TempDir& dir) {
    const char* keep = std::getenv("QUIZROOM_SCREENSHOTS");
    return keep ? std::string(keep) + "/script_podium.png" : dir / "podium.png";
}

TEST(StandingsScript, AShortGameEndsOnThePodiumAndItsResultsAreSaved) {
    TempDir dir;
    std::ostringstream script;
    script << "seconds 6\n";  // introduction and home; the game opens on its tutorial
    // Two questions: tutorial, then flag, waiting, question, answer (the first group marked right)
    // and standings for each; the last Space leaves the standings for the podium.
    for (int i = 0; i < 11; ++i) script << "key 1\nkey Space\nseconds " << (i % 5 == 4 ? 3 : 0.8) << "\n";
    script << "seconds 2\nshot " << ShotPath(dir) << "\nclick SaveResults\nseconds 0.5\nquit\n";
    std::ofstream(dir / "script.txt") << script.str();
    std::string output;
    ASSERT_EQ(RunQuizroom("--headless --data-dir " + dir / "data" + " --server http://127.0.0.1:9 --test-game 1:quiz" +
                              " --script " + dir / "script.txt" + " --events " + dir / "events.jsonl",
                          output),
              0)
        << output;

    std::vector<int> subScreens;
    Json ranking;
    std::ifstream events(dir / "events.jsonl");
    for (std::string line; std::getline(events, line);) {
        Json e = Json::parse(line);
        if (e["event"] == "sub-screen") subScreens.push_back(e["index"]);
        if (e["event"] == "ranking") ranking = e["players"];
    }
    EXPECT_EQ(std::count(subScreens.begin(), subScreens.end(), 5), 2) << output;
    ASSERT_FALSE(subScreens.empty());
    EXPECT_EQ(subScreens.back(), 6);
    ASSERT_EQ(ranking.size(), 3u);
    EXPECT_EQ(ranking[0]["place"], 1);

    std::vector<std::filesystem::path> saved;
    for (auto& f : std::filesystem::directory_iterator(dir / "data"))
        if (f.path().filename().string().rfind("results_", 0) == 0) saved.push_back(f.path());
    ASSERT_EQ(saved.size(), 1u) << output;
    std::ifstream in(saved[0]);
    std::string header, row;
    std::getline(in, header);
    EXPECT_EQ(header, "Player,Character,Quiz,Total");
    int rows = 0;
    while (std::getline(in, row)) ++rows;
    EXPECT_EQ(rows, 3);
    EXPECT_TRUE(std::filesystem::exists(ShotPath(dir)));
}

}  // namespace
