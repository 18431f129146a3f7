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

class Text;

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
    // The debug panel's text views; each may be absent.
    Ref<Text> currentText;      // the last message
    Ref<Text> allText;          // the transcript of all messages
    Ref<Text> frameRate;        // the measured frame rate, or "Config" right after a change
    Ref<Text> qualitySettings;  // "Quality: " and the current level's name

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

    // Quality levels (development builds). The settings-store key of the chosen level.
    static constexpr const char* qualityPreferenceKey = "QualitySettings";
    // Logs the graphics tier and level, shows the level and stores it.
    void PrintQualitySettings();
    // Stores the current level and flushes the settings store.
    static void SaveQualityPreference();
    void SetQualitySettings(int level);
    // One level up (true) or down; bound to debug controls.
    void AdjustedQualityButton(bool upgrade);
    // Below 25 frames per second: one level down; exactly 60: one up; else nothing (false).
    bool UpdateResolution(float valor);

    // What the panel shows, kept also when it has no text views.
    const std::string& lastMessage() const { return currentText_; }
    const std::string& transcript() const { return allText_; }
    const std::string& frameRateLabel() const { return frameRate_; }
    const std::string& qualityLabel() const { return qualitySettings_; }

    // Frame-rate samples: one every sampleInterval seconds, decided on over sampleWindow samples.
    static constexpr float sampleInterval = 0.5f;
    static constexpr size_t sampleWindow = 10;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Routine FrameRateCheck();
    void Show(Ref<Text>& view, std::string& mirror, std::string value);

    std::string currentText_;
    std::string allText_;
    std::string frameRate_;
    std::string qualitySettings_;
};
