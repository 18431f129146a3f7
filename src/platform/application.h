#pragma once

#include <string>

// Process-wide facts: where data lives, what kind of build runs, and quitting.
class Application {
public:
    struct Options {
        std::string dataDir;     // persistent data folder; empty: QUIZROOM_DATA_DIR, then XDG
        std::string appDataDir;  // application data folder; empty: the assets folder
        bool developmentBuild = false;
        bool verbose = false;  // diagnostic lines on the console (development builds always)
    };
    // Sets the folders and flags; creates the persistent data folder.
    static void Configure(const Options& options);

    // Persistent data folder, without a trailing separator (downloads, settings store, log).
    static const std::string& persistentDataPath();
    // Application data folder: the assets that ship (Resources/, fonts/).
    static const std::string& dataPath();
    static bool isDevelopmentBuild();
    // Diagnostic lines (the log and the console's information lines) reach the console.
    static bool isVerbose();
    // Ends the frame loop after the current frame.
    static void Quit();

    static std::string DefaultPersistentDataPath();
    static std::string DefaultDataPath();
};
