/*
 * Checks the command-line parser against tables of accepted and refused arguments, and then checks
 * its help text against the written documentation. Parsing yields a plain record of settings or
 * throws a UsageError with a one-line message. The documentation tests pull option names out of
 * the README, the usage text and the man page with regular expressions and compare them, so an
 * option added in one place and forgotten in another makes a test fail.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "CommandLine.h"

namespace mf {
namespace {

using Args = std::vector<std::string>;

TEST(CommandLine, ReadsEveryOption) {
    // One argument list carries the options that may stand together, mixing flags, options with
    // one value and --screenshot, which takes two: a time in seconds and a file.
    CommandLine line = CommandLine::parse(
        {"--headless", "--prefs",       "p.json",       "--analytics", "-",        "--trace",
         "t.txt",      "--script",      "s.txt",        "--level",     "7",        "--crocodile",
         "2",          "--max-seconds", "12.5",         "--frame-dt",  "0.02",     "--log-level",
         "debug",      "--offline",     "--autoplay",   "--levels",    "3-9",      "--window",
         "1280x720",   "--fullscreen",  "--screenshot", "2.5",         "shot.png", "--stats",
         "--quality",  "medium",        "--screenshot", "7",           "later.png"});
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
    EXPECT_EQ(line.screenshots, (std::vector<CommandLine::Screenshot>{{2.5, "shot.png"}, {7.0, "later.png"}}))
        << "each picture asked for is kept";
    // Parsed on its own because --jobs and --again refuse each other, as the table of errors
    // further down shows.
    EXPECT_EQ(CommandLine::parse({"--jobs", "4"}).jobs, 4);
    // A single number stands for a range of one, so "1" reads as {1, 1}.
    EXPECT_EQ(CommandLine::parse({"--autoplay", "--again", "1"}).again, (CommandLine::Range{1, 1}));
    EXPECT_EQ(CommandLine::parse({"--autoplay", "--again", "3-5"}).again, (CommandLine::Range{3, 5}));
    EXPECT_EQ(line.quality, "medium");
}

TEST(CommandLine, DefaultsWithoutOptions) {
    CommandLine line = CommandLine::parse({});
    EXPECT_FALSE(line.headless);
    // Level and time limit have no default value; they stay unset, so a caller can tell "not
    // given" from any number, 0 included.
    EXPECT_FALSE(line.level);
    EXPECT_FALSE(line.maxSeconds);
    EXPECT_DOUBLE_EQ(line.frameSeconds, 1.0 / 60.0);
    EXPECT_EQ(line.logLevel, LogLevel::Warn);
    EXPECT_EQ(line.quality, "auto");
    EXPECT_TRUE(CommandLine::parse({"--help"}).help);
    EXPECT_TRUE(CommandLine::parse({"--version"}).version);
    // Unlike --levels, which is held to 1 to 25, a single level may be any whole number, so the
    // argument after it is taken as its value even when it begins with a dash.
    EXPECT_EQ(CommandLine::parse({"--level", "-3"}).level, -3) << "any stored number, the game copes";
}

TEST(CommandLine, RefusesWhatItDoesNotUnderstand) {
    // Each row pairs arguments with a piece of the expected message. Among the edge cases are
    // trailing characters ("7x"), a number too large for a 32-bit int, "nan", which common number
    // parsers accept, ranges that run backwards or lack an end, and options that are valid alone
    // but not together.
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
        {{"--again", "26"}, "--again takes a whole number from 1 to 25"},
        {{"--again", "2-26"}, "--again takes a whole number from 1 to 25"},
        {{"--again", "4-"}, "--again takes a whole number"},
        {{"--again", "5-3"}, "--again 5-3 runs backwards"},
        {{"--jobs", "2", "--again", "1"}, "--again goes with one process"},
        {{"--quality", "ultra"}, "--quality takes low, medium, high or auto"},
        {{"--quality"}, "--quality needs a value"},
    };
    for (const auto& [args, message] : table) {
        try {
            CommandLine::parse(args);
            ADD_FAILURE() << args.front() << " accepted";
        } catch (const UsageError& error) {
            // Only part of the message is compared, so its wording around that part is free, but
            // it must stay on one line.
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
            EXPECT_EQ(std::string(error.what()).find('\n'), std::string::npos) << "one line";
        }
    }
}

}  // namespace
}  // namespace mf

namespace mf {
namespace {

// Collects the long options named in a text, each once. Hyphens inside a name belong to it, so
// "--frame-dt" is one match, while short forms such as "-h" do not match at all.
std::set<std::string> optionsIn(const std::string& text) {
    static const std::regex kOption(R"(--[a-z][a-z-]*)");
    std::set<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), kOption), end; it != end; ++it)
        found.insert(it->str());
    return found;
}

// The README's command line is the contract: every option in it, and every option in the
// usage's synopsis, has its own line of explanation in --help.
TEST(CommandLine, HelpExplainsEveryOptionInALine) {
    std::ifstream readme(std::filesystem::path(MF_CONTENT_DIR) / ".." / "README.md");
    // The extra parentheses round the first iterator are needed: without them the line would
    // declare a function instead of a string. An unreadable file gives an empty text, which the
    // check on the section heading then catches.
    const std::string text((std::istreambuf_iterator<char>(readme)), std::istreambuf_iterator<char>());
    const size_t section = text.find("## Command line");
    ASSERT_NE(section, std::string::npos);
    // The closing fence is searched for from three characters on, past the opening one, which
    // would otherwise be found again.
    const size_t open = text.find("```", section), close = text.find("```", open + 3);
    ASSERT_NE(close, std::string::npos);
    const std::set<std::string> contract = optionsIn(text.substr(open, close - open));
    // Guards against a changed README layout that yields few or no options and would leave the
    // comparisons below with little to check.
    ASSERT_GT(contract.size(), 15u);

    const std::string usage = CommandLine::usage();
    // The synopsis ends at the first blank line; everything after it is read as one explanation
    // per line.
    const size_t synopsisEnd = usage.find("\n\n");
    ASSERT_NE(synopsisEnd, std::string::npos);
    std::set<std::string> wanted = optionsIn(usage.substr(0, synopsisEnd));
    EXPECT_EQ(wanted, contract);
    // The sets should already be equal, but a mismatch above does not stop the test, so the union
    // makes sure options from either side still need an explanation.
    wanted.insert(contract.begin(), contract.end());
    std::istringstream lines(usage.substr(synopsisEnd + 2));
    std::set<std::string> explained;
    for (std::string line; std::getline(lines, line);) {
        // A line is two spaces, an optional short form, the long option with any value names, at
        // least two spaces, then the explanation. For "  -h, --help  text" the second group is
        // "--help". A blank or wrapped line does not match and ends the test.
        static const std::regex kLine(R"(^  (-[a-zA-Z], )?(--[a-z-]+)[^ ]*( [^ ]+)*  +\S.*$)");
        std::smatch match;
        ASSERT_TRUE(std::regex_match(line, match, kLine)) << line;
        EXPECT_TRUE(explained.insert(match[2]).second) << "explained twice: " << line;
    }
    EXPECT_EQ(explained, wanted);
}

// The man page (roff, with its dashes escaped) has a paragraph for every option.
TEST(CommandLine, TheManPageExplainsEveryOption) {
    std::ifstream page(std::filesystem::path(MF_CONTENT_DIR) / ".." / "data" / "mirefang.6");
    std::string roff((std::istreambuf_iterator<char>(page)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(roff.empty());
    // Roff writes a dash as a backslash and a dash. Each pair shrinks to one character in place,
    // and the search goes on from there.
    for (size_t at = roff.find("\\-"); at != std::string::npos; at = roff.find("\\-", at))
        roff.replace(at, 2, "-");
    for (const std::string& option : optionsIn(CommandLine::usage())) {
        // Looks for a tagged paragraph whose bold line holds the option. The word boundary at the
        // end keeps "--level" from being satisfied by the paragraph for "--levels".
        EXPECT_TRUE(std::regex_search(roff, std::regex("\n\\.TP\n\\.B[IR]? [^\n]*" + option + "\\b")))
            << option << " has no paragraph";
    }
}

TEST(CommandLine, ShortHelpAndVersion) {
    EXPECT_TRUE(CommandLine::parse({"-h"}).help);
    EXPECT_TRUE(CommandLine::parse({"-V"}).version);
    EXPECT_EQ(CommandLine::parse({"--data", "/opt/content"}).data, std::filesystem::path("/opt/content"));
    EXPECT_THROW(CommandLine::parse({"--data", ""}), UsageError);
    EXPECT_THROW(CommandLine::parse({"-x"}), UsageError);
}

}  // namespace
}  // namespace mf
