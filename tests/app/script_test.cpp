/*
 * Checks the script language at three levels: ParseScript on text alone, RunScript on a small
 * headless scene, and the built program given a script file. In the scene tests Run() parses and
 * then plays the text, and a fault from either step comes back in the same error string. Button
 * callbacks append to log, which shows what was pressed and in what order. The program test judges
 * by exit code, printed output and the files left behind.
 */
#include "app/script.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/gfx/display.h"
#include "platform/gfx/input_field.h"
#include "platform/gfx/ui_builder.h"
#include "platform/json.h"
#include "run_quizroom.h"
#include "test_support.h"

namespace {

TEST(Script, FaultsNameTheirLineBeforeAnythingRuns) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"frames 2\n\n# note\njump 3\n", "s.txt:4: unknown command 'jump'"},
        {"frames two\n", "s.txt:1: frames takes a whole number of frames"},
        {"seconds -1\n", "s.txt:1: seconds takes a number of seconds"},
        {"click-at 10\n", "s.txt:1: click-at takes two numbers: X Y in canvas units"},
        {"click\n", "s.txt:1: click needs a name"},
        {"shot\n", "s.txt:1: shot needs a file"},
        {"type   \n", "s.txt:1: type needs a text"},
        {"quit now\n", "s.txt:1: quit takes nothing"},
    };
    for (const Case& c : cases) {
        Script script;
        std::string error;
        EXPECT_FALSE(ParseScript("s.txt", c.text, script, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
    Script script;
    std::string error;
    // What the parser strips and what it keeps: blanks around a line, the carriage return of a
    // Windows line end and the quotes round a name go, while the two spaces inside the typed text
    // stay.
    ASSERT_TRUE(ParseScript("s.txt", "  click \"Start game\"  \r\nclick-at -1.5 20\ntype  Ana  Rita\nseconds 0.5\n",
                            script, error))
        << error;
    ASSERT_EQ(script.commands.size(), 4u);
    EXPECT_EQ(script.commands[0].text, "Start game");
    EXPECT_EQ(script.commands[1].x, -1.5f);
    EXPECT_EQ(script.commands[2].text, "Ana  Rita");
    EXPECT_EQ(script.commands[3].line, 4);
}

// A script on a small scene: two "OK" buttons (one in a hidden panel), a "Next" button, an input.
class ScriptRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        DisplaySettings settings;
        settings.backend = DisplayBackend::Headless;
        std::string error;
        display = Display::Open(settings, &error);
        ASSERT_TRUE(display) << error;
        display->Attach(*engine);
        Ui(nullptr, "Next").Size(200, 100).Pos(-300, 0).Color({0, 1, 0, 1}).Label("Go on").Button([this] {
            log.push_back("next");
        });
        Ui(nullptr, "Confirm").Size(200, 100).Pos(300, 0).Color({0, 0, 1, 1}).Label("OK").Button([this] {
            log.push_back("ok");
        });
        name = Ui(nullptr, "Name").Size(400, 80).Pos(0, -300).Color({1, 1, 1, 1}).object()->AddComponent<InputField>();
        // Starts inactive, so the OK button inside it is out of reach and click OK matches Confirm
        // alone until a test shows the panel.
        panel = Ui(nullptr, "Panel").Anchor(AnchorPreset::Stretch).Active(false);
        Ui(panel, "Yes").Size(200, 100).Pos(0, 300).Label("OK").Button();
    }
    bool Run(const std::string& text, std::string& error) {
        Script script;
        if (!ParseScript("s.txt", text, script, error)) return false;
        return RunScript(script, *engine, *display, error);
    }

    // Declared before display and so destroyed after it, since the display is attached to this
    // engine. A frame lasts 1/60 second.
    std::unique_ptr<Engine> engine = MakeTestEngine(1.0 / 60);
    std::unique_ptr<Display> display;
    std::vector<std::string> log;
    InputField* name = nullptr;
    ViewObject* panel = nullptr;
    TempDir dir;
};

TEST_F(ScriptRunTest, ClicksByNameOrLabelTypesPressesKeysAndWritesPictures) {
    std::string error;
    // Confirm is pressed once by name and once by its label OK, hence two ok entries in a row.
    // quit ends the script early: click Nowhere after it would fail the run.
    std::string text =
        "frames 1\nclick Go on\nclick Confirm\nclick OK\nclick Name\ntype Ana\nkey Tab\nkey Return\n"
        "seconds 0.5\nshot " +
        dir / "shot.png" + "\ntree " + dir / "tree.json" + "\nquit\nclick Nowhere\n";
    ASSERT_TRUE(Run(text, error)) << error;
    EXPECT_EQ(log, (std::vector<std::string>{"next", "ok", "ok", "next"})) << "Tab from the input goes to Next";
    EXPECT_EQ(name->text(), "Ana");
    // frames 1 gives one frame and seconds 0.5 gives 30 at 1/60 second each, 31 in all: clicks,
    // typing, keys and pictures take no game time.
    EXPECT_NEAR(Time::time(), 31.0 / 60, 1e-4);
    std::ifstream tree(dir / "tree.json");
    Json j = Json::parse(tree);
    EXPECT_EQ(j[0]["path"], "Next");
    EXPECT_EQ(j[0]["children"][0]["text"], "Go on");
    // ios::ate opens the file at its end, so tellg() is its size in bytes.
    EXPECT_GT(std::ifstream(dir / "shot.png", std::ios::ate).tellg(), 1000);
}

TEST_F(ScriptRunTest, AClickThatFindsNoneOrSeveralStopsAtItsLine) {
    std::string error;
    EXPECT_FALSE(Run("frames 1\nclick Nowhere\nclick Next\n", error));
    // No control of that name at all: the candidates are what a pointer can press now.
    EXPECT_EQ(error,
              "s.txt:2: click Nowhere: no control a pointer can reach has that name or label; it can reach:\n"
              "  Next (\"Go on\")\n  Confirm (\"OK\")\n  Name");
    EXPECT_TRUE(log.empty()) << "nothing after the failed line ran";

    panel->SetActive(true);  // its "OK" covers nothing but makes two
    EXPECT_FALSE(Run("click OK\n", error));
    EXPECT_EQ(error, "s.txt:1: click OK: 2 controls match:\n  Confirm\n  Panel/Yes");

    // Hidden behind something: named as a candidate, with why.
    panel->SetActive(false);
    // Same position as Confirm and larger, 400x300 over 200x100, so a pointer aimed at the button
    // meets Cover first.
    Ui(nullptr, "Cover").Size(400, 300).Pos(300, 0).Color({0, 0, 0, 1});
    EXPECT_FALSE(Run("click OK\n", error));
    EXPECT_EQ(error,
              "s.txt:1: click OK: no control a pointer can reach has that name or label; candidates:\n"
              "  Confirm (covered by Cover)");
    ViewObject* locked = Ui(nullptr, "Locked").Size(100, 100).Pos(-700, 400).Color({1, 1, 1, 1}).Button();
    locked->GetComponent<Button>()->interactable = false;
    EXPECT_FALSE(Run("click Locked\n", error));
    EXPECT_EQ(error,
              "s.txt:1: click Locked: no control a pointer can reach has that name or label; candidates:\n"
              "  Locked (not interactable)");
    EXPECT_FALSE(Run("type Ana\n", error));
    EXPECT_EQ(error, "s.txt:1: type: no text input is being edited (click it first)");
    EXPECT_FALSE(Run("key NoSuchKey\n", error));
    EXPECT_EQ(error, "s.txt:1: key NoSuchKey: no key has that name");
}

// The real program, headless: no --frames needed; the exit code and the line of a failure.
TEST(QuizroomScript, RunsTheRealGameHeadlessAndReportsAFailedLine) {
    TempDir dir;
    auto run = [&](const std::string& script, const std::string& extra, std::string& output) {
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before the program starts.
        std::ofstream(dir / "script.txt") << script;
        return RunQuizroom("--headless --data-dir " + dir / "data" + " --script " + dir / "script.txt" + extra, output);
    };
    std::string output;
    ASSERT_EQ(
        run("frames 3\nseconds 1\ntree " + dir / "tree.json" + "\n", " --frame-stats " + dir / "stats.csv", output), 0)
        << output;
    Json tree = Json::parse(std::ifstream(dir / "tree.json"));
    bool gameScene = false;
    for (auto& root : tree) gameScene = gameScene || root["name"] == "GameScene";
    EXPECT_TRUE(gameScene) << "the loading scene handed over to the game scene";
    std::ifstream stats(dir / "stats.csv");
    std::string header, row;
    std::getline(stats, header);
    EXPECT_EQ(header, "frame,update_ms,draw_ms");
    int rows = 0;
    while (std::getline(stats, row)) ++rows;
    // Three frames plus one second of 60 make 63. It is a lower limit, so frames drawn beyond
    // those the script asks for do no harm.
    EXPECT_GE(rows, 63);

    EXPECT_EQ(run("frames 2\n\nclick Nowhere\nframes 5\n", "", output), 3);
    EXPECT_NE(output.find("script.txt:3: click Nowhere"), std::string::npos) << output;
    EXPECT_EQ(run("frames 2\nfly\n", "", output), 3);
    EXPECT_NE(output.find("script.txt:2: unknown command 'fly'"), std::string::npos) << output;
}

}  // namespace
