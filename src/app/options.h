#pragma once

#include <string>
#include <vector>

// The game's command line.
struct Options {
    long frames = 0;            // run this many frames (1 or more), then quit (0, not given: until the window closes)
    std::string dataDir;        // persistent data folder
    std::string server;         // content server base address (empty: $QUIZROOM_SERVER, else the build's)
    bool dev = false;           // development build behaviour
    bool verbose = false;       // diagnostic lines on the console
    bool gallery = false;       // open the widget gallery instead of the game
    std::string screenshot;     // write the last frame to this PNG file (the name ends in .png)
    std::string soundTest;      // play this sound file, then quit
    std::string script;         // drive the game by this script (app/script.h)
    std::string events;         // write the game's events here as JSON lines
    std::string frameStats;     // write each frame's CPU times here as CSV
    std::string testGame;       // MINUTES:GAMES: start that game once home shows (for tests)
    int width = 0, height = 0;  // --size: the window's and the offscreen surface's (0: their defaults)
    bool fullscreen = false;
    std::string renderer = "auto";  // auto, gpu or software
    bool headless = false;          // draw offscreen, no window
    bool help = false;
    bool version = false;  // print the version and the folders in use, then quit
    std::string error;     // set when the command line is wrong
};

Options ParseOptions(const std::vector<std::string>& args);
std::string UsageText();
