/*
 * Keeps an on-screen log with the frame rate and the quality level, and can append messages to a
 * local file. PrintLog is the static way in: it needs the live manager, which Awake sets in
 * development builds, and hands the file write to a separate host component as a routine. Texts
 * are kept in mirror strings beside their views, so a view attached after Awake can still be
 * filled in Start. A sampling routine measures the frame rate and may move the quality level,
 * which is saved on each change.
 */
#include "support/log_manager.h"

#include <cmath>
#include <ctime>
#include <fstream>

#include "platform/application.h"
#include "platform/console.h"
#include "platform/engine.h"
#include "platform/gfx/quality_settings.h"
#include "platform/gfx/text.h"
#include "platform/prefs.h"
#include "platform/view_object.h"

namespace {

LogManager* live = nullptr;
// Runs the file-writing routines; while it is null or inactive, messages reach the screen but not
// the file.
Ref<Component> fileLogHost;

std::string Now(const char* pattern) {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char text[128];
    size_t n = std::strftime(text, sizeof text, pattern, &local);
    // Built from the returned length: strftime gives 0 when the text does not fit, and the
    // buffer's contents are then unspecified.
    return std::string(text, n);
}

// The invariant culture's long patterns: the log reads the same on every machine.
std::string LongTime() { return Now("%H:%M:%S"); }
std::string LongDate() { return Now("%A, %d %B %Y"); }

// A whole number with group separators: 1234.6 -> "1,235".
std::string Grouped(double value) {
    long long n = std::llround(value);
    std::string digits = std::to_string(n < 0 ? -n : n), out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes where the digits still to come are a multiple of three: in 1235 that is
        // before the 2.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return n < 0 ? "-" + out : out;
}

}  // namespace

LogManager::~LogManager() {
    // The comparison keeps an old manager from clearing the pointer of a newer one that has taken
    // its place.
    if (live == this) live = nullptr;
}

LogManager* LogManager::Instance() { return live; }

void LogManager::SetFileLogHost(Component* host) { fileLogHost = host; }

void LogManager::PrintLog(const std::string& msg, bool cloneConsole) {
    // Without verbose output the message is dropped entirely, the console and the file included.
    if (!Application::isVerbose()) return;
    if (!live) {
        Console::Log("Not has Log instance => msg: [" + msg + "]");
        return;
    }
    if (cloneConsole) Console::Log(msg);
    live->RegisterLog(msg);
    Component* host = fileLogHost.Get();
    if (live->saveLocalFile && host && host->isActiveAndEnabled()) host->StartRoutine(live->RegisterLocalLog(msg));
}

// The mirror is updated even when there is no view, so that Start can show the text later.
void LogManager::Show(Ref<Text>& view, std::string& mirror, std::string value) {
    mirror = std::move(value);
    if (view) view->text = mirror;
}

void LogManager::RegisterLog(const std::string& msg) {
    Show(currentText, currentText_, msg);
    // Appended in place instead of through Show, because the history is kept and only the new
    // entry is added.
    allText_ += GetFullMessage(msg);
    if (allText) allText->text = allText_;
}

std::string LogManager::GetFullMessage(const std::string& msg) {
    // Appended piece by piece: "text" + temporary trips GCC 12's -Wrestrict in optimised builds.
    std::string line = "\n";
    line.append(LongTime()).append(" : ").append(msg).append("\n");
    return line;
}

std::string LogManager::GetFullLocalMessage(const std::string& msg) {
    return LongDate() + "  " + LongTime() + " : " + msg;
}

std::string LogManager::GetLocalLogPath() { return Application::persistentDataPath() + "/LogData.txt"; }

// Takes the message by value: a coroutine may run after the caller's string is gone, and a
// reference would then dangle.
Routine LogManager::RegisterLocalLog(std::string msg) {
    // Appending gives the bytes a whole rewrite of the old text would, at a cost that does not
    // grow with the file.
    std::ofstream file(GetLocalLogPath(), std::ios::binary | std::ios::app);
    file << '\n' << GetFullLocalMessage(msg) << '\n';
    if (!file) Console::Warning("Cannot write the log file " + GetLocalLogPath() + ": check the folder's permissions");
    co_return;
}

void LogManager::Awake() {
    if (Application::isDevelopmentBuild()) {
        // Must come before PrintQualitySettings, whose message goes through PrintLog and needs a
        // live manager.
        live = this;
        Show(currentText, currentText_, "");
        Show(allText, allText_, "");
        // Applies the stored level, or the current one again when none is stored.
        QualitySettings::SetQualityLevel(Prefs::GetInt(qualityPreferenceKey, QualitySettings::GetQualityLevel()));
        PrintQualitySettings();
        StartRoutine(FrameRateCheck());
        if (isPersistent) viewObject()->DontDestroyOnLoad();
    }
    if (saveLocalFile) Console::Log("Log Path: " + GetLocalLogPath());
}

// The scene hands over the panel's text views after creation: show what creation wrote.
void LogManager::Start() {
    for (auto [view, mirror] : {std::pair{&currentText, &currentText_}, std::pair{&allText, &allText_},
                                std::pair{&frameRate, &frameRate_}, std::pair{&qualitySettings, &qualitySettings_}})
        if (*view) (*view)->text = *mirror;
}

// The quality methods end here after changing the level, so the log, the panel and the stored
// preference stay in step.
void LogManager::PrintQualitySettings() {
    if (!Application::isDevelopmentBuild()) return;
    std::string level = QualitySettings::currentName();
    PrintLog("Graphics tier: " + Graphics::TierName(Graphics::activeTier()) + "\nQualitySettings level: " + level,
             false);
    Show(qualitySettings, qualitySettings_, "Quality: " + level);
    SaveQualityPreference();
}

void LogManager::SaveQualityPreference() {
    Prefs::SetInt(qualityPreferenceKey, QualitySettings::GetQualityLevel());
    // Written out at once, so the choice does not depend on a later save.
    Prefs::Save();
}

void LogManager::SetQualitySettings(int level) {
    QualitySettings::SetQualityLevel(level);
    PrintQualitySettings();
}

void LogManager::AdjustedQualityButton(bool upgrade) {
    if (upgrade)
        QualitySettings::IncreaseLevel();
    else
        QualitySettings::DecreaseLevel();
    PrintQualitySettings();
}

bool LogManager::UpdateResolution(float valor) {
    if (valor < 25)
        QualitySettings::DecreaseLevel();
    else if (valor == 60)
        QualitySettings::IncreaseLevel();
    else
        return false;
    // The true that follows tells FrameRateCheck that the level was adjusted and its samples are
    // out of date.
    PrintQualitySettings();
    return true;
}

// Takes one sample per interval into a sliding window and reports only once the window is full. It
// runs without end, as a routine started in Awake.
Routine LogManager::FrameRateCheck() {
    std::vector<float> samples;
    for (;;) {
        co_await WaitSeconds{sampleInterval};
        // Real frame time: a paused game (time scale 0) still has a frame rate.
        float frame = Time::unscaledDeltaTime();
        // A frame time of zero would divide by zero, so that sample is left out.
        if (frame <= 0) continue;
        samples.push_back(1 / frame);
        if (samples.size() > sampleWindow) samples.erase(samples.begin());
        if (samples.size() != sampleWindow) continue;
        float sum = 0;
        for (float s : samples) sum += s;
        // The mean of the rates, not of the frame times: samples of 30 and 60 give 45. Rounding is
        // for display only; the quality check gets the exact average.
        float average = sum / static_cast<float>(samples.size());
        Show(frameRate, frameRate_, Grouped(average));
        if (automaticAdjusteQuality && UpdateResolution(average)) {
            // These samples belong to the old level. Starting over means a full new window has to
            // pass before the next adjustment, and "Config" stays on display until then.
            samples.clear();
            Show(frameRate, frameRate_, "Config");
        }
    }
}

void LogManager::OnDestroy() {
    if (live == this) live = nullptr;
}
