#include <gtest/gtest.h>

#include "CommandLine.h"

namespace mf {
namespace {

using Args = std::vector<std::string>;

TEST(CommandLine, ReadsEveryOption) {
    CommandLine line = CommandLine::parse(
        {"--headless", "--prefs",       "p.json",       "--analytics", "-",        "--trace",
         "t.txt",      "--script",      "s.txt",        "--level",     "7",        "--crocodile",
         "2",          "--max-seconds", "12.5",         "--frame-dt",  "0.02",     "--log-level",
         "debug",      "--offline",     "--autoplay",   "--levels",    "3-9",      "--window",
         "1280x720",   "--fullscreen",  "--screenshot", "2.5",         "shot.png", "--stats",
         "--quality",  "medium"});
    EXPECT_TRUE(line.headless);
    EXPECT_EQ(line.prefs, std::filesystem::path("p.json"));
    EXPECT_EQ(line.analytics, "-");
    EXPECT_EQ(line.trace, "t.txt");
    EXPECT_EQ(line.script, std::filesystem::path("s.txt"));
    EXPECT_EQ(line.level, 7);
    EXPECT_EQ(line.crocodile, 2);
    EXPECT_EQ(line.maxSeconds, 12.5);
    EXPECT_DOUBLE_EQ(line.frameSeconds, 0.02);
    EXPECT_EQ(line.logLevel, LogLevel::Debug);
    EXPECT_TRUE(line.offline && line.autoplay && line.fullscreen && line.stats);
    EXPECT_EQ(line.levels, (CommandLine::Range{3, 9}));
    EXPECT_EQ(line.window, (CommandLine::Size{1280, 720}));
    EXPECT_EQ(line.screenshot, (CommandLine::Screenshot{2.5, "shot.png"}));
    EXPECT_EQ(CommandLine::parse({"--jobs", "4"}).jobs, 4);
    EXPECT_EQ(line.quality, "medium");
}

TEST(CommandLine, DefaultsWithoutOptions) {
    CommandLine line = CommandLine::parse({});
    EXPECT_FALSE(line.headless);
    EXPECT_FALSE(line.level);
    EXPECT_FALSE(line.maxSeconds);
    EXPECT_DOUBLE_EQ(line.frameSeconds, 1.0 / 60.0);
    EXPECT_EQ(line.logLevel, LogLevel::Warn);
    EXPECT_EQ(line.quality, "auto");
    EXPECT_TRUE(CommandLine::parse({"--help"}).help);
    EXPECT_TRUE(CommandLine::parse({"--version"}).version);
    EXPECT_EQ(CommandLine::parse({"--level", "-3"}).level, -3) << "any stored number, the game copes";
}

TEST(CommandLine, RefusesWhatItDoesNotUnderstand) {
    const std::pair<Args, const char*> table[] = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"headless"}, "unknown option \"headless\""},
        {{"--prefs"}, "--prefs needs a value"},
        {{"--prefs", ""}, "--prefs needs a file"},
        {{"--level", "seven"}, "--level takes a whole number"},
        {{"--level", "7x"}, "--level takes a whole number"},
        {{"--level", "99999999999"}, "--level takes a whole number"},
        {{"--crocodile", "1.5"}, "--crocodile takes a whole number"},
        {{"--max-seconds", "-1"}, "--max-seconds takes a number of seconds"},
        {{"--max-seconds", "nan"}, "--max-seconds takes a number of seconds"},
        {{"--frame-dt", "0"}, "--frame-dt takes a number of seconds above 0"},
        {{"--frame-dt", "2"}, "--frame-dt takes at most 1 second"},
        {{"--log-level", "loud"}, "--log-level takes error, warn, info or debug"},
        {{"--levels", "5"}, "--levels takes A-B"},
        {{"--levels", "9-3"}, "runs backwards"},
        {{"--levels", "0-3"}, "--levels takes a whole number from 1 to 25"},
        {{"--window", "1280"}, "--window takes WxH"},
        {{"--window", "0x720"}, "--window takes a whole number"},
        {{"--screenshot", "2"}, "--screenshot needs a value"},
        {{"--jobs", "0"}, "--jobs takes a whole number from 1 to 256"},
        {{"--jobs"}, "--jobs needs a value"},
        {{"--quality", "ultra"}, "--quality takes low, medium, high or auto"},
        {{"--quality"}, "--quality needs a value"},
    };
    for (const auto& [args, message] : table) {
        try {
            CommandLine::parse(args);
            ADD_FAILURE() << args.front() << " accepted";
        } catch (const UsageError& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
            EXPECT_EQ(std::string(error.what()).find('\n'), std::string::npos) << "one line";
        }
    }
}

}  // namespace
}  // namespace mf
