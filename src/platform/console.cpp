/*
 * Echoes a line to standard error if the settings allow, then hands it to the sinks in id order;
 * one mutex guards settings and sinks.
 */
#include "platform/console.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace {
struct State {
    std::mutex mutex;
    std::map<int, Console::Sink> sinks;
    int next = 1;
    bool echo = true;
    bool verbose = false;
};
State& S() {
    // Built on first use, so static initialisers elsewhere can already log.
    static State s;
    return s;
}
}  // namespace

void Console::Write(Level level, const std::string& line) {
    auto& s = S();
    std::map<int, Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        if (s.echo && (s.verbose || level != Level::Info)) {
            const char* prefix = level == Level::Error ? "error: " : level == Level::Warning ? "warning: " : "";
            std::fprintf(stderr, "%s%s\n", prefix, line.c_str());
        }
        // Copied so that sinks run unlocked: one that logs or removes itself would otherwise
        // deadlock.
        sinks = s.sinks;
    }
    for (auto& [id, sink] : sinks) sink(level, line);
}

int Console::AddSink(Sink sink) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.sinks[s.next] = std::move(sink);
    return s.next++;
}

void Console::RemoveSink(int id) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    // An unknown id does nothing; a Write that already copied the map still calls the removed
    // sink.
    s.sinks.erase(id);
}

void Console::SetEchoToStderr(bool echo) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

void Console::SetVerbose(bool verbose) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.verbose = verbose;
}
