// A whole planned game of Quiz, Missing Object and Magic Box through the real program, headless,
// run from the teacher's keyboard by a script: every question is moved on with Space and marked
// with the number keys; the scores in the event log must follow the scoring rule.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "platform/json.h"
#include "run_quizroom.h"
#include "test_support.h"

namespace {

struct Totals {
    int score = 0, miniGameScore = 0, scoreSequence = 0;
};

TEST(PlayScript, AGameOfTheThreeMiniGamesScoresByTheRule) {
    TempDir dir;
    std::ostringstream script;
    script << "seconds 6\n";  // the introduction, home, and the game opens on its first tutorial
    // Key 1 marks the first group on the answer, keys 2 and 3 the others; Space moves on (the
    // skip button while a question is asked). Elsewhere the number keys do nothing.
    for (int i = 0; i < 40; ++i) script << (i % 3 == 0 ? "key 1\nkey 3\n" : "key 2\n") << "key Space\nseconds 0.8\n";
    script << "quit\n";
    std::ofstream(dir / "script.txt") << script.str();
    std::string output;
    ASSERT_EQ(RunQuizroom("--headless --data-dir " + dir / "data" +
                              " --server http://127.0.0.1:9 --test-game 3:quiz,missing,box" + " --script " +
                              dir / "script.txt" + " --events " + dir / "events.jsonl",
                          output),
              0)
        << output;

    std::map<int, Totals> expected;  // by character, what the rule gives
    std::vector<std::string> games;
    std::vector<int> subScreens;
    int scores = 0;
    std::string currentGame;
    std::ifstream events(dir / "events.jsonl");
    for (std::string line; std::getline(events, line);) {
        Json e = Json::parse(line);
        const std::string name = e["event"];
        if (name == "sub-screen") subScreens.push_back(e["index"]);
        if (name == "question") {
            std::string game = e["miniGame"];
            if (game != currentGame) {  // a new mini-game: its scores start at 0
                games.push_back(game);
                for (auto& [c, t] : expected) t.miniGameScore = 0;
                currentGame = game;
            }
            EXPECT_FALSE(e["record"].get<std::string>().empty()) << line;
            EXPECT_FALSE(e["theme"].get<std::string>().empty()) << line;
            EXPECT_EQ(e["players"].size(), 3u) << line;
        }
        if (name == "score") {
            ++scores;
            std::vector<int> right = e["right"];
            for (const Json& p : e["players"]) {
                int c = p["character"];
                Totals& t = expected[c];
                bool gained = std::find(right.begin(), right.end(), c) != right.end();
                int v = t.miniGameScore + (gained ? 1 : 0);  // solo: right gains one, wrong keeps it
                t.scoreSequence = v > t.miniGameScore ? t.scoreSequence + 1 : 0;
                t.score += v - t.miniGameScore;
                t.miniGameScore = v;
                EXPECT_EQ(p["score"], t.score) << line;
                EXPECT_EQ(p["miniGameScore"], t.miniGameScore) << line;
                EXPECT_EQ(p["scoreSequence"], t.scoreSequence) << line;
            }
        }
    }
    EXPECT_EQ(games, (std::vector<std::string>{"Quiz", "HiddenObject", "MisteryBox"}));
    EXPECT_EQ(scores, 3);
    ASSERT_FALSE(subScreens.empty());
    EXPECT_EQ(subScreens.back(), -1);  // closed on the way home
    EXPECT_NE(std::find(subScreens.begin(), subScreens.end(), 6), subScreens.end());
    int total = 0;
    for (auto& [c, t] : expected) total += t.score;
    EXPECT_GT(total, 0);
}

}  // namespace
