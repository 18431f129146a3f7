// The real game, headless, driven by a script as a teacher would: home, settings, credits, a
// volume, quit; the volume is then in the settings store and the changes in the event log.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <vector>

#include "platform/json.h"
#include "platform/prefs.h"
#include "run_quizroom.h"
#include "test_support.h"

namespace {

TEST(GameScript, SettingsAndCreditsByClickAndTheVolumeIsStored) {
    TempDir dir;
    // The music slider: second row of the settings card, 520 units wide, centred at x = 190.
    std::ofstream(dir / "script.txt") << "seconds 5\n"
                                         "click Settings\n"
                                         "seconds 1\n"
                                         "click Credits\n"
                                         "seconds 1\n"
                                         "click Back\n"
                                         "seconds 1\n"
                                         "click-at 116 94\n"
                                         "seconds 0.5\n"
                                         "click Back\n"
                                         "seconds 1\n"
                                         "quit\n";
    std::string output;
    ASSERT_EQ(RunQuizroom("--headless --data-dir " + dir / "data" + " --server http://127.0.0.1:9 --script " +
                              dir / "script.txt" + " --events " + dir / "events.jsonl",
                          output),
              0)
        << output;

    ASSERT_TRUE(Prefs::Open(dir / "data/settings.sqlite"));
    EXPECT_NEAR(Prefs::GetFloat("musicSound", -1), (116.0f + 70) / 520, 0.01f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("fxSound", -1), 1);
    Prefs::Close();

    std::vector<std::string> changes;
    std::ifstream events(dir / "events.jsonl");
    for (std::string line; std::getline(events, line);) {
        Json e = Json::parse(line);
        if (e["event"] == "screen" || e["event"] == "popup")
            changes.push_back(e["event"].get<std::string>() + " " + e["index"].dump());
    }
    EXPECT_EQ(changes, (std::vector<std::string>{"screen 8", "screen 0", "popup 1", "popup 2", "popup 1", "popup -1"}));
}

}  // namespace
