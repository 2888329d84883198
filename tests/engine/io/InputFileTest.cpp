/*
 * Checks how input files are read and parsed as JSON when the input is missing, of the wrong type,
 * too large or malformed. Each refusal is an InputFileError whose kind tells the cases apart and
 * whose message starts with the file. Reading is tested on real files in a temporary folder,
 * parsing on texts held in memory. The JSON messages must stay short and printable whatever bytes
 * the text holds, which is the work of excerpt(), tested last.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "BoundedChild.h"
#include "TempFolder.h"
#include "engine/io/InputFile.h"

namespace mf {
namespace {
namespace fs = std::filesystem;
using Kind = InputFileError::Kind;

// Returns the kind of the error that reading raises, after checking that the message begins with
// the path; rfind with position 0 matches only at the start. If the read succeeds, the test is
// marked failed and the value returned just fills the return type.
Kind kindOfReading(const fs::path& file, size_t maxBytes = InputFile::kContentBytes) {
    try {
        InputFile::read(file, maxBytes);
    } catch (const InputFileError& error) {
        EXPECT_EQ(std::string(error.what()).rfind(file.string() + ": ", 0), 0u) << error.what();
        return error.kind();
    }
    ADD_FAILURE() << "read " << file;
    return Kind::BadText;
}

TEST(InputFile, ReadsRegularFilesUpToTheCapAndRefusesEverythingElse) {
    TempFolder folder;
    writeText(folder / "four", "four");
    // The cap is inclusive: four bytes pass a cap of 4 and fail a cap of 3.
    EXPECT_EQ(InputFile::read(folder / "four", 4), "four");
    EXPECT_EQ(kindOfReading(folder / "four", 3), Kind::TooLarge);
    // The same absent file is an empty result here and an error of kind Missing from read().
    EXPECT_EQ(InputFile::readIfPresent(folder / "none"), std::nullopt);
    EXPECT_EQ(kindOfReading(folder / "none"), Kind::Missing);
    fs::create_directory(folder / "folder");
    EXPECT_EQ(kindOfReading(folder / "folder"), Kind::NotRegular);
    fs::create_symlink(folder / "four", folder / "link");
    EXPECT_EQ(InputFile::read(folder / "link"), "four") << "a link to a regular file is read";
}

// A FIFO with no writer would block an ordinary open for ever.
TEST(InputFile, FifoIsRefusedWithoutWaitingForAWriter) {
    TempFolder folder;
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0644), 0);
    // The read runs in a child process, so an open that blocks is ended by the alarm and shows as
    // a signal instead of hanging the whole run. Only the exit code comes back to the parent.
    const std::string ended =
        runBounded([&] { return kindOfReading(folder / "pipe") == Kind::NotRegular ? 0 : 1; });
    EXPECT_EQ(ended, "exit 0");
}

struct BadJson {
    const char* name;
    std::string text;
    const char* place;      // "line L, column C"
    const char* mentioned;  // in the message after the place
};

// Lets the test framework print a failing parameter by its name; otherwise it would dump the raw
// bytes of the object.
std::ostream& operator<<(std::ostream& out, const BadJson& bad) {
    return out << bad.name;
}

class InputFileJson : public testing::TestWithParam<BadJson> {};

TEST_P(InputFileJson, NamesTheFileThePlaceAndAShortEscapedExcerptOnly) {
    const BadJson& bad = GetParam();
    try {
        InputFile::parseJson(bad.text, "level.json");
        FAIL() << "accepted " << bad.name;
    } catch (const InputFileError& error) {
        const std::string what = error.what();
        EXPECT_EQ(error.kind(), Kind::BadText);
        EXPECT_EQ(what.rfind(std::string("level.json: not valid JSON at ") + bad.place + ": ", 0), 0u)
            << what;
        EXPECT_NE(what.find(bad.mentioned), std::string::npos) << what;
        // Holds for the text of over a million characters too, so the message may quote only a
        // small piece of the input.
        EXPECT_LT(what.size(), 300u) << what;
        for (char c : what) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << "raw byte " << int(c) << " in " << what;
    }
}

const std::vector<BadJson> kBadJson = {
    {"Truncated", "{\n  \"a\": [1,", "line 2, column 11", "unexpected end of input"},
    {"StrayComma", "{\"a\": 1,,}", "line 1, column 9", "expected string literal"},
    {"EscapeBytesInAString", "{\"a\": \"\x1b[31mred\x1b[0m\n\"}", "line 1, column 8",
     "control character U+001B"},
    {"HugeUnterminatedString", "{\"a\": \"" + std::string(1 << 20, 'x'), "line 1, column 1048584",
     "invalid string"},
    {"NestedTooDeep", "\n" + std::string(100000, '['), "line 2, column 101", "nested more than 100 deep"},
};

// The name becomes part of the test's name, so each must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Texts, InputFileJson, testing::ValuesIn(kBadJson),
                         [](const testing::TestParamInfo<BadJson>& info) {
                             return std::string(info.param.name);
                         });

// 500 brackets inside a string are plain text and do not count toward the limit. Real nesting
// exactly at the limit is accepted; one level more is refused, as the table above shows.
TEST(InputFile, DepthLimitCountsBracketsOutsideStringsOnly) {
    const std::string deepInText = "{\"a\": \"" + std::string(500, '[') + "\"}";
    EXPECT_EQ(InputFile::parseJson(deepInText, "x")["a"].get<std::string>().size(), 500u);
    std::string atLimit =
        std::string(InputFile::kMaxJsonDepth, '[') + std::string(InputFile::kMaxJsonDepth, ']');
    EXPECT_NO_THROW(InputFile::parseJson(atLimit, "x"));
}

TEST(Excerpt, EscapesControlAndNonAsciiBytesAndCutsLongText) {
    EXPECT_EQ(excerpt("plain"), "plain");
    // Control and non-ASCII bytes become four visible characters each, while a backslash is left
    // single.
    EXPECT_EQ(excerpt("\x1b[2J\xff\\"), "\\x1b[2J\\xff\\");
    // The limit counts the kept text only; the three dots come on top.
    EXPECT_EQ(excerpt(std::string(50, 'a'), 10), std::string(10, 'a') + "...");
}

}  // namespace
}  // namespace mf
