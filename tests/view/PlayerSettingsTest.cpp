// The player's settings: the file's fields, key bindings with their conflicts, and the file
// kept as safely as the prefs.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/io/TempFolder.h"
#include "view/PlayerSettingsFile.h"

namespace mf {
namespace {
namespace fs = std::filesystem;

TEST(PlayerSettings, ReadsEveryFieldAndKeepsUnknownOnes) {
    const PlayerSettings read = PlayerSettings::parse(
        R"({"volume": 40, "uiScale": 1.5, "quality": "low", "fullscreen": true, "window": "1600x900",
            "keys": {"jump": "F", "attack": "Space"}, "colourblind": {"mode": 2}})");
    EXPECT_EQ(read.volume, 40);
    EXPECT_FLOAT_EQ(read.uiScale, 1.5f);
    EXPECT_EQ(read.quality, "low");
    EXPECT_TRUE(read.fullscreen);
    EXPECT_EQ(read.window, (WindowSize{1600, 900}));
    // By default jump has Space and attack has F, so taking the bindings one at a time would meet
    // a conflict halfway through the swap.
    EXPECT_EQ(read.keys.key("jump"), "F");  // two actions swapped keys in one go
    EXPECT_EQ(read.keys.key("attack"), "Space");
    // The text does not mention pause, so it keeps its default key.
    EXPECT_EQ(read.keys.key("pause"), "Escape");
    EXPECT_EQ(PlayerSettings::parse(read.serialize()), read);
    EXPECT_NE(read.serialize().find("colourblind"), std::string::npos);
    EXPECT_EQ(PlayerSettings::parse("{}"), PlayerSettings{});
}

TEST(PlayerSettings, RefusesATextNamingTheField) {
    struct Case {
        std::string text;
        const char* named;
    };
    // Each text has one thing wrong, and the second value is the part of the message that tells
    // the player where. The numbers sit outside what is accepted in different ways: 101 is too
    // large, 5.5 is not whole, and 0.1 is too small a scale.
    const Case cases[] = {
        {"", "empty"},
        {"[1]", "not a JSON object"},
        {R"({"volume": 101})", "\"volume\""},
        {R"({"volume": 5.5})", "\"volume\""},
        {R"({"uiScale": 0.1})", "\"uiScale\""},
        {R"({"quality": ""})", "\"quality\""},
        {R"({"fullscreen": 1})", "\"fullscreen\""},
        {R"({"window": "10x10"})", "\"window\""},
        {R"({"keys": {"jump": "F"}})", "\"attack\""},  // F is attack's key already
        {R"({"keys": {"fly": "G"}})", "\"fly\""},
        {R"({"keys": {"jump": 3}})", "\"keys.jump\""},
        {R"({"colourblind": )" + std::string(5000, '[') + std::string(5000, ']') + "}", "nested"},
        {R"({"keys": {"\u001b[2J": 3}})", "keys.\\x1b[2J"},  // quoted escaped, never raw
    };
    for (const Case& c : cases) {
        // A text that parses without throwing reaches ADD_FAILURE, so a case cannot pass by being
        // accepted.
        try {
            PlayerSettings::parse(c.text);
            ADD_FAILURE() << "taken: " << c.text;
        } catch (const SettingsFormatError& error) {
            EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos)
                << c.text << ": " << error.what();
        }
    }
}

TEST(KeyBindings, ConflictsAreRefusedAndChangeNothing) {
    KeyBindings keys;
    // bind answers nothing when it succeeds and a message when it refuses.
    EXPECT_EQ(keys.bind("jump", "J"), std::nullopt);
    EXPECT_EQ(keys.key("jump"), "J");
    // A copy taken after the one good change, so the comparison below shows that the three
    // refusals left both jump's new key and all the others as they were.
    const KeyBindings before = keys;
    const auto refused = keys.bind("crouch", "f");  // names compare without case, as SDL's do
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->find("attack"), std::string::npos) << *refused;
    // An unknown action and an empty key are refused as well, not just a key already taken.
    EXPECT_TRUE(keys.bind("fly", "G"));
    EXPECT_TRUE(keys.bind("jump", ""));
    EXPECT_EQ(keys, before);
    EXPECT_EQ(keys.bind("jump", "j"), std::nullopt);  // its own key again is no conflict
    keys.reset();
    EXPECT_EQ(keys, KeyBindings{});
    EXPECT_EQ(keys.key("jump"), "Space");
}

TEST(PlayerSettingsFile, SavesAndReadsBack) {
    TempFolder home;
    // The test creates neither of the folders above the file; saving has to make them.
    const fs::path file = home / "config/mirefang/settings.json";
    std::ostringstream warnings;
    {
        // The block ends this object before the file is opened again. While it lived, a second one
        // would count as another game on the same file and keep its changes in memory.
        PlayerSettingsFile settings(file, warnings);
        EXPECT_EQ(settings.settings(), PlayerSettings{});
        PlayerSettings changed = settings.settings();
        changed.volume = 30;
        changed.uiScale = 1.25f;
        ASSERT_EQ(changed.keys.bind("pause", "P"), std::nullopt);
        settings.save(changed);
    }
    PlayerSettingsFile again(file, warnings);
    EXPECT_EQ(again.settings().volume, 30);
    EXPECT_FLOAT_EQ(again.settings().uiScale, 1.25f);
    EXPECT_EQ(again.settings().keys.key("pause"), "P");
    // A first start without a file is normal and must not warn, and neither must the save or the
    // second opening.
    EXPECT_EQ(warnings.str(), "");
}

// A broken file is moved aside with one warning naming it, and the last good one serves.
TEST(PlayerSettingsFile, ABrokenFileIsKeptAsideAndTheBackupServes) {
    TempFolder home;
    const fs::path file = home / "settings.json";
    std::ostringstream warnings;
    {
        PlayerSettingsFile settings(file, warnings);
        PlayerSettings changed;
        changed.volume = 10;
        settings.save(changed);
        changed.volume = 20;
        // Two saves are needed: after the first there is no earlier file to become the backup.
        settings.save(changed);  // the file with 10 becomes the backup
    }
    // Overwrites the file that held 20. The backup still holds 10, which is why 10 and not 20 is
    // expected after the recovery.
    writeText(file, R"({"volume": "loud"})");
    PlayerSettingsFile recovered(file, warnings);
    EXPECT_EQ(recovered.settings().volume, 10);
    const std::string said = warnings.str();
    // One line break means one warning, which has to carry both the path and the field at fault.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find(file.string()), std::string::npos) << said;
    EXPECT_NE(said.find("\"volume\""), std::string::npos) << said;
    bool aside = false;
    // Only the start of the name is fixed, so the folder is searched for it. The contents are
    // compared too, since the player's broken text must survive unchanged for them to mend.
    for (const auto& entry : fs::directory_iterator(home.path())) {
        aside = aside || (entry.path().filename().string().rfind("settings.json.corrupt-", 0) == 0 &&
                          readText(entry.path()) == R"({"volume": "loud"})");
    }
    EXPECT_TRUE(aside);
}

// The settings share the prefs' safe keeping: what is not a regular file is left alone, and a
// second game on the same file keeps its settings in memory.
TEST(PlayerSettingsFile, AFolderAtThePathIsLeftAloneAndTheDefaultsServe) {
    TempFolder home;
    const fs::path file = home / "settings.json";
    // A folder takes the file's place, so the settings can be neither read nor written there.
    fs::create_directory(file);
    std::ostringstream warnings;
    PlayerSettingsFile settings(file, warnings);
    PlayerSettings changed;
    changed.volume = 30;
    settings.save(changed);
    // The save cannot reach the disk, yet the running game must still see the new value.
    EXPECT_EQ(settings.settings().volume, 30);
    EXPECT_TRUE(fs::is_directory(file));
    const std::string said = warnings.str();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("is a folder"), std::string::npos) << said;
    // Unlike a broken file, the folder must not be renamed out of the way.
    for (const auto& entry : fs::directory_iterator(home.path()))
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
}

TEST(PlayerSettingsFile, ASecondGameOnTheFileKeepsItsSettingsInMemory) {
    TempFolder home;
    const fs::path file = home / "settings.json";
    std::ostringstream firstSaid, secondSaid;
    // Stays alive to the end of the test, so it holds the file during the whole life of the second
    // one.
    PlayerSettingsFile first(file, firstSaid);
    PlayerSettings chosen;
    chosen.volume = 40;
    first.save(chosen);
    {
        PlayerSettingsFile second(file, secondSaid);
        // The second game may still read what the first one saved; it is only its own saving that
        // stays off the disk.
        EXPECT_EQ(second.settings().volume, 40);
        PlayerSettings other;
        other.volume = 90;
        second.save(other);
        EXPECT_EQ(second.settings().volume, 90);
    }
    // The 90 was kept in memory alone, so the file still has the first game's 40 even after the
    // second has gone.
    EXPECT_EQ(PlayerSettings::parse(readText(file).value()).volume, 40);
    EXPECT_NE(secondSaid.str().find("in use by another game"), std::string::npos) << secondSaid.str();
    // The first game has the file to itself as far as it can tell, so only the second one is
    // warned.
    EXPECT_EQ(firstSaid.str(), "");
}

TEST(PlayerSettingsFile, TakesOverTheOldWindowSizeFileOnce) {
    TempFolder home;
    const fs::path old = home / "window-size";
    writeText(old, "1600x900\n");
    std::ostringstream warnings;
    {
        // The old file's path is the optional third argument. Nothing here calls save, so the
        // constructor itself has to carry the size over.
        PlayerSettingsFile settings(home / "settings.json", warnings, old);
        EXPECT_EQ(settings.settings().window, (WindowSize{1600, 900}));
    }
    EXPECT_FALSE(fs::exists(old));
    // The old file is gone by now, so the size can only come from settings.json. This shows it was
    // written there before the old file was removed.
    EXPECT_EQ(PlayerSettingsFile(home / "settings.json", warnings, old).settings().window,
              (WindowSize{1600, 900}));
    EXPECT_EQ(warnings.str(), "");
}

}  // namespace
}  // namespace mf
