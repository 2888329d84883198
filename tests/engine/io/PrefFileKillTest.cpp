#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <random>
#include <sstream>

#include "TempFolder.h"
#include "engine/io/PrefFile.h"

namespace mf {
namespace {
namespace fs = std::filesystem;

// The writer sets key n % 3 to n for n = 1, 2, 3, ...: after write n the file holds n and
// the two writes before it, each under its own key. Anything else is a torn or mixed file.
const std::array<const char*, 3> kSlots = {"slot0", "slot1", "slot2"};

// Tells `ready` once its first write is on disk, then writes until killed.
[[noreturn]] void keepWriting(const fs::path& file, int ready) {
    std::ostringstream quiet;
    PrefFile prefs(file, quiet);
    int32_t n = 0;
    for (const char* slot : kSlots) n = std::max(n, prefs.getInt(slot));
    for (bool told = false;; told = true) {
        ++n;
        prefs.setInt(kSlots.at(n % 3), n);
        if (!told && ::write(ready, "w", 1) != 1) _exit(1);
    }
}

// Empty when the text holds one state the writer passed through; otherwise what is wrong.
std::string inconsistency(const std::string& text) {
    PrefFile::Values values;
    try {
        values = PrefFile::parse(text);
    } catch (const PrefFormatError& error) {
        return error.what();
    }
    int32_t newest = 0;
    for (const auto& [key, value] : values) newest = std::max(newest, value);
    for (int32_t n = newest; n > newest - 3 && n >= 1; --n) {
        const auto found = values.find(kSlots.at(n % 3));
        if (found == values.end() || found->second != n) {
            return "not the state after write " + std::to_string(newest) + ": " + PrefFile::serialize(values);
        }
    }
    if (values.size() != static_cast<size_t>(std::min(newest, 3)))
        return "stray keys: " + PrefFile::serialize(values);
    return "";
}

TEST(PrefFileKill, SurvivesSigkillAtAnyMomentWithOldOrNewValues) {
    TempFolder folder;
    const fs::path file = folder / "prefs.json";
    std::mt19937 random(20240501);
    std::uniform_int_distribution<int> pauseMicros(0, 3000);
    int32_t lastNewest = 0;
    int rounds = 0;
    for (; rounds < 200; ++rounds) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            keepWriting(file, ready[1]);
        }
        ::close(ready[1]);
        // Kill at a random moment after the first write, so every round lands among writes.
        char told = 0;
        const bool wrote = ::read(ready[0], &told, 1) == 1;
        ::close(ready[0]);
        usleep(static_cast<useconds_t>(pauseMicros(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(wrote && WIFSIGNALED(status)) << "the writer ended on its own";

        const auto text = readText(file);
        ASSERT_TRUE(text) << "the file vanished in round " << rounds;
        ASSERT_EQ(inconsistency(*text), "") << "round " << rounds;
        int32_t newest = 0;
        for (const auto& [key, value] : PrefFile::parse(*text)) newest = std::max(newest, value);
        ASSERT_GT(newest, lastNewest) << "a write that returned was lost, round " << rounds;
        lastNewest = newest;

        if (const auto backup = readText(folder / "prefs.json.bak")) {
            ASSERT_EQ(inconsistency(*backup), "") << "backup, round " << rounds;
        }
        std::ostringstream warnings;
        PrefFile reopened(file, warnings);
        ASSERT_EQ(warnings.str(), "") << "round " << rounds;
    }
}

}  // namespace
}  // namespace mf
