/*
 * Writes events as JSON lines to one file shared by the whole process. Open and Close change the
 * handle and the path together, and Emit returns at once while the handle is null.
 */
#include "support/event_log.h"

#include <cstdio>

#include "platform/console.h"
#include "platform/engine.h"

namespace {
std::FILE* file = nullptr;
std::string openPath;
}  // namespace

bool EventLog::Open(const std::string& path) {
    Close();
    file = std::fopen(path.c_str(), "w");
    if (!file) Console::Error("The event log cannot be written to " + path);
    openPath = file ? path : std::string();
    return file != nullptr;
}

void EventLog::Close() {
    if (file) std::fclose(file);
    file = nullptr;
    openPath.clear();
}

bool EventLog::isOpen() { return file != nullptr; }

const std::string& EventLog::path() { return openPath; }

void EventLog::Emit(const std::string& event, const Json& fields) {
    if (!file) return;
    Json line;
    line["event"] = event;
    line["frame"] = Engine::Current() ? Time::frameCount() : 0;
    line["time"] = Engine::Current() ? Time::time() : 0.0f;
    // Copied after the standard keys, so a field called "event", "frame" or "time" replaces the
    // standard value.
    if (fields.is_object())
        for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
    // Invalid UTF-8 is replaced, because dump would otherwise throw on it.
    std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
    std::fwrite(text.data(), 1, text.size(), file);
    std::fflush(file);
}
