// Whatever sits at the prefs path, the game starts at once, moves or overwrites nothing it
// did not write, and says what it did in one line. Every fixture is made in a scratch folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include "BoundedChild.h"
#include "TempFolder.h"
#include "engine/io/PrefFile.h"

namespace mf {
namespace {
namespace fs = std::filesystem;

// Written to "victim" before each case and compared with that file's text at the end, so a save
// that followed one of the planted links would show up as changed text.
const std::string kVictim = "someone else's file\n";

struct PathCase {
    const char* name;
    // Makes the fixture in the folder; returns the prefs path to open.
    std::function<fs::path(const fs::path& folder)> make;
    fs::file_type leftAtPath;  // what must still be at the path afterwards
    bool onDisk;               // whether saves reach the file
    const char* warning;       // a piece of the one warning line, or "" for none
};

// googletest prints a failing parameter through this operator; without it the struct would appear
// as a dump of raw bytes.
std::ostream& operator<<(std::ostream& out, const PathCase& fixture) {
    return out << fixture.name;
}

// Returns the path it was given so that the call can stand as a link target or as the fixture's
// result. Opening a FIFO for reading normally blocks until a writer comes, which is how a plain
// open of the prefs path could hang.
fs::path fifoAt(const fs::path& path) {
    if (::mkfifo(path.c_str(), 0644) != 0) throw std::runtime_error("mkfifo " + path.string());
    return path;
}

const std::vector<PathCase> kCases = {
    {"Fifo", [](const fs::path& f) { return fifoAt(f / "prefs.json"); }, fs::file_type::fifo, false,
     "not a regular file"},
    {"Folder",
     [](const fs::path& f) {
         fs::create_directory(f / "prefs.json");
         return f / "prefs.json";
     },
     fs::file_type::directory, false, "is a folder"},
    {"SymlinkToFifo",
     [](const fs::path& f) {
         // The pipe is made while the arguments are evaluated, so the link has a live target from
         // the start.
         fs::create_symlink(fifoAt(f / "pipe"), f / "prefs.json");
         return f / "prefs.json";
     },
     fs::file_type::symlink, false, "not a regular file"},
    {"PlantedTemporary",
     [](const fs::path& f) {
         // Both links carry ".tmp" in their names and point at the victim. The scan at the end of
         // the test refuses such names, so this case passes only if the links are gone as well as
         // the victim unchanged.
         fs::create_symlink(f / "victim", f / "prefs.json.tmp");
         fs::create_symlink(f / "victim", f / "prefs.json.bak.tmp-1-1");
         return f / "prefs.json";
     },
     fs::file_type::regular, true, ""},
};

class BadPrefsPath : public testing::TestWithParam<PathCase> {};

TEST_P(BadPrefsPath, StartsAtOnceAndLeavesWhatIsThereAlone) {
    const PathCase& fixture = GetParam();
    TempFolder folder;
    writeText(folder / "victim", kVictim);
    const fs::path path = fixture.make(folder.path());
    const fs::path report = folder / "report";

    // Results leave the lambda through the report file and not through captured variables; its
    // return value of 0 is what the "exit 0" check expects.
    const std::string ended = runBounded([&] {
        std::ostringstream warnings;
        PrefFile prefs(path, warnings);
        prefs.setInt("coin_collect", 300);
        // A second save shows whether the warning repeats, and where saves reach the disk it also
        // has an earlier file to back up.
        prefs.setInt("coin_collect", 400);
        std::ofstream out(report);
        // A writable path gives "400 1" and a newline, with any warnings after it; the bool is
        // written as 0 or 1.
        out << prefs.getInt("coin_collect") << ' ' << prefs.onDisk() << '\n' << warnings.str();
        return out ? 0 : 1;
    });
    ASSERT_EQ(ended, "exit 0") << "opening and saving must neither hang nor crash";

    std::istringstream said(readText(report).value_or(""));
    int coins = 0;
    bool onDisk = false;
    // std::ws eats the newline after the two numbers. Without it getline would return an empty
    // first line, and a run with no warnings would seem to have one.
    said >> coins >> onDisk >> std::ws;
    std::vector<std::string> lines;
    for (std::string line; std::getline(said, line);) lines.push_back(line);
    EXPECT_EQ(coins, 400) << "the values live in memory in any case";
    EXPECT_EQ(onDisk, fixture.onDisk);
    if (*fixture.warning == '\0') {
        // The streamed message is evaluated only when the check fails, so front() is never called
        // on an empty vector.
        EXPECT_TRUE(lines.empty()) << lines.front();
    } else {
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(fixture.warning), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(path.string()), std::string::npos) << lines[0];
    }
    // symlink_status looks at the link itself. With status the SymlinkToFifo case would report a
    // FIFO, and a link replaced by a real pipe would go unnoticed.
    EXPECT_EQ(fs::symlink_status(path).type(), fixture.leftAtPath);
    EXPECT_EQ(readText(folder / "victim"), kVictim) << "nothing is written through a link";
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(name.find("corrupt"), std::string::npos) << name << ": nothing is moved aside";
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << name << ": no temporary is left";
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, BadPrefsPath, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<PathCase>& info) {
                             return std::string(info.param.name);
                         });

// A second game on the same file keeps its own progress in memory and never writes.
TEST(PrefFileLock, SecondGameOnTheFileWarnsOnceAndKeepsToMemory) {
    TempFolder folder;
    const fs::path file = folder / "prefs.json";
    std::ostringstream firstSaid, secondSaid;
    // Held in an optional so that reset() can close this game halfway through the test.
    std::optional<PrefFile> first(std::in_place, file, firstSaid);
    first->setInt("coin_collect", 100);
    {
        PrefFile second(file, secondSaid);
        EXPECT_EQ(second.getInt("coin_collect"), 100) << "it still starts from the saved values";
        second.setInt("coin_collect", 999);
        second.setInt("levelNumber", 9);
        EXPECT_FALSE(second.onDisk());
        EXPECT_EQ(second.getInt("coin_collect"), 999);
        // Saved after the second game's sets, while both are open. The file must then hold 100 and
        // 2, with no trace of 999 or 9.
        first->setInt("levelNumber", 2);
    }
    EXPECT_EQ(PrefFile::parse(readText(file).value()),
              (PrefFile::Values{{"coin_collect", 100}, {"levelNumber", 2}}));
    EXPECT_EQ(firstSaid.str(), "");
    const std::string said = secondSaid.str();
    EXPECT_NE(said.find("in use by another game"), std::string::npos) << said;
    // One open and two sets on the second game may produce one newline between them.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;

    // The first game has to be gone before the third opens the file, or the third would be limited
    // to memory as the second was.
    first.reset();
    std::ostringstream thirdSaid;
    PrefFile third(file, thirdSaid);
    third.setInt("Sound", 1);
    EXPECT_TRUE(third.onDisk()) << "the lock goes with the game that held it";
    EXPECT_EQ(thirdSaid.str(), "");
}

TEST(PrefFilePath, NameTooLongForTheFolderIsRefusedWithAClearMessage) {
    TempFolder folder;
    // 240 characters fit the usual limit of 255 bytes for one file name, but leave just 15 for
    // whatever is appended to name the files kept beside it.
    const fs::path file = folder / std::string(240, 'p');
    try {
        PrefFile prefs(file);
        ADD_FAILURE() << "accepted a name its backups cannot be made beside";
    } catch (const KeptPathError& error) {
        EXPECT_NE(std::string(error.what()).find("too long"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace mf
