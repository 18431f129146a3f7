/*
 * Checks how the chosen modes, themes, age groups and minutes become a plan, and how players are
 * paired for its questions. MakeMiniGames gives the chosen mini-games one common match count,
 * draws their records from matching themes and leaves out what cannot be played. Pairing goes from
 * MakeTeams, which lists the possible pairs, to GetBestTeam, which picks one and raises counters
 * kept on the players. Those counters outlive a pick and steer the next one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "gameplay_fixture.h"

namespace {

using M = MiniGamesMode;

// Collects the ids of the records asked in a mini-game. Records of a class without an id are
// skipped at compile time, and duplicates fold into one, so a set as large as the match list means
// no record was asked twice.
std::set<std::string> IdsOf(const MiniGameMatch& m) {
    std::set<std::string> ids;
    for (auto& match : m.matchs)
        for (auto& q : match.questions)
            std::visit(
                [&](auto& r) {
                    if constexpr (requires { r->id; }) ids.insert(r->id);
                },
                q.data);
    return ids;
}

// The sum is 30 + 50 = 80 seconds. 20 minutes give 1200 / 80 = 15, cut to 12; 5 minutes give 3.75,
// rounded down to 3; 1 minute gives 0.75, raised to 1. The mini-game's own question time makes no
// difference, hence the inner loop over both.
TEST(MatchCount, IsTheGameTimeOverOneQuestionOfEachMiniGameHeldTo1To12) {
    float sum = TimeData::QuizTime() + TimeData::HiddenObjectTime();
    struct Case {
        int minutes;
        int count;
    } cases[] = {{20, 12}, {5, 3}, {1, 1}, {0, 1}, {1000000, 12}};
    for (auto& c : cases) {
        for (float t : {TimeData::QuizTime(), TimeData::HiddenObjectTime()}) {
            MiniGameMatchInfo info{M::Quiz_Solo, t};
            EXPECT_EQ(info.GetMatchCount(static_cast<float>(c.minutes) * 60, sum), c.count) << c.minutes << " min";
        }
    }
}

class MatchPlanning : public GameplayTest {};

// With debugData set neither bound applies: 1200 / 80 stays 15 and 60 / 80 becomes 0.
TEST_F(MatchPlanning, FixedOrderPlanningIsUnbounded) {
    manager->debugData = true;
    MiniGameMatchInfo info{M::Quiz_Solo, TimeData::QuizTime()};
    EXPECT_EQ(info.GetMatchCount(1200, 80), 15);
    EXPECT_EQ(info.GetMatchCount(60, 80), 0);
}

TEST_F(MatchPlanning, EveryMiniGameGetsTheSameCountAndABudgetOfItsQuestionTimes) {
    Add<QuizData>("Animals", 20);
    Add<HiddenObjectData>("Animals", 20);
    Players(2);
    Choose(20, {M::Quiz_Solo, M::HiddenObject_Solo}, {"Animals"});
    manager->MakeMiniGames();
    EXPECT_TRUE(GameplayManager::inGame);
    ASSERT_EQ(Plan().size(), 2u);
    EXPECT_EQ(Plan()[0]->type, MiniGame::Quiz);
    EXPECT_EQ(Plan()[0]->matchs.size(), 12u);
    EXPECT_EQ(Plan()[0]->maxTime, 30 * 12);
    EXPECT_EQ(Plan()[1]->type, MiniGame::HiddenObject);
    EXPECT_EQ(Plan()[1]->matchs.size(), 12u);
    EXPECT_EQ(Plan()[1]->maxTime, 50 * 12);
    auto& q = Plan()[0]->matchs[0].questions;
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].type, "QuizData");
    EXPECT_EQ(q[0].json.rfind("{\"id\":\"Animals/", 0), 0u) << q[0].json;
}

TEST_F(MatchPlanning, EachMiniGameDrawsFromThemesOfItsOwnKind) {
    Add<QuizData>("Quiz only", 3);
    Add<HiddenObjectData>("Hidden only", 3);
    Players(2);
    // Both orders are tried, since the themes of one mini-game must not narrow what the next one
    // can draw from.
    for (auto modes :
         {std::vector{M::Quiz_Solo, M::HiddenObject_Solo}, std::vector{M::HiddenObject_Solo, M::Quiz_Solo}}) {
        Choose(20, modes, {"Quiz only", "Hidden only"});
        manager->MakeMiniGames();
        ASSERT_EQ(Plan().size(), 2u);
        for (auto& m : Plan()) {
            std::string theme = m->type == MiniGame::Quiz ? "Quiz only/" : "Hidden only/";
            EXPECT_EQ(m->matchs.size(), 3u);
            for (auto& id : IdsOf(*m)) EXPECT_EQ(id.rfind(theme, 0), 0u) << id;
        }
    }
}

TEST_F(MatchPlanning, ContainsThemeLooksAtTheListOfTheMiniGameKind) {
    Add<MisteryBoxData>("Box", 1);
    auto theme = *GameManager::data().GetTheme("Box");
    theme.quiz->clear();         // present but empty
    theme.hiddenObject.reset();  // absent
    struct Case {
        int type;
        bool contains;
    } cases[] = {{0, false}, {1, false}, {2, true}, {3, false}, {4, false}, {5, false}, {-1, false}};
    // Type 2 alone finds a filled list, with the one record added above. The numbers 5 and -1 have
    // to answer false too instead of reaching for a list.
    for (auto& c : cases) {
        MiniGameMatch m;
        m.type = static_cast<MiniGame>(c.type);
        EXPECT_EQ(m.ContainsTheme(theme), c.contains) << c.type;
    }
}

// An hour allows 3600 / 30 = 120 matches, held to 12, but the two themes hold just 5 records. The
// budget is still 30 * 12 = 360 seconds, not 30 * 5 = 150: it follows from the count asked for,
// not from the records found.
TEST_F(MatchPlanning, APoolSmallerThanTheCountGivesEveryRecordOnceKeepingTheBudget) {
    Add<QuizData>("A", 3);
    Add<QuizData>("B", 2);
    Players(2);
    Choose(60, {M::Quiz_Solo}, {"A", "B"});
    manager->MakeMiniGames();
    ASSERT_EQ(Plan().size(), 1u);
    EXPECT_EQ(Plan()[0]->matchs.size(), 5u);
    EXPECT_EQ(IdsOf(*Plan()[0]).size(), 5u);
    EXPECT_EQ(Plan()[0]->maxTime, 30 * 12);
}

TEST_F(MatchPlanning, RecordsOfUnchosenAgeGroupsAreNeverAsked) {
    Add<QuizData>("Mixed", 4, AgeMode::Blue);
    Add<QuizData>("Mixed", 4, AgeMode::Red);
    Add<QuizData>("Red only", 4, AgeMode::Red);
    Add<MemoryGameData>("Red only", 2);
    Add<MemoryGameData>("Mixed", 1);
    Players(2);
    Choose(60, {M::Quiz_Solo, M::MemoryGame_Solo}, {"Mixed", "Red only"}, {static_cast<int>(AgeMode::Blue)});
    manager->MakeMiniGames();
    ASSERT_EQ(Plan().size(), 2u);
    auto ids = IdsOf(*Plan()[0]);
    EXPECT_EQ(ids, (std::set<std::string>{"Mixed/0.0", "Mixed/0.1", "Mixed/0.2", "Mixed/0.3"}));
    // The Red-only theme keeps no Blue record, so its memory records are not used either.
    EXPECT_EQ(Plan()[1]->matchs.size(), 1u);
    EXPECT_EQ(Plan()[1]->matchs[0].questions[0].type, "MemoryGameData");
    // The loaded catalogue is not filtered.
    EXPECT_EQ(Count<QuizData>("Mixed"), 8);
}

TEST_F(MatchPlanning, MiniGamesWithoutContentOrPlayersAreLeftOut) {
    Add<QuizData>("A", 2);
    Add<MemoryGameData>("A", 2);
    Players(2);
    // Mistery box has no records, and two players cannot form the groups of team mode, so both
    // drop out; the theme missing from the catalogue is passed over. The rest keep the order in
    // which they were chosen.
    Choose(20, {M::MisteryBox_Solo, M::MemoryGame_Team, M::Quiz_Solo, M::MemoryGame_Versus}, {"A", "Missing"});
    manager->MakeMiniGames();
    ASSERT_EQ(Plan().size(), 2u);
    EXPECT_EQ(Plan()[0]->type, MiniGame::Quiz);
    EXPECT_EQ(Plan()[1]->type, MiniGame::MemoryGame);
    EXPECT_EQ(Plan()[1]->mode, 2);
}

// Drawing does not use up records for a later entry: both mini-games get the same three ids.
TEST_F(MatchPlanning, AModeChosenTwiceDrawsFromItsFullPoolTwice) {
    Add<QuizData>("A", 3);
    Players(2);
    Choose(20, {M::Quiz_Solo, M::Quiz_Solo}, {"A"});
    manager->MakeMiniGames();
    ASSERT_EQ(Plan().size(), 2u);
    EXPECT_EQ(IdsOf(*Plan()[0]).size(), 3u);
    EXPECT_EQ(IdsOf(*Plan()[0]), IdsOf(*Plan()[1]));
}

// The themes are chosen as B, A but asked as A, B, the order they were added in. The second record
// of B is left over.
TEST_F(MatchPlanning, FixedOrderAsksRecordsInCatalogueOrder) {
    manager->debugData = true;
    Add<QuizData>("A", 1);
    Add<QuizData>("B", 2);
    Players(2);
    Choose(1, {M::Quiz_Solo}, {"B", "A"});  // 60 s of 30-second questions: two matches
    manager->MakeMiniGames();
    ASSERT_EQ(Plan()[0]->matchs.size(), 2u);
    std::vector<std::string> ids;
    for (auto& m : Plan()[0]->matchs) ids.push_back(m.questions[0].As<QuizData>()->id);
    EXPECT_EQ(ids, (std::vector<std::string>{"A/0.0", "B/0.0"}));
}

TEST_F(MatchPlanning, RandomDrawsVaryTheOrder) {
    Add<QuizData>("A", 12);
    Add<QuizData>("B", 12);
    Players(2);
    Choose(60, {M::Quiz_Solo}, {"A", "B"});
    std::set<std::string> firsts;
    for (int i = 0; i < 20; ++i) {
        manager->MakeMiniGames();
        firsts.insert(Plan()[0]->matchs[0].questions[0].As<QuizData>()->id);
    }
    // If each of the 24 records were equally likely to come first, 20 plans would show about 14
    // different ones; asking for more than 5 leaves room for chance.
    EXPECT_GT(firsts.size(), 5u);
}

// Pairs as "a>b" by player name.
std::vector<std::string> Names(const std::vector<ConstructTeam>& pairs) {
    std::vector<std::string> out;
    for (auto& p : pairs) out.push_back(p.a->name + ">" + p.b->name);
    return out;
}

// Who asks and who answers matters, so n players give n * (n - 1) pairs: 2 for two players and 4 *
// 3 = 12 for four.
TEST_F(MatchPlanning, VersusPairsEveryOrderedPairOfPlayers) {
    MiniGameMatch versus;
    versus.mode = 2;
    EXPECT_EQ(Names(MiniGameMatch::MakeTeams(Players(2), versus)), (std::vector<std::string>{"P1>P2", "P2>P1"}));
    auto pairs = MiniGameMatch::MakeTeams(Players(4), versus);
    EXPECT_EQ(pairs.size(), 12u);
    auto names = Names(pairs);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 12u);
}

// Each group gives one pair, its first member asking. The groups here are not in player order,
// which shows that the pairs come from teams and not from the player list.
TEST_F(MatchPlanning, TeamModePairsTheGroups) {
    auto& p = Players(4);
    MiniGameMatch team;
    team.mode = 1;
    team.teams = {{p[2], p[0]}, {p[1], p[3]}};
    EXPECT_EQ(Names(MiniGameMatch::MakeTeams(p, team)), (std::vector<std::string>{"P3>P1", "P2>P4"}));
}

TEST_F(MatchPlanning, BestTeamIsAmongTheLeastPairedAndIsCounted) {
    auto& p = Players(2);
    MiniGameMatch versus;
    versus.mode = 2;
    auto pairs = MiniGameMatch::MakeTeams(p, versus);
    std::set<std::string> first;
    for (uint32_t seed = 0; seed < 20; ++seed) {
        Random::InitState(seed);
        // The counts go back to 0 before each draw; otherwise the checks for exactly 1 and 2 would
        // hold for the first seed alone. A pick adds 1 to the asker and 2 to the answerer.
        p[0]->fakeTeamMake = p[1]->fakeTeamMake = 0;
        auto chosen = MiniGameMatch::GetBestTeam(pairs);
        first.insert(chosen.a->name);
        EXPECT_EQ(chosen.a->fakeTeamMake, 1);
        EXPECT_EQ(chosen.b->fakeTeamMake, 2);
    }
    EXPECT_EQ(first.size(), 2u);  // either pair may come first

    // Counts 2 and 5 against 0 and 1: the pair with the smaller larger count is the only choice.
    auto q = Players(4);
    q[0]->fakeTeamMake = 2;
    q[1]->fakeTeamMake = 5;
    q[3]->fakeTeamMake = 1;
    // The larger counts of the three pairs are 5, 1 and 5, so P3 and P4 win without a tie. Their
    // counts become 0 + 1 = 1 and 1 + 2 = 3.
    std::vector<ConstructTeam> options{{q[0], q[1]}, {q[2], q[3]}, {q[1], q[2]}};
    auto chosen = MiniGameMatch::GetBestTeam(options);
    EXPECT_EQ(Names({chosen}), (std::vector<std::string>{"P3>P4"}));
    EXPECT_EQ(q[2]->fakeTeamMake, 1);
    EXPECT_EQ(q[3]->fakeTeamMake, 3);
}

TEST_F(MatchPlanning, TeamModeGroupsTakeTurns) {
    auto& p = Players(4);
    MiniGameMatch team;
    team.mode = 1;
    team.teams = {{p[0], p[1]}, {p[2], p[3]}};
    auto pairs = MiniGameMatch::MakeTeams(p, team);
    // Each pick raises the picked group above the other; once both are level a tie is random.
    for (int round = 0; round < 4; ++round) {
        auto first = MiniGameMatch::GetBestTeam(pairs).a;
        auto second = MiniGameMatch::GetBestTeam(pairs).a;
        EXPECT_NE(first, second) << "round " << round;
    }
    EXPECT_EQ(p[0]->fakeTeamMake, 4);
    EXPECT_EQ(p[3]->fakeTeamMake, 8);
}

TEST_F(MatchPlanning, QuestionTeamsFollowTheMode) {
    auto& p = Players(4);
    MiniGameMatch m;
    m.matchs.resize(1);
    m.matchs[0].questions.resize(1);
    auto& team = m.matchs[0].questions[0].team;

    m.mode = 0;
    m.SetQuestionTeam(0);
    ASSERT_EQ(team.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(team[i].questionPlayer, nullptr);
        EXPECT_EQ(team[i].answerPlayer, PlayerList{p[i]});
        EXPECT_EQ(team[i].answerCorrectPlayer, PlayerList{p[i]});
        EXPECT_TRUE(team[i].answerWrongPlayer.empty());
    }
    for (auto& player : p) EXPECT_EQ(player->fakeTeamMake, 0);  // solo pairs nobody

    // In versus the answerer stands in the list for a correct answer and the asker in the one for
    // a wrong answer; team mode below puts both in the correct list and leaves the other empty.
    m.mode = 2;
    m.SetQuestionTeam(0);
    ASSERT_EQ(team.size(), 1u);
    auto asker = team[0].questionPlayer, answerer = team[0].answerPlayer.at(0);
    EXPECT_NE(asker, answerer);
    EXPECT_EQ(team[0].answerCorrectPlayer, PlayerList{answerer});
    EXPECT_EQ(team[0].answerWrongPlayer, PlayerList{asker});

    m.mode = 1;
    m.teams = {{p[0], p[1]}, {p[2], p[3]}};
    m.SetQuestionTeam(0);
    ASSERT_EQ(team.size(), 1u);
    EXPECT_EQ(team[0].answerCorrectPlayer, (PlayerList{team[0].questionPlayer, team[0].answerPlayer.at(0)}));
    EXPECT_TRUE(team[0].answerWrongPlayer.empty());

    // A mode without a rule empties the list, so the pair of the previous call does not linger.
    m.mode = 7;
    m.SetQuestionTeam(0);
    EXPECT_TRUE(team.empty());
}

TEST_F(MatchPlanning, VersusPairingBalancesOverAGame) {
    auto& p = Players(4);
    MiniGameMatch versus;
    versus.mode = 2;
    std::map<std::string, int> answered;
    // MakeTeams builds new pairs each time, but the counts sit on the shared players and carry
    // over. The 24 picks add 24 * 3 = 72, an average of 18 each, and the spread may be 3 at most.
    for (int i = 0; i < 24; ++i) answered[MiniGameMatch::GetBestTeam(MiniGameMatch::MakeTeams(p, versus)).b->name]++;
    auto [least, most] =
        std::minmax_element(p.begin(), p.end(), [](auto& x, auto& y) { return x->fakeTeamMake < y->fakeTeamMake; });
    EXPECT_LE((*most)->fakeTeamMake - (*least)->fakeTeamMake, 3);
    for (auto& player : p) EXPECT_GE(answered[player->name], 3) << player->name;
}

}  // namespace
