/*
 * Pins down the JSON text of the catalogue and how it is stored. The text is produced by a direct
 * writer and by the Json tree, and read by a direct reader and by the tree; the tests hold each
 * pair to the same result, using a golden file, awkward texts and malformed input. The later tests
 * go through LocalCatalogue and the settings store, including a read from a second process.
 * GoldenCatalogue and the golden file describe the same data and must be changed together.
 */
#include "catalogue/record_json.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "catalogue/local_catalogue.h"
#include "catalogue_fixture.h"
#include "platform/prefs.h"

namespace {

const std::string goldenPath = std::string(QUIZROOM_FIXTURES_DIR) + "/catalogue/stored_catalogue.json";

// Trailing newlines are cut off because the writer ends its text without one, and the comparison
// is exact.
std::string Golden() {
    std::string text = ReadText(goldenPath);
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

MultiData Option(std::string label, std::string image = "", std::string en = "", std::string pt = "") {
    return MultiData{std::move(label), std::move(image), std::move(en), std::move(pt)};
}

// The catalogue that the golden file holds.
GameData GoldenCatalogue() {
    auto q = std::make_shared<QuizData>();
    q->id = "q1";
    q->updateDate = "2024-05-01 10:00:00";
    q->questionLabel = "Qual é o leão?";
    q->questionImage = "quiz/leao.png";
    q->questionSound_en = "quiz/en/lion.wav";
    q->answer = {Option("Leão", "quiz/a.png", "quiz/en/a.wav", "quiz/pt/a.wav"), Option("Gato"), Option("Cão"),
                 Option("Pato")};
    q->correctAnswer = 0;
    q->type = AgeMode::Blue;
    auto h = std::make_shared<HiddenObjectData>();
    h->id = "h1";
    h->type = AgeMode::Red;
    h->questionBackground = "farm/bg.png";
    h->questionObject = "farm/cow.png";
    for (auto p : {"farm/1.png", "farm/2.png", "farm/3.png", "farm/4.png"}) h->answer.push_back(Option("", p));
    h->correctAnswer = 2;
    auto m = std::make_shared<MisteryBoxData>();
    m->id = "m1";
    m->questionImage = "box/owl.png";
    // The quotation marks inside the text make the golden file cover escaping too.
    m->tips = {Option("It flies \"at night\"", "", "box/en/tip.wav")};
    m->answer = {Option("Owl"), Option("Bat"), Option("Cat"), Option("Fox")};
    m->correctAnswer = 3;
    m->type = AgeMode::Red;
    GameData data;
    // All three records use one label, so they end up in a single theme, themes[0].
    GameData::AddQuiz(data, q, "Animais");
    GameData::AddHiddenObject(data, h, "Animais");
    GameData::AddMisteryBox(data, m, "Animais");
    // Called once the records are in, as the age groups are worked out from them.
    data.themes[0].SetYears();
    return data;
}

TEST(RecordJson, StoredFormMatchesTheGoldenFile) {
    EXPECT_EQ(WriteGameData(GoldenCatalogue()), Golden());
    // Both readers read it back to the same text.
    auto fast = ReadGameData(Golden());
    ASSERT_TRUE(fast.has_value());
    EXPECT_EQ(WriteGameData(*fast), Golden());
    auto tree = Json::parse(Golden()).get<GameData>();
    EXPECT_EQ(WriteGameData(tree), Golden());
}

// The catalogue writer and the tree writer give the same bytes, awkward texts included.
TEST(RecordJson, WriterMatchesTheTreeWriter) {
    GameData data = GoldenCatalogue();
    auto q = std::make_shared<QuizData>();
    // The nul is appended as a separate character because building a string from a literal stops
    // at the first nul.
    q->questionLabel = std::string("quote \" backslash \\ tab \t nl \n cr \r bs \b ff \f nul ") + '\0' +
                       " unit \x1f del \x7f ação 🦁 </script>";
    // Invalid UTF-8 of two kinds: a lead byte without its continuation, and bytes that never occur
    // in UTF-8. The answer below adds a three-byte character cut after two bytes at the end of the
    // text.
    q->questionImage = "broken \xC3 utf8 \xFF\xFE end";
    q->answer = {Option("\xE2\x82"), Option("ok")};
    q->correctAnswer = -7;
    GameData::AddQuiz(data, q, "Ünïcødé \u2028");
    GameData::AddQuiz(data, nullptr, "none");
    data.themes[0].quiz->push_back(nullptr);  // absent records are left out
    data.themes[0].musicFlow = nullptr;       // absent lists are written empty
    // Compact output with non-ASCII text left as it is. The replace handler is needed because the
    // default one throws on invalid UTF-8.
    std::string tree = Json(data).dump(-1, ' ', false, Json::error_handler_t::replace);
    EXPECT_EQ(WriteGameData(data), tree);
    EXPECT_TRUE(ReadGameData(WriteGameData(data)).has_value());
}

TEST(RecordJson, ReadingIsLenient) {
    // Missing keys, values of the wrong kind, unknown keys, absent lists and non-object records.
    const char* text = R"({"themes":[{"label":"T","quiz":[{"questionLabel":7,"correctAnswer":"2","type":3,
        "answer":[{"label":"x"},5,null],"extra":{"deep":[1,2]}}, 4, null],"hiddenObject":null,
        "memoryGame":[{"questionImage":["a.png",3,"b.png"]}]}],"version":2})";
    auto fast = ReadGameData(text);
    ASSERT_TRUE(fast.has_value());
    auto tree = Json::parse(text).get<GameData>();
    EXPECT_EQ(WriteGameData(*fast), WriteGameData(tree));
    ASSERT_EQ(fast->themes.size(), 1u);
    auto& theme = fast->themes[0];
    // Of the three entries, the number 4 and the null are skipped.
    ASSERT_EQ(theme.quiz->size(), 1u);
    auto& q = *(*theme.quiz)[0];
    EXPECT_EQ(q.questionLabel, "");
    // The string "2" is not converted to a number; the field keeps -1, meaning no answer was read.
    EXPECT_EQ(q.correctAnswer, -1);
    EXPECT_EQ(q.type, AgeMode::Red);
    ASSERT_EQ(q.answer.size(), 1u);
    EXPECT_EQ(q.answer[0].label, "x");
    // A list that is null (hiddenObject) or missing (misteryBox, years) still becomes an empty
    // list, so callers can dereference it.
    ASSERT_TRUE(theme.hiddenObject && theme.misteryBox && theme.years);
    EXPECT_TRUE(theme.hiddenObject->empty());
    EXPECT_EQ((*theme.memoryGame)[0]->questionImage, (std::vector<std::string>{"a.png", "b.png"}));
}

TEST(RecordJson, TextThatIsNotACatalogueIsAnError) {
    // "[1,2]" is valid JSON whose root is not an object, and "{} trailing" is a complete object
    // followed by more text; both must be refused like the broken ones.
    for (const char* text : {"", "{", "[1,2]", "{\"themes\":[}", "not json", "{} trailing"}) {
        std::string error;
        EXPECT_FALSE(ReadGameData(text, &error).has_value()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

class StoredCatalogue : public CatalogueEnv {};

TEST_F(StoredCatalogue, NothingStoredReadsAsEmpty) { EXPECT_TRUE(LocalCatalogue::GetLocalData().themes.empty()); }

TEST_F(StoredCatalogue, StoringDropsThemesWithoutPlayableContent) {
    GameData data = GoldenCatalogue();
    GameData::AddMusicFlow(data, std::make_shared<MusicFlowData>(), "Music only");
    GameData::AddMemoryGame(data, std::make_shared<MemoryGameData>(), "Animais");
    // Prunes the caller's own object, so code that still needs the dropped themes has to copy them
    // first.
    LocalCatalogue::SetLocalData(data);
    ASSERT_EQ(data.themes.size(), 1u);  // pruned in place
    auto back = LocalCatalogue::GetLocalData();
    ASSERT_EQ(back.themes.size(), 1u);
    EXPECT_EQ(back.themes[0].memoryGame->size(), 1u);  // kept: the theme has playable content
}

TEST_F(StoredCatalogue, UnreadableTextIsKeptAside) {
    // Cut off in the middle of a label, so the text cannot be parsed.
    Prefs::SetString(LocalCatalogue::preferenceDataKey, "{\"themes\":[{\"label\":");
    EXPECT_TRUE(LocalCatalogue::GetLocalData().themes.empty());
    EXPECT_EQ(Prefs::GetString(LocalCatalogue::unreadableDataKey), "{\"themes\":[{\"label\":");
    // Storing a good catalogue afterwards must leave the text that was set aside untouched.
    GameData data = GoldenCatalogue();
    LocalCatalogue::SetLocalData(data);
    EXPECT_EQ(Prefs::GetString(LocalCatalogue::unreadableDataKey), "{\"themes\":[{\"label\":");
}

// Stores the golden catalogue, then has a new process read it back from the store file.
TEST_F(StoredCatalogue, RoundTripThroughANewProcess) {
    GameData data = GoldenCatalogue();
    LocalCatalogue::SetLocalData(data);
    // Closed before the fork so that the child inherits no open store and the reader opens the
    // file by itself.
    Prefs::Close();
    std::string out = dir / "child.json";
    std::string store = dir / "data/prefs.sqlite";
    pid_t pid = fork();
    if (pid == 0) {
        execl(QUIZROOM_BIN_DIR "/stored_catalogue_reader", "stored_catalogue_reader", store.c_str(), out.c_str(),
              nullptr);
        // Reached when execl fails. _exit ends the copied test process without running its exit
        // handlers, and 127 makes the status check below fail.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ReadText(out), Golden());
    // Opened again so that TearDown closes an open store, as in the other tests.
    Prefs::Open(store);
}

}  // namespace
