#pragma once

// The program's one channel for diagnostic messages. In development builds it keeps the last
// message and a transcript for the debug panel, can mirror messages to the console and append
// them to "LogData.txt" in the persistent data folder; in release builds nothing is logged.
// The same component measures the frame rate and manages the graphics quality level.

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/routine.h"

class LogManager : public Component {
public:
    // Scene settings, given at creation because they are read when the component is created.
    struct Settings {
        bool automaticAdjusteQuality = false;  // let the frame-rate check change the quality level
        bool isPersistent = false;             // keep the component across scene loads
        bool saveLocalFile = false;            // append messages to the log file
    };
    LogManager() = default;
    explicit LogManager(Settings settings)
        : automaticAdjusteQuality(settings.automaticAdjusteQuality),
          isPersistent(settings.isPersistent),
          saveLocalFile(settings.saveLocalFile) {}
    ~LogManager() override;

    bool automaticAdjusteQuality = false;
    bool isPersistent = false;
    bool saveLocalFile = false;

    // The live component (development builds only), or null.
    static LogManager* Instance();

    // Release build: nothing. Otherwise: the console (always when no component is live, with a
    // wrapper; when `cloneConsole` otherwise), the debug panel, and the log file when the
    // component saves files and the application object is live and active.
    static void PrintLog(const std::string& msg, bool cloneConsole);

    // The application object on which file entries are written (a frame routine each). The
    // catalogue's GameManager registers itself; null clears it.
    static void SetFileLogHost(Component* host);

    // Sets the last message and appends its transcript line.
    void RegisterLog(const std::string& msg);
    // "\n<long time> : <msg>\n": the transcript line.
    static std::string GetFullMessage(const std::string& msg);
    // "<long date>  <long time> : <msg>": the log file entry.
    static std::string GetFullLocalMessage(const std::string& msg);
    // Persistent data folder + "/LogData.txt".
    static std::string GetLocalLogPath();
    // Appends "\n<entry>\n" to the log file, in one step.
    Routine RegisterLocalLog(std::string msg);

    // What the debug panel shows.
    const std::string& currentText() const { return currentText_; }
    const std::string& allText() const { return allText_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::string currentText_;
    std::string allText_;
};
