// Music Flow and the three forms of the Memory game through the real program, headless: a first
// run switches the "More games" setting on in the settings popup, a second plays a game of the
// four from the teacher's keyboard (and a pick on the board for the team and versus forms); the
// scores in the event log must follow the scoring rule of each form.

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

// Writes a mini-game score as the rule does.
void Write(Totals& t, int v) {
    t.scoreSequence = v > t.miniGameScore ? t.scoreSequence + 1 : 0;
    t.score += v - t.miniGameScore;
    t.miniGameScore = v < 0 ? 0 : v;
}

std::vector<int> Ints(const Json& array) {
    std::vector<int> out;
    for (const Json& v : array) out.push_back(v.get<int>());
    return out;
}

bool Has(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

TEST(MoreGamesScript, MusicFlowAndTheThreeMemoryFormsScoreByTheRule) {
    TempDir dir;
    const std::string common = "--headless --data-dir " + dir / "data" + " --server http://127.0.0.1:9";
    std::string output;
    std::ofstream(dir / "settings.txt") << "seconds 6\nclick Settings\nseconds 1\nclick Switch\nseconds 1\n"
                                           "click Back\nseconds 1\nquit\n";
    ASSERT_EQ(RunQuizroom(common + " --script " + dir / "settings.txt", output), 0) << output;

    std::ostringstream script;
    script << "seconds 6\n";  // the introduction, home, and the game opens on its first tutorial
    for (int i = 0; i < 32; ++i) {
        script << (i % 3 == 0 ? "key 1\nkey 3\n" : "key 2\n");
        // The team and versus forms wait for a pick among the coloured cards: press every card
        // place; only a pickable card reacts, and only once.
        for (float y : {150.0f, -135.0f})
            for (int c = 0; c < 6; ++c) script << "click-at " << -625 + 250 * c << " " << y << "\n";
        script << "key Space\nseconds 1\n";
    }
    script << "quit\n";
    std::ofstream(dir / "game.txt") << script.str();
    ASSERT_EQ(RunQuizroom(common + " --test-game 2:flow,memory,memory-team,memory-versus --script " + dir / "game.txt" +
                              " --events " + dir / "events.jsonl",
                          output),
              0)
        << output;

    std::map<int, Totals> expected;  // by character, what the rule gives
    std::vector<std::string> games;
    Json teams;
    int scores = 0;
    std::ifstream events(dir / "events.jsonl");
    for (std::string line; std::getline(events, line);) {
        Json e = Json::parse(line);
        const std::string name = e["event"];
        if (name == "question") {
            games.push_back(e["miniGame"]);
            for (auto& [c, t] : expected) t.miniGameScore = 0;  // a new mini-game each question here
            EXPECT_FALSE(e["record"].get<std::string>().empty()) << line;
            EXPECT_FALSE(e["theme"].get<std::string>().empty()) << line;
            teams = e["teams"];
        }
        if (name == "score") {
            ++scores;
            std::vector<int> right = Ints(e["right"]);
            // Every team's scorers gain on a right answer and keep their score on a wrong one,
            // which then credits its wrong-answer scorers (the asking player in versus).
            for (const Json& team : teams) {
                std::vector<int> correct = Ints(team["correct"]);
                bool gained = !correct.empty() && Has(right, correct.front());
                for (int c : correct) Write(expected[c], expected[c].miniGameScore + (gained ? 1 : 0));
                if (!gained)
                    for (int c : Ints(team["wrong"])) Write(expected[c], expected[c].miniGameScore + 1);
            }
            for (const Json& p : e["players"]) {
                int c = p["character"];
                Totals& t = expected[c];
                EXPECT_EQ(p["score"], t.score) << line;
                EXPECT_EQ(p["miniGameScore"], t.miniGameScore) << line;
                EXPECT_EQ(p["scoreSequence"], t.scoreSequence) << line;
            }
        }
    }
    EXPECT_EQ(games, (std::vector<std::string>{"MusicFlow", "MemoryGame", "MemoryGame", "MemoryGame"}));
    EXPECT_EQ(scores, 4);
}

}  // namespace
