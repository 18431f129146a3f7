// Runs the built quizroom-author program on the workbook fixtures in a temporary folder.

#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "catalogue/record_json.h"
#include "test_support.h"

namespace {

// The macro is a string literal, joined to the rest by the compiler. Tests mostly append a
// workbook name without its extension and leave it to the program to find the file.
const std::string kWorkbooks = QUIZROOM_FIXTURES_DIR "/workbooks/";

struct Result {
    // -1 stands for a run that did not exit normally, for instance one ended by a signal. Exit
    // codes run from 0 to 255, so the two cannot be confused.
    int code = -1;
    std::string err;  // what the program wrote on standard error
};

// Inside single quotes the shell leaves every character alone except the single quote itself. That
// one is written as: close the quotes, an escaped quote, open them again. An empty argument
// becomes a pair of quotes and so still counts as an argument.
std::string Quoted(const std::string& arg) {
    std::string out = "'";
    for (char c : arg) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Binary mode keeps the bytes as they are, which the whole-file comparisons below rely on. A file
// that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class Author : public testing::Test {
protected:
    // Runs the program in the temporary folder.
    Result Run(const std::vector<std::string>& args) {
        // Changing folder first makes relative names such as out.json and Assets land in the
        // temporary folder. With && the program does not start at all if that change fails.
        std::string command = "cd " + Quoted(dir.str()) + " && " + Quoted(QUIZROOM_BIN_DIR "/quizroom-author");
        for (auto& arg : args) command.append(" ").append(Quoted(arg));
        // Each run overwrites both files, so the standard output of a run must be read before the
        // next one starts.
        command += " >" + Quoted(dir / "stdout.txt") + " 2>" + Quoted(dir / "stderr.txt");
        int status = std::system(command.c_str());
        // std::system returns a wait status, not the exit code, so it has to be unpacked. A
        // program the shell cannot find shows up as the shell's own code 127.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(dir / "stderr.txt")};
    }

    TempDir dir;
};

// Gives the keys in the order Json holds them. The checks below need that to be the order in the
// file: "label", "years", "quiz" is not alphabetical, so a Json type that sorts its keys would
// fail them.
std::vector<std::string> Keys(const Json& object) {
    std::vector<std::string> keys;
    for (auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
}

using Keys_ = std::vector<std::string>;

TEST_F(Author, ImportWritesThePackagedCatalogueWithKeysInDeclaredOrder) {
    auto result = Run({"import", "--app-data", "Assets", "--media", ".", "--memory", kWorkbooks + "memory", "--quiz",
                       kWorkbooks + "quiz", "--missing-object", kWorkbooks + "missing_object", "--magic-box",
                       kWorkbooks + "magic_box", "--music-flow", kWorkbooks + "music_flow", "--out", "catalogue.json"});
    // Stops the test on failure, since what follows parses catalogue.json, and shows the program's
    // own messages.
    ASSERT_EQ(result.code, 0) << result.err;
    // Each row that makes no question says why, in the words of its columns.
    EXPECT_NE(result.err.find("  Animals: 5 of 8 rows imported (not playable: rows 6, 7, 8)\n"
                              "    row 6: Category 'Green' names no age group (yellow, blue, red or event)\n"
                              "    row 7: Correct Answer ' b' is not a, b, c or d\n"
                              "    row 8: Answer Label (b) and Answer Image (b) are both empty\n"),
              std::string::npos)
        << result.err;
    // Media files the folder lacks, by the name written and the name looked for.
    EXPECT_NE(result.err.find("    warning: row 2: Question Image 'Coração.png' is missing (looked for "
                              "./Resources/image/Coracao.png)\n"),
              std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("Wrote catalogue.json: 3 themes, 11 questions."), std::string::npos) << result.err;
    // Header texts are matched exactly. "Category " with a blank at its end is reported as not
    // read and "Category" as missing, which leaves the row without a category.
    EXPECT_NE(result.err.find("  Trailing: 0 of 1 rows imported (not playable: row 2)\n"
                              "    row 2: Category is empty\n"
                              "    columns not read: \"Category \"\n"
                              "    columns missing: \"Category\"\n"),
              std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("  NoHeader: skipped (no header row)"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("  Drafts@notes: skipped (\"@\" in its name)"), std::string::npos) << result.err;

    std::string text = ReadFile(dir / "catalogue.json");
    Json json = ParseJson(text).value();
    EXPECT_EQ(Keys(json), Keys_{"data"});
    EXPECT_EQ(Keys(json["data"]), Keys_{"themes"});
    Json& animals = json["data"]["themes"][0];
    EXPECT_EQ(Keys(animals),
              (Keys_{"label", "years", "quiz", "hiddenObject", "misteryBox", "musicFlow", "memoryGame"}));
    // Comparing the whole key list catches an added or dropped key as well as a changed order.
    EXPECT_EQ(Keys(animals["quiz"][0]), (Keys_{"id", "updateDate", "questionLabel", "questionImage", "questionSound_en",
                                               "questionSound_pt", "answer", "correctAnswer", "type"}));
    EXPECT_EQ(Keys(animals["quiz"][0]["answer"][0]), (Keys_{"label", "imageFile", "soundFile_en", "soundFile_pt"}));
    EXPECT_EQ(Keys(animals["hiddenObject"][0]),
              (Keys_{"id", "updateDate", "type", "questionBackground", "questionObject", "answer", "correctAnswer"}));
    EXPECT_EQ(Keys(json["data"]["themes"][2]["misteryBox"][0]),
              (Keys_{"id", "updateDate", "questionImage", "tips", "answer", "correctAnswer", "type"}));
    // Music questions have no `id`, `updateDate` or `type`, unlike the three kinds checked above.
    EXPECT_EQ(Keys(animals["musicFlow"][0]), (Keys_{"questionLabel", "questionSound", "answer"}));
    // The path begins with the folder given as --app-data, and the accents of the file name are
    // folded: Coração.png in the workbook becomes Coracao.png.
    EXPECT_EQ(animals["quiz"][0]["questionImage"], "Assets/Resources/image/Coracao.png");
    EXPECT_EQ(animals["memoryGame"][0]["questionImage"][0], "Assets/Resources/image/cow.png");

    // The game's own reader takes it: the workbooks are read quiz first, whatever the order given.
    auto internal = ReadInternalData(text);
    ASSERT_TRUE(internal);
    auto& themes = internal->data.themes;
    ASSERT_EQ(themes.size(), 3u);
    EXPECT_EQ(themes[0].label, "Animals");
    EXPECT_EQ(themes[1].label, "Gaps");
    EXPECT_EQ(themes[2].label, "Space");
    // Only playable rows become questions: 5 of the 8 rows on the Animals sheet.
    EXPECT_EQ(themes[0].quiz->size(), 5u);
    EXPECT_EQ(themes[0].memoryGame->size(), 1u);
    EXPECT_EQ(themes[0].quiz->front()->type, AgeMode::Blue);
}

TEST_F(Author, WrongArgumentsAreUsageErrorsAndWriteNothing) {
    std::string quiz = kWorkbooks + "quiz";
    // Mistakes in the command line exit with 2, while work that fails exits with 1. In the case
    // `--quiz --out out.json` the word after --quiz is itself an option, so it is refused as a
    // value and not taken for a workbook name.
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{}, "no command given"},
        {{"export"}, "unknown command export"},
        {{"import", "--quiz", quiz, "--out", "out.json"}, "--app-data DIR is missing"},
        {{"import", "--app-data", "Assets", "--quiz", quiz}, "--out FILE is missing"},
        {{"import", "--app-data", "Assets", "--out"}, "--out needs a value"},
        {{"import", "--app-data", "Assets", "--quiz", "--out", "out.json"},
         "--quiz needs a value, not the option '--out'"},
        {{"import", "--app-data", "Assets", "--trivia", quiz, "--out", "out.json"}, "unknown option --trivia"},
        {{"import", "--app-data", "Assets", "--quiz", quiz, "--quiz", quiz, "--out", "out.json"},
         "--quiz is given twice"},
        {{"mp3-to-wav"}, "mp3-to-wav needs at least one FILE"},
    };
    for (auto& c : cases) {
        auto result = Run(c.args);
        EXPECT_EQ(result.code, 2) << c.message;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("usage:"), std::string::npos) << c.message;
        // The cases share one folder, so this also holds that no earlier case left a file behind.
        EXPECT_FALSE(std::filesystem::exists(dir / "out.json")) << c.message;
    }
    // Help that was asked for is a success and goes to standard output, while the usage text after
    // a mistake goes to standard error.
    EXPECT_EQ(Run({"--help"}).code, 0);
    EXPECT_NE(ReadFile(dir / "stdout.txt").find("quizroom-author import"), std::string::npos);
}

TEST_F(Author, ImportFailuresExitOneWriteNothingAndSayWhy) {
    std::string quiz = kWorkbooks + "quiz";
    // Builds an import command with the usual options and puts `more` at the end. The case with
    // another --media spells out its whole command, because repeating an option is a usage error,
    // as the test above shows for --quiz.
    auto import = [&](std::vector<std::string> more, std::string out = "out.json") {
        std::vector<std::string> args{"import", "--app-data", "Assets", "--media", ".", "--out", out};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    struct Case {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {import({}), "no workbook given"},
        {import({"--quiz", kWorkbooks + "absent"}), "--quiz: there is no workbook " + kWorkbooks + "absent.xls or"},
        {import({"--quiz", kWorkbooks + "broken"}), "cannot read " + kWorkbooks + "broken.xls: "},
        {{"import", "--app-data", "Assets", "--media", "Media", "--quiz", quiz, "--out", "out.json"},
         "the media folder Media does not exist"},
        {import({"--quiz", quiz}, "no/such/dir.json"), "cannot write no/such/dir.json: No such file or directory"},
    };
    for (auto& c : cases) {
        auto result = Run(c.args);
        EXPECT_EQ(result.code, 1) << c.message;
        EXPECT_NE(result.err.find("quizroom-author: " + c.message), std::string::npos) << result.err;
        // The message must name the path the user gave, not a working file ending in .part.
        EXPECT_EQ(result.err.find(".part"), std::string::npos) << result.err;
        EXPECT_FALSE(std::filesystem::exists(dir / "out.json")) << c.message;
    }

    // An empty result does not replace a catalogue with questions, unless asked to.
    ASSERT_EQ(Run(import({"--quiz", quiz})).code, 0);
    std::string full = ReadFile(dir / "out.json");
    // The quiz workbook read as a memory one gives no playable question, which is a simple way to
    // get an empty result. The refusal counts the 7 questions already in out.json.
    auto empty = Run(import({"--memory", kWorkbooks + "quiz"}));
    EXPECT_EQ(empty.code, 1);
    EXPECT_NE(empty.err.find("the workbooks give no playable question; out.json holds 7 and is kept (give "
                             "--allow-empty to empty it)"),
              std::string::npos)
        << empty.err;
    // Compared as text, so a file rewritten with other content fails even if it still holds 7
    // questions.
    EXPECT_EQ(ReadFile(dir / "out.json"), full);
    EXPECT_EQ(Run(import({"--memory", kWorkbooks + "quiz", "--allow-empty"})).code, 0);
    // An emptied catalogue keeps `themes` as an empty list; a null or absent entry would not
    // compare equal.
    EXPECT_EQ(ParseJson(ReadFile(dir / "out.json")).value()["data"]["themes"], Json::array());
}

TEST_F(Author, ImportWithoutAMediaFolderSaysItCheckedNothing) {
    // Without --media the files are looked for under the --app-data name in the current folder.
    // The temporary folder has no Assets, so a single warning takes the place of one for each
    // file, and the run still succeeds.
    auto result = Run({"import", "--app-data", "Assets", "--quiz", kWorkbooks + "quiz", "--out", "out.json"});
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_NE(result.err.find("warning: media files not checked: there is no folder Assets here"), std::string::npos)
        << result.err;
    EXPECT_EQ(result.err.find("is missing"), std::string::npos) << result.err;
}

// The media path rule folds the accents of the folder's name too; the files are still found there.
TEST_F(Author, ImportFindsTheMediaOfAnAccentedFolder) {
    std::filesystem::create_directories(dir / "Conceição/Resources/image");
    // This is the only media file created, and its text content is enough because only its
    // presence is checked. Other files are still reported missing, which shows that the check did
    // run, while Coração.png must be found under its folded name.
    std::ofstream(dir / "Conceição/Resources/image/Coracao.png") << "heart";
    auto result = Run({"import", "--app-data", "Conceição", "--quiz", kWorkbooks + "quiz", "--out", "out.json"});
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_NE(result.err.find("is missing (looked for Conceição/Resources/"), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find("'Coração.png' is missing"), std::string::npos) << result.err;
}

TEST_F(Author, PublishFailuresExitOneAndPublishNothing) {
    // Cases that name `media` get past the folder check and reach the later errors. The case with
    // "." still fails that check, because Resources lies one level down, inside media.
    std::filesystem::create_directories(dir / "media/Resources");
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string message;
    } cases[] = {
        {{"publish", "--app-data", "media", "--out", "site"}, 1, "no workbook given"},
        {{"publish", "--app-data", ".", "--quiz", kWorkbooks + "quiz", "--out", "site"},
         1,
         "the folder . holds no Resources/ folder of media"},
        {{"publish", "--app-data", "nowhere", "--quiz", kWorkbooks + "quiz", "--out", "site"},
         1,
         "there is no folder nowhere (--app-data names the folder that holds Resources/)"},
        {{"publish", "--app-data", "media", "--quiz", kWorkbooks + "absent", "--out", "site"},
         1,
         "there is no Quiz workbook " + kWorkbooks + "absent.xls or"},
        {{"publish", "--app-data", "media", "--quiz", kWorkbooks + "broken", "--out", "site"},
         1,
         "cannot read " + kWorkbooks + "broken.xls: "},
        {{"publish", "--app-data", "media", "--music-flow", kWorkbooks + "music_flow", "--out", "site"},
         2,
         "unknown option --music-flow"},
        {{"publish", "--app-data", "media", "--quiz", kWorkbooks + "quiz"}, 2, "--out FOLDER is missing"},
    };
    for (auto& c : cases) {
        auto result = Run(c.args);
        // The code differs by case: 2 for a wrong command line, such as --music-flow, which import
        // takes and publish does not, and 1 for input that cannot be used.
        EXPECT_EQ(result.code, c.code) << c.message;
        EXPECT_NE(result.err.find("quizroom-author: " + c.message), std::string::npos) << result.err;
        // No failure may leave even an empty site folder behind.
        EXPECT_FALSE(std::filesystem::exists(dir / "site")) << c.message;
    }
}

TEST_F(Author, AWorkbookNamedWithItsExtensionIsThatFile) {
    // both.xls and both.xlsx hold different questions; without an extension the .xls one is read.
    for (auto [name, other] : {std::pair{"both.xlsx", "both.xls"}, std::pair{"both.xls", "both.xlsx"}}) {
        auto result =
            Run({"import", "--app-data", "Assets", "--media", ".", "--quiz", kWorkbooks + name, "--out", "out.json"});
        EXPECT_EQ(result.code, 0) << result.err;
        // The line break after the name matters: both.xls is also the beginning of both.xlsx, so
        // without it the wrong file could pass.
        EXPECT_NE(result.err.find("Quiz: " + kWorkbooks + name + "\n"), std::string::npos) << result.err;
    }
}

TEST_F(Author, ColumnsListsTheHeaderTextsOfEveryMiniGame) {
    auto result = Run({"columns"});
    ASSERT_EQ(result.code, 0) << result.err;
    std::string out = ReadFile(dir / "stdout.txt");
    // Each piece is looked for on its own. The order of columns inside a piece is fixed by its
    // line breaks, while the order of the mini-games in the output is left open.
    for (auto part : {"Quiz (--quiz)\n  Category\n  Question Label\n", "  Answer Sound (d) [pt]\n",
                      "Missing Object (--missing-object)\n  Category\n  Question Image\n  Hidden Image\n",
                      "Magic Box (--magic-box)\n", "  Tip Label (a)\n", "Music Flow (--music-flow)\n  Question Label\n",
                      "Memory (--memory)\n  Image (a)\n", "  Image (f)\n", "  Id  (optional"})
        EXPECT_NE(out.find(part), std::string::npos) << part << "\n" << out;
}

// The catalogue that ships is what its workbooks give today, and every media path in it names a
// file that ships too.
TEST_F(Author, ShippedCatalogueMatchesItsWorkbooksAndItsFilesExist) {
    const std::string workbooks = QUIZROOM_FIXTURES_DIR "/../../authoring/xls/";
    // No --media is given and the temporary folder has no Assets, so the program does not check
    // the media files here. The loop at the end of the test does that against the shipped folder.
    auto result = Run({"import", "--app-data", "Assets", "--quiz", workbooks + "quiz", "--missing-object",
                       workbooks + "missing_object", "--magic-box", workbooks + "magic_box", "--music-flow",
                       workbooks + "music_flow", "--memory", workbooks + "memory", "--out", "shipped.json"});
    ASSERT_EQ(result.code, 0) << result.err;
    std::string shipped = ReadFile(QUIZROOM_ASSETS_DIR "/Resources/InternalGameData.json");
    // The two texts must match byte for byte, so any edit to a workbook means that the catalogue
    // has to be made again with the script named in the message.
    EXPECT_EQ(ReadFile(dir / "shipped.json"), shipped) << "run authoring/make_content.py";

    auto internal = ReadInternalData(shipped);
    ASSERT_TRUE(internal);
    std::vector<std::string> paths;
    // An empty path is normal: an answer may have a text only, or a picture without sound. Those
    // are left out, so that the last loop sees only paths that must lead to a file.
    auto add = [&](const std::string& path) {
        if (!path.empty()) paths.push_back(path);
    };
    auto addOptions = [&](const std::vector<MultiData>& options) {
        for (auto& o : options) add(o.imageFile), add(o.soundFile_en), add(o.soundFile_pt);
    };
    size_t quiz = 0, hidden = 0, boxes = 0, flows = 0, memories = 0;
    std::set<AgeMode> groups;
    for (auto& theme : internal->data.themes) {
        for (auto& q : *theme.quiz) {
            add(q->questionImage), add(q->questionSound_en), add(q->questionSound_pt), addOptions(q->answer);
            // Only quiz questions add to `groups`, so the quiz alone has to cover all four age
            // groups.
            groups.insert(q->type);
        }
        for (auto& h : *theme.hiddenObject) add(h->questionBackground), add(h->questionObject), addOptions(h->answer);
        for (auto& b : *theme.misteryBox) add(b->questionImage), addOptions(b->tips), addOptions(b->answer);
        for (auto& f : *theme.musicFlow) {
            add(f->questionSound), addOptions(f->answer);
            // Every music question must have exactly four answers; the other kinds are not held to
            // a number here.
            EXPECT_EQ(f->answer.size(), 4u) << f->questionLabel;
        }
        for (auto& m : *theme.memoryGame)
            for (auto& picture : m->questionImage) add(picture);
        quiz += theme.quiz->size(), hidden += theme.hiddenObject->size(), boxes += theme.misteryBox->size();
        flows += theme.musicFlow->size(), memories += theme.memoryGame->size();
    }
    // Enough for a 20-minute game of every age group in both languages.
    EXPECT_GE(internal->data.themes.size(), 4u);
    EXPECT_EQ(groups, (std::set<AgeMode>{AgeMode::Blue, AgeMode::Yellow, AgeMode::Red, AgeMode::Events}));
    EXPECT_GE(quiz, 40u);
    EXPECT_GE(hidden, 12u);
    EXPECT_GE(boxes, 12u);
    EXPECT_GE(flows, 6u);
    EXPECT_GE(memories, 8u);
    for (auto& path : paths) {
        // Has to stop the test: on a path shorter than six characters the substr below would
        // throw.
        ASSERT_TRUE(path.starts_with("Assets/Resources/")) << path;
        // Dropping the first 6 characters removes "Assets" and keeps the slash, so
        // Assets/Resources/image/cow.png is looked for as /Resources/image/cow.png under the
        // assets folder.
        EXPECT_TRUE(std::filesystem::is_regular_file(QUIZROOM_ASSETS_DIR + path.substr(6))) << path;
    }
}

// libsndfile encodes MP3 through LAME: a real MP3 without a fixture file.
bool WriteMp3(const std::string& path) {
    SF_INFO info{};
    info.channels = 1;
    info.samplerate = 22050;
    info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    SNDFILE* sf = sf_open(path.c_str(), SFM_WRITE, &info);
    // The open fails when the library was built without MP3 support. The caller then skips its
    // test and does not fail it.
    if (!sf) return false;
    // 11025 samples at 22050 a second make half a second of sound.
    std::vector<float> data(11025);
    // A step of 0.1 radians per sample at this rate is a tone of about 351 Hz, at half of full
    // volume.
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = 0.5f * static_cast<float>(std::sin(0.1 * static_cast<double>(i)));
    // The count is in frames; with one channel that equals the number of samples.
    sf_writef_float(sf, data.data(), static_cast<sf_count_t>(data.size()));
    // Closing finishes the file, so it must happen before the program reads it.
    sf_close(sf);
    return true;
}

TEST_F(Author, Mp3ToWavConvertsEachFileAndReportsTheOnesItCannot) {
    if (!WriteMp3(dir / "lion.mp3")) GTEST_SKIP() << "libsndfile here cannot write MP3";
    auto result = Run({"mp3-to-wav", "lion.mp3"});
    EXPECT_EQ(result.code, 0) << result.err;
    // libsndfile wants the structure zeroed before a file is opened for reading, and then fills it
    // from the file's header.
    SF_INFO info{};
    SNDFILE* sf = sf_open((dir / "lion.wav").c_str(), SFM_READ, &info);
    ASSERT_NE(sf, nullptr);
    // `info` is a copy of the header data and stays valid after the file is closed.
    sf_close(sf);
    EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    // The conversion keeps the sample rate of the MP3.
    EXPECT_EQ(info.samplerate, 22050);

    // The absent file comes first, so a count of 1 in 2 shows that the program went on to lion.mp3
    // after the failure. lion.wav exists from the first run, and converting over it still counts
    // as converted.
    result = Run({"mp3-to-wav", "missing.mp3", "lion.mp3"});
    EXPECT_EQ(result.code, 1);
    EXPECT_NE(result.err.find("1 of 2 files not converted."), std::string::npos) << result.err;
}

}  // namespace
