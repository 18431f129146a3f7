/*
 * Checks how the catalogue files records under theme labels and how it merges, copies, filters and
 * queries them, all in memory. Records and lists are held by shared pointers, so much of the
 * testing is about who shares what: copying a ThemeData shares its lists, while copying a GameData
 * makes new lists over the same records. Comparing pointers tells the two apart. Themes stand in
 * the order in which their labels were first added, which lets the tests index `themes` directly.
 */
#include "catalogue/game_data.h"

#include <gtest/gtest.h>

#include "catalogue_fixture.h"

namespace {

// Keeps theme order, so one comparison checks both which themes exist and how they are ordered.
std::vector<std::string> Labels(const std::vector<ThemeData>& themes) {
    std::vector<std::string> out;
    for (auto& t : themes) out.push_back(t.label);
    return out;
}

TEST(ContentRecords, DefaultsAndContains) {
    QuizData q;
    HiddenObjectData h;
    MisteryBoxData m;
    EXPECT_EQ(q.correctAnswer, -1);
    EXPECT_EQ(q.type, AgeMode::All);
    EXPECT_EQ(h.correctAnswer, -1);
    EXPECT_EQ(m.type, AgeMode::All);

    ThemeData theme;
    // A new theme has lists that are present but empty; an absent list, tried below, must give the
    // same answer.
    EXPECT_FALSE(QuizData::Contains(theme));
    theme.quiz->push_back(std::make_shared<QuizData>());
    EXPECT_TRUE(QuizData::Contains(theme));
    EXPECT_FALSE(MusicFlowData::Contains(theme));
    theme.musicFlow = nullptr;  // an absent list
    EXPECT_FALSE(MusicFlowData::Contains(theme));
}

TEST(GameData, AddingCreatesThemesByExactLabelAndKeepsDuplicates) {
    GameData data;
    auto q = Quiz(AgeMode::Blue);
    GameData::AddQuiz(data, q, "Animals");
    ASSERT_EQ(data.themes.size(), 1u);
    auto& animals = data.themes[0];
    EXPECT_EQ(animals.quiz->size(), 1u);
    EXPECT_TRUE(animals.hiddenObject->empty() && animals.misteryBox->empty() && animals.musicFlow->empty() &&
                animals.memoryGame->empty());
    EXPECT_TRUE(animals.years->empty());

    GameData::AddQuiz(data, q, "Animals");        // no duplicate check
    GameData::AddQuiz(data, q, "animals");        // labels compare case-sensitively
    GameData::AddQuiz(data, nullptr, "Colours");  // an absent record adds nothing
    GameData::AddData(data, Box(AgeMode::Red), "Animals");
    GameData::AddData(data, std::make_shared<int>(3), "Animals");  // not a record class: ignored
    // "Colours" is missing because an absent record does not even create its theme.
    EXPECT_EQ(Labels(data.themes), (std::vector<std::string>{"Animals", "animals"}));
    // Indexed afresh and not through `animals`: adding a second theme may have moved the vector's
    // elements.
    EXPECT_EQ(data.themes[0].quiz->size(), 2u);
    EXPECT_EQ((*data.themes[0].quiz)[1], q);  // the same record, shared
    EXPECT_EQ(data.themes[0].misteryBox->size(), 1u);
}

TEST(GameData, MergingCarriesQuizMissingObjectAndMagicBoxOnly) {
    GameData packaged, stored;
    auto shared = Quiz(AgeMode::Blue);
    GameData::AddQuiz(packaged, shared, "Animals");
    GameData::AddMusicFlow(packaged, std::make_shared<MusicFlowData>(), "Animals");
    GameData::AddMemoryGame(packaged, std::make_shared<MemoryGameData>(), "Memory only");
    GameData::AddHiddenObject(stored, Hidden(AgeMode::Red), "Animals");
    GameData::AddQuiz(stored, shared, "Animals");
    GameData::AddMisteryBox(stored, Box(AgeMode::Yellow), "Space");
    stored.themes[0].years->push_back(4);  // years are not carried over

    GameData merged;
    GameData::MergeData(merged, packaged);
    GameData::MergeData(merged, stored);
    // "Memory only" does not appear, since its only record is of a kind that merging leaves
    // behind.
    ASSERT_EQ(Labels(merged.themes), (std::vector<std::string>{"Animals", "Space"}));
    auto& animals = merged.themes[0];
    EXPECT_EQ(*animals.quiz, (QuizList{shared, shared}));  // present in both: listed twice
    EXPECT_EQ(animals.hiddenObject->size(), 1u);
    EXPECT_TRUE(animals.musicFlow->empty());
    EXPECT_TRUE(animals.years->empty());

    // Two themes of one label in the source end up as one.
    GameData twice;
    // Built by hand, because AddQuiz would have put both records under one theme from the start.
    twice.themes = {ThemeData("T", Quiz(AgeMode::Blue)), ThemeData("T", Quiz(AgeMode::Red))};
    GameData one;
    GameData::MergeData(one, twice);
    ASSERT_EQ(one.themes.size(), 1u);
    EXPECT_EQ(one.themes[0].quiz->size(), 2u);
}

TEST(GameData, CopiesHaveTheirOwnListsAndShareRecords) {
    GameData data;
    GameData::AddQuiz(data, Quiz(AgeMode::Blue), "A");
    GameData::AddQuiz(data, Quiz(AgeMode::Red), "A");
    GameData copy(data);
    copy.themes[0].quiz->pop_back();
    copy.themes[0].label = "B";
    EXPECT_EQ(data.themes[0].quiz->size(), 2u);
    EXPECT_EQ(data.themes[0].label, "A");
    // Equal pointers: the copied list still refers to the very same record.
    EXPECT_EQ((*copy.themes[0].quiz)[0], (*data.themes[0].quiz)[0]);

    // Theme values share their lists.
    ThemeData value = data.themes[0];
    value.quiz->clear();
    EXPECT_TRUE(data.themes[0].quiz->empty());
}

TEST(GameData, ThemesPerKindAndByLabel) {
    GameData data;
    GameData::AddQuiz(data, Quiz(AgeMode::Blue), "Quiz");
    GameData::AddMusicFlow(data, std::make_shared<MusicFlowData>(), "Music");
    GameData::AddMemoryGame(data, std::make_shared<MemoryGameData>(), "Music");
    // "Music" holds records of two kinds but is listed once for the kind asked.
    EXPECT_EQ(Labels(data.GetThemes(MiniGame::MusicFlow)), (std::vector<std::string>{"Music"}));
    EXPECT_EQ(Labels(data.GetThemes(MiniGame::Quiz)), (std::vector<std::string>{"Quiz"}));
    EXPECT_TRUE(data.GetThemes(MiniGame::HiddenObject).empty());
    EXPECT_TRUE(data.GetThemes(static_cast<MiniGame>(5)).empty());
    ASSERT_TRUE(data.GetTheme("Music").has_value());
    // The returned theme shares its lists with the catalogue's own theme.
    EXPECT_EQ(data.GetTheme("Music")->musicFlow, data.themes[1].musicFlow);
    EXPECT_FALSE(data.GetTheme("music").has_value());
}

TEST(ThemeData, YearsPerKindInOrderOfFirstAppearance) {
    GameData data;
    for (auto t : {AgeMode::Yellow, AgeMode::Blue, AgeMode::Yellow}) GameData::AddQuiz(data, Quiz(t), "T");
    GameData::AddHiddenObject(data, Hidden(AgeMode::Red), "T");
    GameData::AddMusicFlow(data, std::make_shared<MusicFlowData>(), "T");
    GameData::AddMemoryGame(data, std::make_shared<MemoryGameData>(), "T");
    auto& theme = data.themes[0];
    // Blue, Yellow and Red count as 1, 2 and 3. Yellow, Blue, Yellow gives 2, 1, with the repeat
    // dropped and no sorting.
    EXPECT_EQ(theme.GetDataYear(MiniGame::Quiz), (std::vector<int>{2, 1}));
    EXPECT_EQ(ThemeData::GetDataYear(theme, MiniGame::HiddenObject), (std::vector<int>{3}));
    // Memory and music records contribute no years, although the theme has one of each.
    EXPECT_TRUE(theme.GetDataYear(MiniGame::MemoryGame).empty());
    EXPECT_TRUE(theme.GetDataYear(MiniGame::MusicFlow).empty());
    theme.SetYears();
    // The union over all kinds: 2 and 1 from the quizzes, then 3 from the hidden object.
    EXPECT_EQ(*theme.years, (std::vector<int>{2, 1, 3}));

    // GetData appends the kind's records and adds its years to the existing ones.
    *theme.years = {4};
    QuizList quizzes;
    theme.GetData(MiniGame::Quiz, quizzes);
    EXPECT_EQ(quizzes.size(), 3u);
    EXPECT_EQ(*theme.years, (std::vector<int>{4, 2, 1}));
    HiddenObjectList none;
    theme.GetData(MiniGame::Quiz, none);  // another kind's list gets nothing
    EXPECT_TRUE(none.empty());

    // The union is a new list: a copy sharing the old one keeps its years, as after SetYears.
    ThemeData copy = theme;
    *theme.years = {4};
    // The assignment above wrote through the shared list, so the copy's years are {4} as well.
    // This call must give `theme` a list of its own, or the 3 would show up in the copy.
    theme.GetData(MiniGame::HiddenObject, none);
    EXPECT_EQ(*theme.years, (std::vector<int>{4, 3}));
    EXPECT_EQ(*copy.years, (std::vector<int>{4}));
    EXPECT_EQ(copy.hiddenObject, theme.hiddenObject);
}

// Blue is year 1 and Yellow year 2, so {1} keeps one of the two quizzes and {1, 2} both. For {3}
// and for no years at all "Mixed" loses both quizzes and is dropped, its music record
// notwithstanding. "Memory only" has no years and is not kept in any case.
TEST(ThemeData, ValidateThemesKeepsOnlyChosenGroups) {
    struct Case {
        std::vector<int> yearClass;
        std::vector<std::string> kept;
        size_t quizLeftInFirst;
    };
    for (auto& c : std::vector<Case>{{{1}, {"Mixed"}, 1}, {{3}, {}, 0}, {{1, 2}, {"Mixed"}, 2}, {{}, {}, 0}}) {
        GameData data;
        GameData::AddQuiz(data, Quiz(AgeMode::Blue), "Mixed");
        GameData::AddQuiz(data, Quiz(AgeMode::Yellow), "Mixed");
        GameData::AddMusicFlow(data, std::make_shared<MusicFlowData>(), "Mixed");
        GameData::AddMemoryGame(data, std::make_shared<MemoryGameData>(), "Memory only");
        // A GameData copy has its own lists, which matters because ValidateThemes filters the
        // lists it is given in place.
        GameData copy = data;
        auto valid = ThemeData::ValidateThemes(copy.themes, c.yearClass);
        EXPECT_EQ(Labels(valid), c.kept);
        EXPECT_EQ(copy.themes[0].quiz->size(), c.quizLeftInFirst);  // the copy's shared lists are filtered
        if (!valid.empty()) {
            // Music records carry no year and stay in a theme that is kept.
            EXPECT_EQ(valid[0].musicFlow->size(), 1u);
        }
        EXPECT_EQ(data.themes[0].quiz->size(), 2u);  // the catalogue itself is untouched
    }
}

}  // namespace
