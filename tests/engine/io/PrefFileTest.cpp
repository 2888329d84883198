/*
 * Checks how PrefFile stores named 32-bit integers: it loads them at open, answers reads from
 * memory, and rewrites the file on a set while keeping the previous one as a backup. The tests
 * open it on scratch folders, then compare the values it reports with the files left on disk and
 * the lines sent to its warning stream. A table of damaged texts, crossed with three states of the
 * backup, covers recovery at open. The closing tests call parse and serialize directly, without a
 * folder. Where a test opens the same file again, the earlier object is destroyed first, because
 * an open one holds a lock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "TempFolder.h"
#include "engine/io/PrefFile.h"

namespace mf {
namespace {
namespace fs = std::filesystem;

using Values = PrefFile::Values;

// The newline that ends the last line adds no empty entry: "a\n" gives one line and "" gives none,
// so the size can be used as the number of warnings.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

// rfind with position 0 can match only at the start of the name, so this is a prefix test.
// Directory order is unspecified, and callers that expect several files must sort what they read.
std::vector<fs::path> movedAside(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0)
            found.push_back(entry.path());
    }
    return found;
}

// Leaves out keys that are not stored. getInt answers 0 for a missing key, so without the hasKey
// test a missing key and a stored 0 would look the same.
Values valuesOf(const PrefFile& prefs, const std::vector<std::string>& keys) {
    Values seen;
    for (const auto& key : keys) {
        if (prefs.hasKey(key)) seen[key] = prefs.getInt(key);
    }
    return seen;
}

// The keys that valuesOf is asked about in the broken-file tests. A value expected there under a
// key outside this list would not be seen, and the comparison would fail.
const std::vector<std::string> kKeys = {"levelNumber", "CurrentPlayer", "coin_collect", "Sound", "Reward"};

TEST(PrefFile, FirstLaunchHasNoKeysAndWritesNothingUntilASet) {
    TempFolder folder;
    std::ostringstream warnings;
    PrefFile prefs(folder / "data/mirefang/prefs.json", warnings);
    for (const auto& key : kKeys) {
        EXPECT_FALSE(prefs.hasKey(key)) << key;
        EXPECT_EQ(prefs.getInt(key), 0) << key;
    }
    EXPECT_TRUE(fs::is_directory(folder / "data/mirefang")) << "the folder is made at open";
    // The reads above must not have created the file; only the folder may exist at this point.
    EXPECT_FALSE(fs::exists(folder / "data/mirefang/prefs.json"));
    EXPECT_EQ(warnings.str(), "");
}

// Values, the out-of-range ones included, come back from a new launch exactly as stored.
TEST(PrefFile, RoundTripKeepsEveryValueAsStored) {
    TempFolder folder;
    const fs::path file = folder / "prefs.json";
    // Holds both ends of the int32 range, an empty key, and a key with quotes and a non-ASCII
    // letter, which has to survive being written to JSON and read back.
    const Values stored = {{"levelNumber", 26},
                           {"CurrentPlayer", -3},
                           {"coin_collect", std::numeric_limits<int32_t>::max()},
                           {"Sound", 7},
                           {"Reward", std::numeric_limits<int32_t>::min()},
                           {"", 0},
                           {"n\u00e4me \"quoted\"", 1}};
    std::ostringstream warnings;
    {
        PrefFile prefs(file, warnings);
        for (const auto& [key, value] : stored) prefs.setInt(key, value);
        // Sets the key to another value and back, so the last set has to win for the result to
        // equal the table.
        prefs.setInt("levelNumber", 25);
        prefs.setInt("levelNumber", 26);
        EXPECT_TRUE(prefs.onDisk());
    }
    // The writer's block has ended by now, which releases the file; a second object opened beside
    // a live one would not save.
    PrefFile again(file, warnings);
    std::vector<std::string> keys = kKeys;
    // These two keys are not in kKeys, and valuesOf would drop them from the comparison without a
    // word.
    keys.insert(keys.end(), {"", "n\u00e4me \"quoted\""});
    EXPECT_EQ(valuesOf(again, keys), stored);
    EXPECT_EQ(PrefFile::parse(readText(file).value()), stored);
    EXPECT_EQ(warnings.str(), "");
}

TEST(PrefFile, EachSetKeepsThePreviousFileAsBackup) {
    TempFolder folder;
    const fs::path file = folder / "prefs.json";
    PrefFile prefs(file);
    prefs.setInt("coin_collect", 100);
    EXPECT_FALSE(fs::exists(prefs.backupPath())) << "there was no earlier file to keep";
    prefs.setInt("coin_collect", 400);
    // The backup trails the file by one set: after 100 and then 400 the file holds 400 and the
    // backup still 100.
    EXPECT_EQ(PrefFile::parse(readText(prefs.backupPath()).value()), (Values{{"coin_collect", 100}}));
    prefs.setInt("Reward", 1);
    // Setting a different key moves the backup on as well. It now has 400 but no Reward, while the
    // file has both.
    EXPECT_EQ(PrefFile::parse(readText(prefs.backupPath()).value()), (Values{{"coin_collect", 400}}));
    EXPECT_EQ(PrefFile::parse(readText(file).value()), (Values{{"Reward", 1}, {"coin_collect", 400}}));
    EXPECT_FALSE(fs::exists(folder / "prefs.json.tmp")) << "no temporary file is left behind";
}

// The backup is the file exactly as it was, also when another program formatted it.
TEST(PrefFile, BackupKeepsTheOpenedFileByteForByte) {
    TempFolder folder;
    const fs::path file = folder / "prefs.json";
    // The uneven spacing and key order matter: a backup produced by parsing and serializing again
    // would be unlikely to match them.
    const std::string handWritten = "{ \"Sound\" :0 ,\n\"levelNumber\":3}";
    writeText(file, handWritten);
    PrefFile prefs(file);
    EXPECT_EQ(prefs.getInt("levelNumber"), 3);
    prefs.setInt("levelNumber", 4);
    EXPECT_EQ(readText(prefs.backupPath()), handWritten);
}

TEST(PrefFile, ReadsComeFromMemoryAfterOpening) {
    TempFolder folder;
    const fs::path file = folder / "prefs.json";
    writeText(file, R"({"coin_collect": 300})");
    PrefFile prefs(file);
    // The file is changed behind the open object, then removed, to show that neither a new value
    // nor a missing file affects reads.
    writeText(file, R"({"coin_collect": 999999})");
    EXPECT_EQ(prefs.getInt("coin_collect"), 300);
    fs::remove(file);
    EXPECT_EQ(prefs.getInt("coin_collect"), 300);
    EXPECT_TRUE(prefs.hasKey("coin_collect"));
}

// A folder that cannot exist (its parent is a regular file) fails for root too.
TEST(PrefFile, UnwritableFolderWarnsOnceAndRunsOnInMemory) {
    TempFolder folder;
    writeText(folder / "blocker", "a regular file");
    std::ostringstream warnings;
    PrefFile prefs(folder / "blocker/mirefang/prefs.json", warnings);
    // Four sets, of 0, 300, 600 and 900, and one more for Sound make five saves that cannot reach
    // the disk, against one warning in total.
    for (int32_t coins = 0; coins <= 900; coins += 300) prefs.setInt("coin_collect", coins);
    prefs.setInt("Sound", 0);
    EXPECT_EQ(prefs.getInt("coin_collect"), 900);
    // hasKey is needed here because getInt alone would return 0 even if the value had been lost.
    EXPECT_TRUE(prefs.hasKey("Sound"));
    EXPECT_EQ(prefs.getInt("Sound"), 0);
    EXPECT_FALSE(prefs.onDisk());
    const auto said = lines(warnings.str());
    ASSERT_EQ(said.size(), 1u) << warnings.str();
    EXPECT_NE(said[0].find((folder / "blocker/mirefang").string()), std::string::npos) << said[0];
}

// The folder goes away under a running game: the first failed save warns, later ones do
// not, and values stay readable.
TEST(PrefFile, FailingSavesWarnOnce) {
    TempFolder folder;
    const fs::path sub = folder / "sub";
    std::ostringstream warnings;
    PrefFile prefs(sub / "prefs.json", warnings);
    prefs.setInt("levelNumber", 1);
    // An assertion, since the rest means nothing unless the first save really reached the folder
    // that is about to vanish.
    ASSERT_TRUE(prefs.onDisk());
    fs::remove_all(sub);
    // A regular file under the folder's name keeps a later save from simply making the folder
    // again.
    writeText(sub, "now a file");
    prefs.setInt("levelNumber", 2);
    prefs.setInt("levelNumber", 3);
    EXPECT_FALSE(prefs.onDisk());
    EXPECT_EQ(prefs.getInt("levelNumber"), 3);
    EXPECT_EQ(lines(warnings.str()).size(), 1u) << warnings.str();
}

// An empty optional and empty Values mean different things in kept. With std::nullopt the text is
// rejected as a whole and a good backup may step in; with Values{} the text was readable JSON
// without one usable value, and the backup is passed over.
struct BrokenFile {
    const char* name;
    std::string text;
    // For a file that is whole JSON with some bad values: the good ones, kept over the backup.
    std::optional<Values> kept;
};

// Gives googletest the short name to print for a failing case, not the bytes of a text that can be
// very long.
std::ostream& operator<<(std::ostream& out, const BrokenFile& broken) {
    return out << broken.name;
}

// Whole numbers in float form are refused: 300.0 and 3e2 both equal 300 and neither is kept.
// 2147483648 is one above the int32 maximum, so only that value is dropped and Reward stays. An
// integer too big for 64 bits is still just a bad value, while 7e662, beyond a double, rejects the
// whole text. The binary case passes its length of 5 because it contains a zero byte, where a
// plain C string would end after two.
const std::vector<BrokenFile> kBrokenFiles = {
    {"corrupt", R"({"Sound": 1,, "Reward": 1})", std::nullopt},
    {"truncated", R"({"Sound": 1, "coin_coll)", std::nullopt},
    {"empty", "", std::nullopt},
    {"blank", " \n\t\n", std::nullopt},
    {"number", "42", std::nullopt},
    {"array", "[1, 2, 3]", std::nullopt},
    {"nullDocument", "null", std::nullopt},
    {"stringValue", R"({"Sound": "1", "Reward": 1})", Values{{"Reward", 1}}},
    {"boolValue", R"({"Reward": true})", Values{}},
    {"nullValue", R"({"levelNumber": null, "coin_collect": 7, "Sound": 0})",
     Values{{"coin_collect", 7}, {"Sound", 0}}},
    {"nestedValue", R"({"levelNumber": {"n": 1}})", Values{}},
    {"float", R"({"coin_collect": 1.5, "levelNumber": 3})", Values{{"levelNumber", 3}}},
    {"wholeFloat", R"({"coin_collect": 300.0})", Values{}},
    {"exponent", R"({"coin_collect": 3e2})", Values{}},
    {"beyondInt32", R"({"coin_collect": 2147483648, "Reward": 1})", Values{{"Reward", 1}}},
    {"belowInt32", R"({"coin_collect": -2147483649})", Values{}},
    {"beyondInt64", R"({"coin_collect": 99999999999999999999999})", Values{}},
    {"beyondDouble", R"({"coin_collect": 7e662})", std::nullopt},
    {"duplicateKey", R"({"coin_collect": 100, "coin_collect": 400})", std::nullopt},
    {"trailingGarbage", R"({"Sound": 1} x)", std::nullopt},
    {"binary", std::string("\xff\xfe\x00\x01{", 5), std::nullopt},
    {"nestedTooDeep", R"({"Sound": 1, "x": )" + std::string(5000, '[') + std::string(5000, ']') + "}",
     std::nullopt},
    {"aboveSizeCap", R"({"Sound": 1, "x": ")" + std::string(PrefFile::kMaxBytes, 'x') + "\"}", std::nullopt},
};

// What lies at the .bak path before the open. With none, the test also requires that no backup has
// appeared afterwards.
enum class Backup { none, good, broken };
const std::string kGoodBackup = R"({"coin_collect": 400, "Reward": 1, "levelNumber": 26})";
// Must stay equal to what kGoodBackup parses to, since the tests compare against this map and not
// the text.
const Values kGoodBackupValues = {{"coin_collect", 400}, {"Reward", 1}, {"levelNumber", 26}};
const std::string kBrokenBackup = R"({"coin_collect": 4)";

class BrokenPrefs : public testing::TestWithParam<std::tuple<BrokenFile, Backup>> {};

TEST_P(BrokenPrefs, MovedAsideWithOneWarningAndStartsFromTheBackupWhenGood) {
    const auto& [broken, backup] = GetParam();
    TempFolder folder;
    const fs::path file = folder / "prefs.json";
    const fs::path bak = folder / "prefs.json.bak";
    writeText(file, broken.text);
    if (backup == Backup::good) writeText(bak, kGoodBackup);
    if (backup == Backup::broken) writeText(bak, kBrokenBackup);

    std::ostringstream warnings;
    // An optional lets the test close the object and open the file again under the same name, with
    // the same warning stream.
    std::optional<PrefFile> prefs(std::in_place, file, warnings);

    // Values kept from the broken file win, even when there are none. The stringValue text beside
    // a good backup gives just Reward 1, not the backup's three values, while the truncated text
    // beside the same backup gives all three.
    const Values expected = broken.kept              ? *broken.kept
                            : backup == Backup::good ? kGoodBackupValues
                                                     : Values{};
    EXPECT_EQ(valuesOf(*prefs, kKeys), expected);

    const auto aside = movedAside(folder.path());
    // Stops here on any other count, because the lines below index the first entry.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readText(aside[0]), broken.text) << "the broken file is kept whole";

    const auto said = lines(warnings.str());
    ASSERT_EQ(said.size(), 1u) << warnings.str();
    EXPECT_NE(said[0].find(file.string()), std::string::npos) << said[0];
    EXPECT_NE(said[0].find(aside[0].string()), std::string::npos) << said[0];
    // Matters for the longest fixtures: one holds 10,000 brackets and another more than kMaxBytes
    // characters.
    EXPECT_LT(said[0].size(), 1000u) << "the warning quotes an excerpt, not the file";

    // The backup is never overwritten here, and the values started from are put in place.
    EXPECT_EQ(readText(bak), backup == Backup::none
                                 ? std::nullopt
                                 : std::optional(backup == Backup::good ? kGoodBackup : kBrokenBackup));
    // With nothing to start from, no file is put in place. The boolValue text ends in the else
    // branch even beside a good backup.
    if (!expected.empty()) {
        EXPECT_EQ(PrefFile::parse(readText(file).value()), expected);
        prefs.reset();
        // Plays the next launch. The stream still holds the first warning, so a count of one
        // afterwards means this open added none.
        prefs.emplace(file, warnings);
        EXPECT_EQ(valuesOf(*prefs, kKeys), expected);
        EXPECT_EQ(lines(warnings.str()).size(), 1u) << "the next launch is clean";
    } else {
        EXPECT_FALSE(fs::exists(file));
    }

    // Whichever branch ran, prefs holds an open object here, and saving must work again after the
    // recovery.
    prefs->setInt("Sound", 1);
    EXPECT_EQ(prefs->getInt("Sound"), 1);
    EXPECT_TRUE(prefs->onDisk());
}

// Joins both parameters into names such as "corruptNoBackup". googletest needs them unique and
// made of letters, digits or underscores, so new table entries must keep to that.
std::string caseName(const testing::TestParamInfo<BrokenPrefs::ParamType>& info) {
    static const std::map<Backup, std::string> kBackupNames = {
        {Backup::none, "NoBackup"}, {Backup::good, "GoodBackup"}, {Backup::broken, "BrokenBackup"}};
    return std::get<0>(info.param).name + kBackupNames.at(std::get<1>(info.param));
}

// 23 texts times three backup states make 69 tests.
INSTANTIATE_TEST_SUITE_P(Files, BrokenPrefs,
                         testing::Combine(testing::ValuesIn(kBrokenFiles),
                                          testing::Values(Backup::none, Backup::good, Backup::broken)),
                         caseName);

TEST(PrefFile, SecondBrokenFileDoesNotReplaceTheFirstMovedAside) {
    TempFolder folder;
    const fs::path file = folder / "prefs.json";
    std::ostringstream warnings;
    // Neither text holds a usable value and there is no backup, so the first open leaves nothing
    // at the path and the second text is a new file.
    writeText(file, "first broken");
    { PrefFile first{file, warnings}; }
    writeText(file, "second broken");
    { PrefFile second{file, warnings}; }
    std::vector<std::string> kept;
    for (const auto& path : movedAside(folder.path())) kept.push_back(readText(path).value());
    // Sorted because the directory may list the two files in either order.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first broken", "second broken"}));
    EXPECT_EQ(lines(warnings.str()).size(), 2u);
}

struct GoodText {
    const char* text;
    Values values;
};

TEST(PrefFileParse, AcceptsObjectsOf32BitIntegers) {
    const std::vector<GoodText> table = {
        {"{}", {}},
        {" {\n} \n", {}},
        {R"({"a": -2147483648, "b": 2147483647, "c": 0, "d": -0})",
         {{"a", std::numeric_limits<int32_t>::min()},
          {"b", std::numeric_limits<int32_t>::max()},
          {"c", 0},
          {"d", 0}}},
        {R"({"Sound":1,"\u00e4":2})", {{"Sound", 1}, {"\u00e4", 2}}},
    };
    for (const auto& [text, values] : table) {
        EXPECT_EQ(PrefFile::parse(text), values) << text;
        // Compares values after a round trip and not the text, since serialize need not repeat the
        // input's spacing or escapes.
        EXPECT_EQ(PrefFile::parse(PrefFile::serialize(values)), values) << text;
    }
}

// Pairs a bad text with a fragment its message must contain: the key, the number as written, or a
// word for the problem. An exception of another type is not caught here and fails the test.
TEST(PrefFileParse, NamesWhatIsWrong) {
    const std::vector<std::pair<std::string, std::string>> table = {
        {"", "empty"},
        {"[1]", "array"},
        {R"({"Sound": "1"})", "\"Sound\""},
        {R"({"x": 2147483648})", "2147483648"},
        {R"({"x": 1, "x": 2})", "twice"},
        {R"({"x": 1e999})", "1e999"},
    };
    for (const auto& [text, mention] : table) {
        try {
            PrefFile::parse(text);
            ADD_FAILURE() << "accepted " << text;
        } catch (const PrefFormatError& error) {
            EXPECT_NE(std::string(error.what()).find(mention), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace mf
