#include "app/options.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

#include "test_support.h"

namespace {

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
        if (*c.error == '\0') {
            EXPECT_EQ(o.error, "") << c.args[0];
        } else {
            EXPECT_NE(o.error.find(c.error), std::string::npos) << o.error;
        }
    }
    Options o = ParseOptions({"--frames", "3", "--screenshot", "shot.png", "--data-dir", "-d"});
    EXPECT_EQ(o.frames, 3);
    EXPECT_EQ(o.screenshot, "shot.png");
    EXPECT_EQ(o.dataDir, "-d");  // one dash is a name like any other
}

struct Outcome {
    int code;
    std::string err;
};

Outcome Game(const TempDir& dir, const std::string& args, const std::string& env = "SDL_AUDIODRIVER=dummy") {
    std::string command = env + " SDL_VIDEODRIVER=offscreen " QUIZROOM_BIN_DIR "/quizroom " + args + " 2>'" +
                          (dir / "err.txt") + "' >/dev/null";
    int status = std::system(command.c_str());
    std::ifstream in(dir / "err.txt");
    std::string err((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, err};
}

// The sound test on what is not a sound file says so and exits 1; it never dies.
TEST(SoundTest, WhatIsNotASoundFileIsAClearError) {
    TempDir dir;
    std::ofstream(dir / "text.wav") << "not a sound";
    struct Case {
        std::string path;
        const char* says;
    } cases[] = {
        {dir.str(), "is a folder, not a sound file"},
        {dir / "absent.wav", "there is no file"},
        {dir / "text.wav", "not a WAV (RIFF/WAVE) file"},
    };
    for (auto& c : cases) {
        Outcome r = Game(dir, "--sound-test '" + c.path + "'");
        EXPECT_EQ(r.code, 1) << c.path << ": " << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

TEST(SoundTest, WithoutASoundDeviceTheMessageNamesTheDummyDriver) {
    TempDir dir;
    // A RIFF/WAVE file of one silent 8-bit frame.
    const unsigned char wav[] = {'R', 'I', 'F', 'F', 37,  0,   0,   0,   'W',  'A',  'V', 'E', 'f',  'm',  't', ' ',
                                 16,  0,   0,   0,   1,   0,   1,   0,   0x40, 0x1F, 0,   0,   0x40, 0x1F, 0,   0,
                                 1,   0,   8,   0,   'd', 'a', 't', 'a', 1,    0,    0,   0,   0x80, 0};
    std::ofstream(dir / "one.wav", std::ios::binary).write(reinterpret_cast<const char*>(wav), sizeof wav);
    Outcome r = Game(dir, "--sound-test '" + (dir / "one.wav") + "'", "SDL_AUDIODRIVER=no-such-driver");
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.err.find("SDL_AUDIODRIVER=dummy"), std::string::npos) << r.err;
    EXPECT_EQ(Game(dir, "--sound-test '" + (dir / "one.wav") + "'").code, 0);
}

}  // namespace
