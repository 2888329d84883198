/*
 * Checks the event log: how one event becomes a line of JSON, and how the stream and file sinks
 * write such lines. AnalyticsSink::line() is tested alone with given times. The sinks get a clock
 * function in most tests, so their whole output can be compared as text. The file tests go on to
 * appending, a path that cannot be opened, and moving a full file aside; trouble with the file is
 * told in a separate warnings stream and never thrown at the code that logs.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "TempFolder.h"
#include "engine/io/AnalyticsSink.h"

namespace mf {
namespace {
namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::system_clock;

// Makes a clock reading from milliseconds since 1970 UTC; negative values lie before it.
system_clock::time_point at(int64_t millisSinceEpoch) {
    return system_clock::time_point(milliseconds(millisSinceEpoch));
}

TEST(AnalyticsSink, LineHasUtcTimeWithMillisecondsAndTheEventName) {
    struct Case {
        int64_t millis;
        std::string name;
        std::string line;
    };
    // The -1 row needs rounding down to the second: it is 999 ms into the last second of 1969,
    // where rounding toward zero would give a negative fraction. The leap day row checks the
    // calendar. In the raw strings a backslash stays a character, so the last row expects the
    // escapes themselves in the line.
    const std::vector<Case> table = {
        {0, "LevelStart0", R"({"time": "1970-01-01T00:00:00.000Z", "event": "LevelStart0"})"},
        {1714566896789, "LevelStart7", R"({"time": "2024-05-01T12:34:56.789Z", "event": "LevelStart7"})"},
        {1709251199999, "LevelComplete12",
         R"({"time": "2024-02-29T23:59:59.999Z", "event": "LevelComplete12"})"},
        {-1, "LevelFail1", R"({"time": "1969-12-31T23:59:59.999Z", "event": "LevelFail1"})"},
        {5, "say \"hi\"\n", R"({"time": "1970-01-01T00:00:00.005Z", "event": "say \"hi\"\n"})"},
    };
    for (const auto& c : table) {
        EXPECT_EQ(AnalyticsSink::line(at(c.millis), c.name), c.line);
        // Parses the expected text to prove that the table itself is valid JSON and that the name
        // survives escaping.
        const auto parsed = nlohmann::json::parse(c.line);
        EXPECT_EQ(parsed.at("event"), c.name);
    }
    // A name that is not UTF-8 still makes a line that parses.
    EXPECT_TRUE(nlohmann::json::parse(AnalyticsSink::line(at(0), "Level\xff")).is_object());
}

TEST(AnalyticsSink, StreamWritesOneFlushedLinePerEvent) {
    std::ostringstream out;
    int64_t now = 1714566896000;
    // The clock moves on by 1 ms at each reading, so .000 and .001 in the output show that it is
    // read once per event.
    AnalyticsStream sink(out, [&] { return at(now++); });
    sink.logEvent("LevelStart7");
    sink.logEvent("LevelFail7");
    EXPECT_EQ(out.str(),
              "{\"time\": \"2024-05-01T12:34:56.000Z\", \"event\": \"LevelStart7\"}\n"
              "{\"time\": \"2024-05-01T12:34:56.001Z\", \"event\": \"LevelFail7\"}\n");
}

TEST(AnalyticsSink, FileAppendsAfterWhatIsThereAndFlushesEachEvent) {
    TempFolder folder;
    // Neither parent folder exists yet; the sink has to create them.
    const fs::path file = folder / "state/mirefang/analytics.jsonl";
    std::ostringstream warnings;
    {
        // The inner scope closes the first sink before the second opens the same file, as two runs
        // of a program would. The second must add to the file and not truncate it.
        JsonLinesFile first(file, warnings, [] { return at(0); });
        first.logEvent("LevelStart7");
    }
    JsonLinesFile second(file, warnings, [] { return at(1000); });
    second.logEvent("LevelComplete7");
    // Read while the sink is still open: the line must already be on disk.
    EXPECT_EQ(readText(file),
              "{\"time\": \"1970-01-01T00:00:00.000Z\", \"event\": \"LevelStart7\"}\n"
              "{\"time\": \"1970-01-01T00:00:01.000Z\", \"event\": \"LevelComplete7\"}\n");
    EXPECT_EQ(warnings.str(), "");
    EXPECT_FALSE(second.dropping());
}

TEST(AnalyticsSink, UnopenableFileWarnsOnceAndDropsEvents) {
    TempFolder folder;
    // A regular file stands where a folder is needed, so the path cannot be made whatever rights
    // the test runs with.
    writeText(folder / "blocker", "a regular file");
    const fs::path file = folder / "blocker/analytics.jsonl";
    std::ostringstream warnings;
    JsonLinesFile sink(file, warnings);
    sink.logEvent("LevelStart1");
    sink.logEvent("LevelFail1");
    EXPECT_TRUE(sink.dropping());
    EXPECT_EQ(readText(folder / "blocker"), "a regular file");
    const std::string said = warnings.str();
    // Two events were dropped but only one line of warning may appear, and it has to name the
    // file.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find(file.string()), std::string::npos) << said;
}

// Each line is 61 bytes: past two lines the file moves to .1 and a new one starts; the
// older .1 is replaced, so at most the newest lines and one old file are kept.
TEST(AnalyticsSink, FileRotatesAtItsSizeKeepingOneOldFile) {
    TempFolder folder;
    const fs::path file = folder / "analytics.jsonl";
    std::ostringstream warnings;
    JsonLinesFile sink(
        file, warnings, [] { return at(0); }, 100);
    for (int level = 1; level <= 5; ++level) sink.logEvent("LevelStart" + std::to_string(level));
    const std::string line = "{\"time\": \"1970-01-01T00:00:00.000Z\", \"event\": \"LevelStart";
    EXPECT_EQ(readText(fs::path(file.string() + ".1")), line + "3\"}\n" + line + "4\"}\n");
    EXPECT_EQ(readText(file), line + "5\"}\n");
    EXPECT_EQ(warnings.str(), "");
}

// Where the old file cannot be replaced (here a folder holds its name) the log warns once and
// grows on in the same file, losing nothing.
TEST(AnalyticsSink, FileThatCannotRotateWarnsOnceAndKeepsAppending) {
    TempFolder folder;
    const fs::path file = folder / "analytics.jsonl";
    fs::create_directories(folder / "analytics.jsonl.1");
    // With something inside, the folder can be neither replaced by a rename nor removed as an
    // empty one.
    writeText(folder / "analytics.jsonl.1" / "kept", "in the way");
    std::ostringstream warnings;
    JsonLinesFile sink(
        file, warnings, [] { return at(0); }, 100);
    // The limit is passed after the second line, so several later events find the file too large;
    // still only one warning may come of it.
    for (int level = 1; level <= 5; ++level) sink.logEvent("LevelStart" + std::to_string(level));
    const std::string text = readText(file).value_or("");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 5) << text;
    const std::string said = warnings.str();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_FALSE(sink.dropping());
}

}  // namespace
}  // namespace mf
