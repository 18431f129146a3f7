/*
 * Feeds argument lists to ParseOptions and checks the error text left in the returned Options,
 * then the values stored from one valid list.
 */
#include "app/options.h"

#include <gtest/gtest.h>

namespace {

// A value starting with two dashes counts as missing: in --data-dir --frames 5, the error names
// --data-dir rather than taking --frames as the folder.
TEST(Options, ValuesAreCheckedAsTheyAreRead) {
    struct Case {
        std::vector<std::string> args;
        const char* error;  // part of the error; empty: accepted
    } cases[] = {
        {{"--frames", "3", "--screenshot", "shot.png"}, ""},
        {{"--screenshot", "Shot.PNG"}, ""},
        {{"--data-dir", "--frames", "5"}, "--data-dir needs a value, not the option '--frames'"},
        {{"--screenshot", "--headless"}, "--screenshot needs a value, not the option '--headless'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "0"}, "--frames takes a whole number of frames, 1 or more, not '0'"},
        {{"--frames", "-2"}, "1 or more, not '-2'"},
        {{"--frames", "ten"}, "not 'ten'"},
        {{"--screenshot", "shot.jpg"},
         "--screenshot writes a PNG picture: give a file name ending in .png, not "
         "'shot.jpg'"},
        {{"--screenshot", "shot"}, "ending in .png"},
        {{"--wat"}, "unknown option '--wat'"},
    };
    for (auto& c : cases) {
        Options o = ParseOptions(c.args);
        // Accepted rows need their own exact check, since searching for an empty string succeeds
        // in any message.
        if (*c.error == '\0') {
            EXPECT_EQ(o.error, "") << c.args[0];
        } else {
            EXPECT_NE(o.error.find(c.error), std::string::npos) << o.error;
        }
    }
    // The rows above look only at errors; this list checks that values reach their fields, with
    // "3" converted to a number.
    Options o = ParseOptions({"--frames", "3", "--screenshot", "shot.png", "--data-dir", "-d"});
    EXPECT_EQ(o.frames, 3);
    EXPECT_EQ(o.screenshot, "shot.png");
    EXPECT_EQ(o.dataDir, "-d");  // one dash is a name like any other
}

}  // namespace
