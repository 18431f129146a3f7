// The built game program, run as a user runs it.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "test_support.h"

namespace {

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

// A development build writes its log file in the data folder; a release build writes none.
TEST(GameProgram, TheLogFileIsWrittenInDevelopmentBuildsOnly) {
    TempDir dir;
    // Nothing answers on port 9: the loading scene gives up at once and the game scene starts.
    const std::string run = "--headless --frames 60 --server http://127.0.0.1:9 --data-dir '";
    Outcome dev = Game(dir, run + (dir / "dev") + "' --dev");
    EXPECT_EQ(dev.code, 0) << dev.err;
    const std::string logPath = "Log Path: " + (dir / "dev/LogData.txt");
    EXPECT_NE(dev.err.find(logPath), std::string::npos) << dev.err;
    EXPECT_EQ(dev.err.find(logPath), dev.err.rfind(logPath)) << "one log, told once: " << dev.err;
    std::ifstream in(dir / "dev/LogData.txt");
    std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find(" : Get Local Data"), std::string::npos) << log;
#ifndef QUIZROOM_DEV_BUILD
    Outcome release = Game(dir, run + (dir / "release") + "'");
    EXPECT_EQ(release.code, 0) << release.err;
    EXPECT_TRUE(std::filesystem::exists(dir / "release/settings.sqlite"));
    EXPECT_FALSE(std::filesystem::exists(dir / "release/LogData.txt"));
#endif
}

}  // namespace
