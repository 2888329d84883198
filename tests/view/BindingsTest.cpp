/*
 * Holds the controls' tables and small input rules against what players read and feel. The
 * bindings are compared with the README's table and with the key hints in the scene files, and are
 * checked for keys used twice and for the captions made from them. Two table-driven tests then pin
 * down how a held key ramps up and which prey the bite marks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>

#include "view/Bindings.h"
#include "view/BiteReach.h"
#include "view/KeyRamp.h"

namespace mf {
namespace {

// The README's "## Controls" table, from its header line to the first line after it that
// is not part of the table.
std::string readmeTable() {
    // If the file cannot be opened the loop never runs and the result is empty.
    std::ifstream in(MF_README);
    std::string line, table;
    bool inSection = false;
    while (std::getline(in, line)) {
        // Decided anew at each "## " heading, so the next one ends the section. A "### " heading
        // does not match and leaves it open.
        if (line.rfind("## ", 0) == 0) inSection = line == "## Controls";
        if (inSection && line.rfind("|", 0) == 0) table += line + "\n";
    }
    return table;
}

TEST(Bindings, TheReadmesTableIsTheGames) {
    // An exact comparison of text, including the newline after every row. On failure the message
    // prints the wanted table, ready to paste.
    EXPECT_EQ(readmeTable(), controlsTable()) << "README.md's \"## Controls\" table should read:\n"
                                              << controlsTable();
}

TEST(Bindings, EveryKeyHintInTheScenesNamesBindings) {
    // A hint leaves out a name it does not know, so a typo would only show as a shorter line.
    const std::regex hint(R"re("KeyHint",\s*"actions":\s*"([^"]*)")re");
    int hints = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(MF_CONTENT_DIR "/scenes")) {
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string scene = text.str();
        // The default-made iterator marks the end. The pattern sees a hint only where "actions" is
        // the field right after "KeyHint".
        for (std::sregex_iterator it(scene.begin(), scene.end(), hint), end; it != end; ++it, ++hints) {
            // Group 1 is the quoted list, such as "move attack", which is split at white space
            // into names.
            std::istringstream actions((*it)[1].str());
            for (std::string action; actions >> action;) {
                EXPECT_NE(findBinding(action), nullptr) << entry.path() << ": " << action;
            }
        }
    }
    // Guards against a pass with nothing checked, as when the scenes' layout changes and the
    // pattern stops matching.
    EXPECT_GT(hints, 0) << "the tutorial cards carry key hints";
}

TEST(Bindings, NoKeyDoesTwoThings) {
    // Pad buttons may share (A jumps while playing and confirms on a panel); keys never.
    std::map<std::string, std::string> owner;
    for (const Binding& binding : bindings()) {
        for (const InputName& key : binding.keys) {
            // emplace leaves an existing entry alone, so at->second is still the first action that
            // claimed the key. A key listed twice under one action is refused too.
            auto [at, fresh] = owner.emplace(key.sdl, binding.action);
            EXPECT_TRUE(fresh) << key.sdl << " is bound to " << at->second << " and " << binding.action;
        }
    }
}

struct CapCase {
    const char* shortcut;
    InputDevice device;
    const char* cap;
};

TEST(Bindings, ButtonsShowTheKeyThatPressesThem) {
    // The last three rows expect an empty caption, not an error, where there is nothing to show
    // for the name on that device.
    const CapCase cases[] = {
        {"confirm", InputDevice::Keyboard, "Enter"}, {"resume", InputDevice::Keyboard, "Enter"},
        {"pause", InputDevice::Keyboard, "Esc"},     {"back", InputDevice::Keyboard, "Esc"},
        {"attack", InputDevice::Keyboard, "F"},      {"jump", InputDevice::Keyboard, "Space"},
        {"crouch", InputDevice::Keyboard, "C"},      {"next", InputDevice::Keyboard, "E"},
        {"confirm", InputDevice::Pad, "A"},          {"attack", InputDevice::Pad, "X"},
        {"pause", InputDevice::Pad, "Start"},        {"", InputDevice::Keyboard, ""},
        {"nothing", InputDevice::Keyboard, ""},      {"zoom", InputDevice::Pad, ""},
    };
    for (const CapCase& c : cases) {
        EXPECT_EQ(keyCap(c.shortcut, c.device), c.cap) << c.shortcut;
    }
}

TEST(Bindings, HintLinesNameTheKeysOfTheirActions) {
    // The two escaped bytes are the middle dot in UTF-8. The space after them ends the hex escape,
    // which would otherwise swallow following hex digits.
    EXPECT_EQ(hintLine("move attack", InputDevice::Keyboard), "W/A/S/D Walk and swim   \xC2\xB7   F Bite");
    EXPECT_EQ(hintLine("move attack", InputDevice::Pad), "Left stick Walk and swim   \xC2\xB7   X Bite");
    // An unknown name, or an action a device has nothing for, is left out.
    EXPECT_EQ(hintLine("zoom nonsense jump", InputDevice::Pad), "A Jump");
    EXPECT_EQ(hintLine("", InputDevice::Keyboard), "");
    // Of keys that are alternatives one is named; steering keys all go together.
    EXPECT_EQ(hintLine("confirm", InputDevice::Keyboard), "Enter Press the panel's main button");
    EXPECT_EQ(hintLine("look", InputDevice::Keyboard), "J/L Turn the camera");
}

// One step of the ramp: the value before, the held key's full value, the frame's seconds and the
// value after.
struct RampCase {
    const char* what;
    float current, wanted, dt, expected;
};

TEST(KeyRamp, AHeldKeyGrowsOverItsRampAndStopsAtOnce) {
    const RampCase cases[] = {
        {"a tap pushes a little", 0.0f, 1.0f, 0.05f, 0.05f / 0.3f},
        {"holding grows it", 0.5f, 1.0f, 0.06f, 0.7f},
        {"never past the key's value", 0.95f, 1.0f, 0.1f, 1.0f},
        {"the other way starts from nothing", 0.8f, -1.0f, 0.03f, -0.1f},
        {"letting go stops", 0.8f, 0.0f, 0.01f, 0.0f},
        {"no time, no growth", 0.2f, 1.0f, 0.0f, 0.2f},
    };
    for (const RampCase& c : cases) {
        EXPECT_NEAR(rampedKey(c.current, c.wanted, c.dt, 0.3f), c.expected, 1e-5f) << c.what;
    }
    // A ramp of zero length leaves nothing to divide by, so the key's value is expected unchanged.
    EXPECT_EQ(rampedKey(0.0f, -1.0f, 0.01f, 0.0f), -1.0f) << "no ramp: full at once";
}

// `reached` is an index into `prey`, or nullopt when nothing is near enough.
struct ReachCase {
    const char* what;
    std::vector<Vec3> prey;
    std::optional<size_t> reached;
};

// Distance alone does not decide. Prey 2.3 ahead is reached and 2.6 is not, while behind the limit
// falls between 1.4 and 2.0. At (2.0, 0.2) prey is only about 2.01 away yet too far to the side.
// The prey raised by 3.0 is about 2.12 away on the ground but 3.35 in space, so height must not
// count.
TEST(BiteReach, MarksTheNearestPreyAheadWithinReach) {
    // The crocodile at the origin faces +z.
    const ReachCase cases[] = {
        {"right ahead", {{0, 0, 2.3f}}, 0},
        {"ahead and to the side, slope and height ignored", {{1.5f, 3.0f, 1.5f}}, 0},
        {"too far ahead", {{0, 0, 2.6f}}, std::nullopt},
        {"close behind", {{0, 0, -1.4f}}, 0},
        {"further behind", {{0, 0, -2.0f}}, std::nullopt},
        {"off to the side", {{2.0f, 0, 0.2f}}, std::nullopt},
        {"the nearer of two", {{0, 0, 2.0f}, {0.3f, 0, 1.0f}}, 1},
        {"none at all", {}, std::nullopt},
    };
    for (const ReachCase& c : cases) {
        // The facing given here slopes upward and is not of unit length, which must not change the
        // result.
        EXPECT_EQ(preyInReach({0, 0, 0}, {0, 0.2f, 1}, c.prey), c.reached) << c.what;
    }
}

}  // namespace
}  // namespace mf
