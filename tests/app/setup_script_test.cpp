// Two whole games through the real program, headless, by the script in
// tests/fixtures/scripts/whole_game.txt: home, the configuration, four named players, a game of
// three mini-games with marked answers, a penalty and the roulette, the podium, home, and a second
// game set up from the first one's choices. The event record must show every question from the
// chosen themes and games, every score, the penalty, the spins and both final rankings.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <vector>

#include "platform/json.h"
#include "run_quizroom.h"
#include "test_support.h"

namespace {

struct Game {
    std::set<std::string> themes, miniGames;
    std::set<int> characters;
    int questions = 0, scores = 0, penalties = 0, spins = 0;
    std::map<int, int> lastScore;  // by character, from the last score or penalty line
    Json ranking;
};

TEST(SetupScript, TwoWholeGamesFromHomeToThePodiumAndBack) {
    TempDir dir;
    std::string output;
    // A small picture keeps the drawing cheap; the layout is the same at any size.
    ASSERT_EQ(
        RunQuizroom("--headless --size 480x270 --data-dir " + dir / "data" + " --server http://127.0.0.1:9 --script " +
                        std::string(QUIZROOM_FIXTURES_DIR) + "/scripts/whole_game.txt --events " + dir / "events.jsonl",
                    output),
        0)
        << output;

    std::vector<int> screens;
    std::vector<Game> games(1);
    std::ifstream events(dir / "events.jsonl");
    for (std::string line; std::getline(events, line);) {
        Json e = Json::parse(line);
        const std::string name = e["event"];
        Game& g = games.back();
        if (name == "screen") {
            screens.push_back(e["index"]);
            if (e["index"] == 0 && e["last"] == 5) games.emplace_back();  // the next lines are the next game's
        } else if (name == "question") {
            ++g.questions;
            g.themes.insert(e["theme"].get<std::string>());
            g.miniGames.insert(e["miniGame"].get<std::string>());
            for (int c : e["players"].get<std::vector<int>>()) g.characters.insert(c);
        } else if (name == "score" || name == "penalty") {
            (name == "score" ? g.scores : g.penalties)++;
            for (const Json& p : e["players"]) g.lastScore[p["character"]] = p["score"];
        } else if (name == "roulette") {
            ++g.spins;
        } else if (name == "ranking") {
            g.ranking = e["players"];
        }
    }
    // Home, configuration, teams, play, home; twice (after the introduction).
    EXPECT_EQ(screens, (std::vector<int>{8, 0, 3, 4, 5, 0, 3, 4, 5, 0}));
    ASSERT_EQ(games.size(), 3u);  // two games, then nothing after the last one's home

    const Game& one = games[0];
    // Questions are drawn at random from the two themes' records: each question is of one of them
    // (now and then all are of the same one).
    EXPECT_FALSE(one.themes.empty());
    for (const std::string& theme : one.themes) EXPECT_TRUE(theme == "Animals" || theme == "Food and Fruit") << theme;
    EXPECT_EQ(one.miniGames, (std::set<std::string>{"Quiz", "HiddenObject", "MisteryBox"}));
    EXPECT_EQ(one.characters, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(one.scores, one.questions);
    EXPECT_EQ(one.penalties, 1);
    EXPECT_GE(one.spins, 1);

    const Game& two = games[1];
    EXPECT_GT(two.questions, 0);
    EXPECT_EQ(two.scores, two.questions);
    const std::set<std::string> chosen{"Animals", "Food and Fruit", "Numbers and Counting"};
    EXPECT_TRUE(std::includes(chosen.begin(), chosen.end(), two.themes.begin(), two.themes.end()));
    EXPECT_EQ(two.miniGames, (std::set<std::string>{"Quiz", "HiddenObject"}));
    EXPECT_EQ(two.characters, (std::set<int>{5, 6}));
    EXPECT_EQ(two.spins, 0);  // the roulette was switched off

    // Each ranking: every player once, by score, as the last lines left them.
    for (const Game* g : {&one, &two}) {
        ASSERT_EQ(g->ranking.size(), g->characters.size());
        int previous = 1 << 30;
        for (const Json& p : g->ranking) {
            const int score = p["score"];
            EXPECT_LE(score, previous);
            previous = score;
            EXPECT_EQ(score, g->lastScore.at(p["character"]));
        }
    }
    std::set<std::string> names;
    for (const Json& p : one.ranking) names.insert(p["name"].get<std::string>());
    EXPECT_EQ(names, (std::set<std::string>{"Ana", "Bia", "Caio", "Davi"}));
}

}  // namespace
