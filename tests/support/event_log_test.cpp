/*
 * Writes events to a log file and reads them back as JSON, one object per line. Emit has an effect
 * only between Open and Close, and each line must be readable at once, while the log is still
 * open.
 */
#include "support/event_log.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/console.h"
#include "test_support.h"

namespace {

// `parse` throws on a broken line, so a half-written event fails the test.
std::vector<Json> Lines(const std::string& path) {
    std::vector<Json> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) out.push_back(Json::parse(line));
    return out;
}

TEST(EventLog, WritesOneFlushedJsonLinePerEventWhileOpen) {
    TempDir dir;
    // 0.125 is exact in binary, so the logged time can be compared for equality.
    auto engine = MakeTestEngine(0.125);
    EventLog::Emit("screen", {{"index", 1}});  // not open: nothing, no harm
    ASSERT_TRUE(EventLog::Open(dir / "events.jsonl"));
    engine->Frame();
    EventLog::Emit("screen", {{"index", 3}, {"last", 0}});
    EventLog::Emit("question", {{"theme", "Animais \xff"}, {"players", {1, 4}}});  // a broken byte is replaced
    // Readable before the log is closed (a killed run keeps it).
    auto lines = Lines(dir / "events.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], Json::parse(R"({"event":"screen","frame":1,"time":0.125,"index":3,"last":0})"));
    EXPECT_EQ(lines[1]["players"], Json::parse("[1, 4]"));
    EXPECT_EQ(lines[1]["theme"].get<std::string>().substr(0, 8), "Animais ");
    EventLog::Close();
    EventLog::Emit("screen", {{"index", 0}});
    EXPECT_EQ(Lines(dir / "events.jsonl").size(), 2u);

    Console::SetEchoToStderr(false);
    // Open does not create missing folders; it returns false and the log stays closed.
    EXPECT_FALSE(EventLog::Open(dir / "no/such/folder/events.jsonl"));
    Console::SetEchoToStderr(true);
    EXPECT_FALSE(EventLog::isOpen());
}

}  // namespace
