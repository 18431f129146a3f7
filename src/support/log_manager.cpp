#include "support/log_manager.h"

#include <ctime>
#include <fstream>

#include "platform/application.h"
#include "platform/console.h"
#include "platform/view_object.h"

namespace {

LogManager* live = nullptr;
Ref<Component> fileLogHost;

std::string Now(const char* pattern) {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char text[128];
    size_t n = std::strftime(text, sizeof text, pattern, &local);
    return std::string(text, n);
}

// The invariant culture's long patterns: the log reads the same on every machine.
std::string LongTime() { return Now("%H:%M:%S"); }
std::string LongDate() { return Now("%A, %d %B %Y"); }

}  // namespace

LogManager::~LogManager() {
    if (live == this) live = nullptr;
}

LogManager* LogManager::Instance() { return live; }

void LogManager::SetFileLogHost(Component* host) { fileLogHost = host; }

void LogManager::PrintLog(const std::string& msg, bool cloneConsole) {
    if (!Application::isDevelopmentBuild()) return;
    if (!live) {
        Console::Log("Not has Log instance => msg: [" + msg + "]");
        return;
    }
    if (cloneConsole) Console::Log(msg);
    live->RegisterLog(msg);
    Component* host = fileLogHost.Get();
    if (live->saveLocalFile && host && host->isActiveAndEnabled()) host->StartRoutine(live->RegisterLocalLog(msg));
}

void LogManager::RegisterLog(const std::string& msg) {
    currentText_ = msg;
    allText_ += GetFullMessage(msg);
}

std::string LogManager::GetFullMessage(const std::string& msg) { return "\n" + LongTime() + " : " + msg + "\n"; }

std::string LogManager::GetFullLocalMessage(const std::string& msg) {
    return LongDate() + "  " + LongTime() + " : " + msg;
}

std::string LogManager::GetLocalLogPath() { return Application::persistentDataPath() + "/LogData.txt"; }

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
        live = this;
        currentText_.clear();
        allText_.clear();
        if (isPersistent) viewObject()->DontDestroyOnLoad();
    }
    if (saveLocalFile) Console::Log("Log Path: " + GetLocalLogPath());
}

void LogManager::OnDestroy() {
    if (live == this) live = nullptr;
}
