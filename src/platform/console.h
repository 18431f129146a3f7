#pragma once

#include <functional>
#include <string>

// The platform console: one line per message on standard error. Information lines (diagnostics)
// reach standard error only when verbose; warnings and errors always do. Sinks get every line
// (the sync tool prints them; tests read them).
class Console {
public:
    enum class Level { Info, Warning, Error };
    static void Log(const std::string& line) { Write(Level::Info, line); }
    static void Warning(const std::string& line) { Write(Level::Warning, line); }
    static void Error(const std::string& line) { Write(Level::Error, line); }
    static void Write(Level level, const std::string& line);

    using Sink = std::function<void(Level, const std::string&)>;
    // Adds a sink; returns its id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // Standard error on or off (tests keep their output quiet).
    static void SetEchoToStderr(bool echo);
    // Information lines on standard error too (--dev, --verbose); off by default.
    static void SetVerbose(bool verbose);
};
