/*
 * Checks the small rules the gameplay records keep by themselves, without the gameplay fixture:
 * how a written score changes the streak and the total, and how lookups behave at the end of a
 * list. Each test fills plain records by hand and compares the results.
 */
#include "gameplay/gameplay_records.h"

#include <gtest/gtest.h>

namespace {

// The total moves by the written value minus the value before, while the stored mini-game score is
// held at 0 or above. In the last case 4 becomes 1, so the total goes from 9 to 9 - 3 = 6.
TEST(PlayerData, MiniGameScoreAppliesTheScoringRule) {
    struct Case {
        int before, score, sequence, written;
        int old, mini, sequenceAfter, scoreAfter;
    } cases[] = {
        {2, 10, 1, 3, 2, 3, 2, 11},  // a gain extends the streak and adds the difference
        {2, 10, 1, 2, 2, 2, 0, 10},  // the same value ends the streak, score unchanged
        {0, 5, 3, -1, 0, 0, 0, 4},   // clamped at 0, but score moves by the unclamped value
        {4, 9, 2, 1, 4, 1, 0, 6},    // a loss ends the streak
    };
    for (auto& c : cases) {
        PlayerData p;
        p.miniGameScore = c.before;
        p.score = c.score;
        p.scoreSequence = c.sequence;
        p.SetMiniGameScore(c.written);
        EXPECT_EQ(p.miniGameOldScore, c.old) << c.written << " over " << c.before;
        EXPECT_EQ(p.MiniGameScore(), c.mini) << c.written << " over " << c.before;
        EXPECT_EQ(p.scoreSequence, c.sequenceAfter) << c.written << " over " << c.before;
        EXPECT_EQ(p.Score(), c.scoreAfter) << c.written << " over " << c.before;
    }
}

TEST(PlayerData, TwoGainsInARowReachTheRouletteStreak) {
    PlayerData p;
    p.SetMiniGameScore(p.MiniGameScore() + 1);
    p.SetMiniGameScore(p.MiniGameScore() + 1);
    EXPECT_EQ(p.scoreSequence, 2);
    EXPECT_EQ(p.score, 2);
    EXPECT_EQ(p.miniGameOldScore, 1);
}

TEST(GameplayRecords, LookupsReturnNothingPastTheEnd) {
    MatchData match;
    match.questions.resize(2);
    match.queue = 1;
    EXPECT_EQ(MatchData::GetQueueQuestion(&match), &match.questions[1]);
    match.queue = 2;
    EXPECT_EQ(MatchData::GetQueueQuestion(&match), nullptr);
    EXPECT_EQ(MatchData::GetQueueQuestion(nullptr), nullptr);

    MiniGameMatch miniGame;
    // A new match list is empty and its queue is 0, so even the first index lies past the end.
    EXPECT_EQ(MiniGameMatch::GetQueueMatch(&miniGame), nullptr);
    miniGame.matchs.resize(1);
    EXPECT_EQ(MiniGameMatch::GetQueueMatch(&miniGame), &miniGame.matchs[0]);

    GameplayConfig config;
    // Two players share character 5; the lookup has to return the first of them in list order.
    for (int character : {3, 5, 5}) {
        config.players.push_back(std::make_shared<PlayerData>());
        config.players.back()->character = character;
    }
    EXPECT_EQ(config.GetPlayer(7), nullptr);
    EXPECT_EQ(config.GetPlayer(5), config.players[1]);
}

// Both orders are tried so that a result taken from just one side would fail.
TEST(GameplayRecords, PairCountIsTheLargerOfTheTwo) {
    auto a = std::make_shared<PlayerData>(), b = std::make_shared<PlayerData>();
    a->fakeTeamMake = 2;
    b->fakeTeamMake = 5;
    EXPECT_EQ((ConstructTeam{a, b}.GetMaxMakeTeam()), 5);
    EXPECT_EQ((ConstructTeam{b, a}.GetMaxMakeTeam()), 5);
}

TEST(GameplayRecords, QuestionTimesAreTheSumsOfTheirSteps) {
    EXPECT_EQ(TimeData::QuizTime(), 30);
    EXPECT_EQ(TimeData::HiddenObjectTime(), 50);
    EXPECT_EQ(TimeData::MisteryBoxTime(), 50);
    EXPECT_EQ(TimeData::MusicFlowTime(), 50);
    EXPECT_EQ(TimeData::MemoryGameTime(), 20);
}

// As gives null for a record of another class instead of throwing, so callers can use it to test
// the kind.
TEST(GameplayRecords, QuestionReadsItsRecordAsItsOwnClassOnly) {
    MatchQuestion q;
    q.data = std::make_shared<QuizData>();
    EXPECT_NE(q.As<QuizData>(), nullptr);
    EXPECT_EQ(q.As<HiddenObjectData>(), nullptr);
}

}  // namespace
