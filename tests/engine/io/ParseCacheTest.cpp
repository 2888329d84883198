/*
 * Checks a cache that keeps a parsed result for each file name and parses again when the text
 * differs. A counting parser shows when the cache really did the work, and comparing the returned
 * handles shows whether the same kept object came back.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/io/ParseCache.h"

namespace mf {
namespace {

// Counts its parses; a text starting with '!' does not parse.
struct CountingParse {
    int parses = 0;
    std::string operator()(const std::string& text) {
        // Counted before the throw, so failed attempts show in the total as well.
        ++parses;
        if (!text.empty() && text[0] == '!') throw std::invalid_argument("broken: " + text);
        return "parsed " + text;
    }
};

TEST(ParseCache, TheSameTextIsParsedOnceAndAnyChangeIsParsedAfresh) {
    ParseCache<std::string> cache;
    CountingParse parse;
    auto get = [&](const char* file, const char* text) {
        // The lambda refers to the one parser, so the count stays in one place even if the
        // callable is copied.
        return cache.get(file, text, [&](const std::string& t) { return parse(t); });
    };
    auto first = get("a.json", "one");
    EXPECT_EQ(*first, "parsed one");
    EXPECT_EQ(get("a.json", "one"), first) << "the kept result itself comes back";
    EXPECT_EQ(parse.parses, 1);

    EXPECT_EQ(*get("a.json", "onf"), "parsed onf") << "one byte changed";
    EXPECT_EQ(*get("a.json", "one "), "parsed one ") << "a byte added";
    EXPECT_EQ(*get("a.json", "one"), "parsed one") << "back to the first text";
    // Four parses for "one", "onf", "one " and "one" again: only the latest text of a file is
    // kept, so going back to an earlier one costs a new parse.
    EXPECT_EQ(parse.parses, 4);
    EXPECT_EQ(*first, "parsed one") << "a result handed out stays as it was";

    EXPECT_EQ(*get("b.json", "one"), "parsed one");
    EXPECT_EQ(parse.parses, 5) << "another file with the same text is its own entry";
}

TEST(ParseCache, AFailedParseIsNotKeptAndLeavesTheEarlierResultAlone) {
    ParseCache<std::string> cache;
    CountingParse parse;
    auto get = [&](const char* text) {
        return cache.get("a.json", text, [&](const std::string& t) { return parse(t); });
    };
    auto good = get("good");
    EXPECT_THROW(get("!bad"), std::invalid_argument);
    EXPECT_THROW(get("!bad"), std::invalid_argument) << "the failure is found again, not remembered";
    // One good parse and two failed ones.
    EXPECT_EQ(parse.parses, 3);
    // The same handle as before the failures, with no further parse: a failed text does not push
    // out the last good entry.
    EXPECT_EQ(get("good"), good);
    EXPECT_EQ(parse.parses, 3);
}

}  // namespace
}  // namespace mf
