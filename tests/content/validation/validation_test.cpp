/*
 * Checks which question records count as complete and how authored file names become full paths.
 * Most tests build a record that passes, or nearly passes, then change a field and look at the
 * verdict. Path tests compare text only, since none of the named media files is created; the
 * fixture points the application's data folder at a temporary one and derives the expected paths
 * from it. For quiz, hidden object and mystery box records the verdict and the path conversion are
 * tested as separate calls, while music and memory records have their paths rewritten by the
 * validation itself.
 */
#include <gtest/gtest.h>

#include <functional>

#include "catalogue/content_records.h"
#include "content/validation/util_xls.h"
#include "platform/application.h"
#include "test_support.h"

namespace {

class Validation : public ::testing::Test {
protected:
    // The data folder is application-wide state, so it is set again before each test, because each
    // has a temporary folder of its own.
    void SetUp() override {
        Application::Options options;
        options.appDataDir = dir / "app";
        Application::Configure(options);
    }
    // Expects text that starts with a slash and joins it to the folder name first: "/image/a.png"
    // gives app/Resources/image/a.png under the temporary folder.
    std::string Res(const std::string& rest) { return dir / ("app/Resources" + rest); }
    TempDir dir;
};

// Makes n options that have only a label, "opt0" onwards. The other values of an option are, in
// order, the picture, the English sound and the Portuguese sound.
std::vector<MultiData> Options(int n) {
    std::vector<MultiData> out;
    for (int i = 0; i < n; ++i) out.push_back(MultiData{"opt" + std::to_string(i), "", "", ""});
    return out;
}

// The smallest quiz that passes: a label, four labelled options and an age group. The correct
// answer counts from zero, so 3 is the last option and the highest value that four options allow.
std::shared_ptr<QuizData> GoodQuiz() {
    auto q = std::make_shared<QuizData>();
    q->questionLabel = "Which?";
    q->answer = Options(4);
    q->correctAnswer = 3;
    q->type = AgeMode::Red;
    return q;
}

TEST_F(Validation, QuizRules) {
    struct Case {
        const char* what;
        std::function<void(QuizData&)> change;
        bool valid;
    };
    // Each case makes one change to a fresh good quiz, and its text names the case when an
    // expectation fails.
    for (auto& c : std::vector<Case>{
             {"as made", [](QuizData&) {}, true},
             {"three options", [](QuizData& q) { q.answer.pop_back(); }, false},
             {"five options",
              [](QuizData& q) {
                  // Four options are the least a quiz may have, not the exact number.
                  q.answer.push_back({"e", "", "", ""});
              },
              true},
             {"correct -1", [](QuizData& q) { q.correctAnswer = -1; }, false},
             {"correct 4", [](QuizData& q) { q.correctAnswer = 4; }, false},
             {"correct 0", [](QuizData& q) { q.correctAnswer = 0; }, true},
             {"no age group", [](QuizData& q) { q.type = AgeMode::All; }, false},
             {"only a Portuguese voice",
              [](QuizData& q) {
                  // The label has to go first, since it would be enough by itself. A Portuguese
                  // voice does not replace it, whereas the cases below show that a picture or an
                  // English voice does.
                  q.questionLabel.clear();
                  q.questionSound_pt = "v.wav";
              },
              false},
             {"only a picture",
              [](QuizData& q) {
                  q.questionLabel.clear();
                  q.questionImage = "p.png";
              },
              true},
             {"only an English voice",
              [](QuizData& q) {
                  q.questionLabel.clear();
                  q.questionSound_en = "v.wav";
              },
              true},
             {"option with a picture, no label",
              [](QuizData& q) {
                  // An option needs either a label or a picture. The last case takes the label
                  // away and gives nothing in return.
                  q.answer[1].label.clear();
                  q.answer[1].imageFile = "a.png";
              },
              true},
             {"option with neither", [](QuizData& q) { q.answer[2].label.clear(); }, false},
         }) {
        auto q = GoodQuiz();
        c.change(*q);
        EXPECT_EQ(QuizData::Validate(q), c.valid) << c.what;
    }
    // A null record is answered with false and is not followed.
    EXPECT_FALSE(QuizData::Validate(nullptr));
}

TEST_F(Validation, MissingObjectAndMagicBoxRules) {
    auto h = std::make_shared<HiddenObjectData>();
    h->type = AgeMode::Blue;
    h->correctAnswer = 1;
    h->answer = Options(4);
    h->questionBackground = "bg.png";
    EXPECT_FALSE(HiddenObjectData::Validate(h));  // no object picture
    // Adding the object picture is the only change between the two verdicts, so the first refusal
    // was due to that field alone.
    h->questionObject = "cow.png";
    EXPECT_TRUE(HiddenObjectData::Validate(h));
    // Here, as in a quiz, a picture can stand in for an option's label.
    h->answer[0] = MultiData{"", "a.png", "", ""};
    EXPECT_TRUE(HiddenObjectData::Validate(h));
    EXPECT_FALSE(HiddenObjectData::Validate(nullptr));

    auto m = std::make_shared<MisteryBoxData>();
    m->type = AgeMode::Yellow;
    m->correctAnswer = 2;
    m->answer = Options(4);
    EXPECT_FALSE(MisteryBoxData::Validate(m));  // no picture in the box
    m->questionImage = "owl.png";
    m->tips = {MultiData{}};  // tips are not tested
    EXPECT_TRUE(MisteryBoxData::Validate(m));
    // The options still number four and all have pictures, so only the missing labels can cause
    // the refusal.
    for (auto& option : m->answer) option = MultiData{"", "pic.png", "", ""};
    EXPECT_FALSE(MisteryBoxData::Validate(m));  // pictures do not stand in for labels
}

TEST_F(Validation, MusicFlowRewritesItsSoundsUpToTheFirstBadOption) {
    auto music = std::make_shared<MusicFlowData>();
    music->questionLabel = "Order them";
    music->questionSound = "song.mp3";
    for (int i = 0; i < 5; ++i) music->answer.push_back(MultiData{"p" + std::to_string(i), "", "p.mp3", ""});
    EXPECT_TRUE(MusicFlowData::Validate(music));
    // The authored .mp3 becomes .wav and the folder gets a full path. The question's sound goes
    // under "unknown" because it belongs to no language, while the options' English sounds go
    // under "en".
    EXPECT_EQ(music->questionSound, Res("/sound/Music Flow/unknown/song.wav"));
    EXPECT_EQ(music->answer[4].soundFile_en, Res("/sound/Music Flow/en/p.wav"));

    // A new record is needed because validation has already rewritten the first one.
    auto bad = std::make_shared<MusicFlowData>();
    bad->questionLabel = "Order them";
    bad->questionSound = "song.mp3";
    for (int i = 0; i < 5; ++i) bad->answer.push_back(MultiData{"p", "", "p.mp3", ""});
    // Options are handled in order, each one tested and then converted. With index 3 empty, 0 to 2
    // have their new paths and 4 is never reached. A refused record is therefore left half
    // converted and should not be converted again.
    bad->answer[3] = MultiData{};
    EXPECT_FALSE(MusicFlowData::Validate(bad));
    EXPECT_EQ(bad->answer[2].soundFile_en, Res("/sound/Music Flow/en/p.wav"));
    EXPECT_EQ(bad->answer[4].soundFile_en, "p.mp3");  // after the failing option: as authored
}

TEST_F(Validation, MemoryGameDropsEmptyPictures) {
    auto memory = std::make_shared<MemoryGameData>();
    memory->questionImage = {"", "a.png", "", "b.png"};
    EXPECT_TRUE(MemoryGameData::Validate(memory));
    // The empty entries are taken out of the record itself, and the remaining pictures keep their
    // order.
    EXPECT_EQ(memory->questionImage, (std::vector<std::string>{Res("/image/a.png"), Res("/image/b.png")}));
    auto empty = std::make_shared<MemoryGameData>();
    // Text in angle brackets is a note and is dropped from a file name, so "<note>" comes out
    // empty too. No picture is left, and the record fails.
    empty->questionImage = {"", "<note>"};
    EXPECT_FALSE(MemoryGameData::Validate(empty));
    EXPECT_TRUE(empty->questionImage.empty());
}

TEST_F(Validation, ConvertPathRewritesTheListedFields) {
    auto q = GoodQuiz();
    q->questionImage = "cat.png";
    q->questionSound_en = "cat.mp3";
    q->questionSound_pt = "gato.mp3";
    q->answer[0] = MultiData{"a", "a.png", "a.mp3", "a_pt.mp3"};
    // Changes the record in place. The sound folder is made of the game's name and the language,
    // so cat.mp3 becomes sound/Quiz/en/cat.wav.
    QuizData::ConvertPath(*q);
    EXPECT_EQ(q->questionImage, Res("/image/cat.png"));
    EXPECT_EQ(q->questionSound_en, Res("/sound/Quiz/en/cat.wav"));
    EXPECT_EQ(q->questionSound_pt, Res("/sound/Quiz/pt/gato.wav"));
    EXPECT_EQ(q->answer[0].imageFile, Res("/image/a.png"));
    EXPECT_EQ(q->answer[0].soundFile_pt, Res("/sound/Quiz/pt/a_pt.wav"));
    EXPECT_EQ(q->answer[1].imageFile, "");  // empty stays empty

    HiddenObjectData h;
    h.questionBackground = "bg.png";
    h.answer = {MultiData{"", "x.png", "x.mp3", ""}};
    HiddenObjectData::ConvertPath(h);
    EXPECT_EQ(h.questionBackground, Res("/image/bg.png"));
    EXPECT_EQ(h.answer[0].imageFile, Res("/image/x.png"));
    // The folder on disk is called "Missing Object", unlike the type, and the mystery box below
    // likewise uses "Magic Box". Changing either text would break the link to the stored sounds.
    EXPECT_EQ(h.answer[0].soundFile_en, Res("/sound/Missing Object/en/x.wav"));

    MisteryBoxData m;
    m.questionImage = "box.png";
    m.answer = {MultiData{"Owl", "owl.png", "owl.mp3", ""}};
    m.tips = {MultiData{"tip", "", "", "dica.mp3"}};
    MisteryBoxData::ConvertPath(m);
    EXPECT_EQ(m.questionImage, Res("/image/box.png"));
    EXPECT_EQ(m.answer[0].imageFile, "owl.png");  // option pictures are left alone
    EXPECT_EQ(m.answer[0].soundFile_en, Res("/sound/Magic Box/en/owl.wav"));
    EXPECT_EQ(m.tips[0].soundFile_pt, Res("/sound/Magic Box/pt/dica.wav"));
}

TEST_F(Validation, FullFilePath) {
    struct Case {
        std::string path, folder, subFolder;
        FileType type;
        std::string expected;  // after the application data folder; "" for the empty text
    };
    // Only the bracketed piece itself is cut, so "golden" keeps its "old", and the space after a
    // note stays. Unpaired brackets go as well: in "a<b<c>d>e.png" the part "<b<c>" and the later
    // ">" vanish, leaving "ade.png". The change from .mp3 to .wav applies to sounds only, and to
    // each occurrence.
    for (auto& c : std::vector<Case>{
             {"<old> lion.mp3", "Quiz", "en", FileType::Sound, "/Resources/sound/Quiz/en/ lion.wav"},
             {"<old> golden.mp3", "Quiz", "en", FileType::Sound, "/Resources/sound/Quiz/en/ golden.wav"},
             {"a<b<c>d>e.png", "", "", FileType::Image, "/Resources/image/ade.png"},
             {"x>y<z.png", "", "", FileType::Image, "/Resources/image/xyz.png"},
             {"<>cat.png", "", "", FileType::Image, "/Resources/image/cat.png"},
             {"Coração.png", "", "", FileType::Image, "/Resources/image/Coracao.png"},
             {"ÉGUA.mp3.mp3", "", "", FileType::Sound, "/Resources/sound/EGUA.wav.wav"},
             {"song.mp3", "Music Flow", "", FileType::Sound, "/Resources/sound/Music Flow/song.wav"},
             {"song.mp3", "", "", FileType::Image, "/Resources/image/song.mp3"},
             {"quiz.xlsx", "", "", FileType::Xls, "/Resources/xls/quiz.xlsx"},
             {"", "Quiz", "en", FileType::Sound, ""},
             {"<only a note>", "", "", FileType::Image, ""},
         }) {
        // A name that is empty, or becomes empty without its note, must give empty text and not
        // the bare folder, so that callers can still tell that there is no file.
        std::string expected = c.expected.empty() ? "" : Application::dataPath() + c.expected;
        EXPECT_EQ(UtilXls::GetFullFilePath(c.path, c.folder, c.subFolder, c.type), expected) << c.path;
    }
    EXPECT_EQ(UtilXls::GetFullFilePath("cat.png", FileType::Image),
              Application::dataPath() + "/Resources/image/cat.png");
}

TEST(UtilXls, RenameFileFoldsPortugueseAccentsOnly) {
    struct Case {
        std::string in, out;
    };
    // Accented letters outside the Portuguese set, such as è and ñ, must come through unchanged,
    // as must slashes, spaces and digits.
    for (auto& c : std::vector<Case>{{"Ação", "Acao"},
                                     {"ÉGUA", "EGUA"},
                                     {"àáâã ÀÁÂÃ ç Ç éê ÉÊ í Í óôõ ÓÔÕ úü ÚÜ", "aaaa AAAA c C ee EE i I ooo OOO uu UU"},
                                     {"è ñ ö È", "è ñ ö È"},
                                     {"plain/Path 1.png", "plain/Path 1.png"}})
        EXPECT_EQ(UtilXls::RenameFile(c.in), c.out) << c.in;
}

TEST(UtilXls, CategoryAndCorrectAnswerCells) {
    struct Category {
        std::string text;
        AgeMode mode;
    };
    // Case, spaces and tabs do not matter, and the colour may stand anywhere in the text, so "re
    // d" is read as red. Text that matches nothing gives All, which the quiz rules above refuse as
    // having no age group.
    for (auto& c : std::vector<Category>{{"Yellow", AgeMode::Yellow},
                                         {" B L U E ", AgeMode::Blue},
                                         {"Red\tgroup", AgeMode::Red},
                                         {"Special Events", AgeMode::Events},
                                         {"blue and yellow", AgeMode::Yellow},  // the first test that matches
                                         {"re d", AgeMode::Red},
                                         {"green", AgeMode::All},
                                         {"", AgeMode::All}})
        EXPECT_EQ(UtilXls::GetCategory(c.text), c.mode) << c.text;

    struct Answer {
        std::string text;
        int index;
    };
    // Exactly one letter from a to d, in either case, gives 0 to 3. Unlike the category, spaces
    // are not ignored, so " a" gives -1, a value that quiz validation rejects.
    for (auto& c :
         std::vector<Answer>{{"a", 0}, {"B", 1}, {"c", 2}, {"D", 3}, {"e", -1}, {"", -1}, {" a", -1}, {"ab", -1}})
        EXPECT_EQ(UtilXls::GetCorrectAnswer(c.text), c.index) << c.text;
}

}  // namespace
