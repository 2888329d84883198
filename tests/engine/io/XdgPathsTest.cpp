/*
 * Checks where XdgPaths puts the game's files for given environment variables and a given account
 * home. pathsWith feeds it a map and an optional folder in place of the real environment, so the
 * results do not depend on the machine running the tests. The cases go from complete settings,
 * through fallbacks under the home folder, to no usable home, where asking for a path has to
 * throw.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/io/XdgPaths.h"

namespace mf {
namespace {

// Both lambdas capture by value, so the returned object does not refer to this function's
// parameters after they are gone. Left at its default, account says that the user database knows
// no home either.
XdgPaths pathsWith(std::map<std::string, std::string> variables, std::optional<std::string> account = {}) {
    return XdgPaths(
        [variables](const std::string& name) -> std::optional<std::string> {
            const auto found = variables.find(name);
            // Unset is reported as std::nullopt and set but empty as "", so that the tests can
            // present the two separately.
            if (found == variables.end()) return std::nullopt;
            return found->second;
        },
        [account] { return account; });
}

TEST(XdgPaths, FollowsTheVariablesAndFallsBackUnderHome) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> variables;
        std::string prefs, analytics, pictures, settings;
    };
    // The application's folder name is added below the data, state and config folders, but a given
    // pictures folder is used as it stands. Without one, pictures go to the application's data
    // folder: XDG_DATA_HOME=/d gives /d/mirefang.
    const std::vector<Case> table = {
        {"home only",
         {{"HOME", "/home/ana"}},
         "/home/ana/.local/share/mirefang/prefs.json",
         "/home/ana/.local/state/mirefang/analytics.jsonl",
         "/home/ana/.local/share/mirefang",
         "/home/ana/.config/mirefang/settings.json"},
        {"all set",
         {{"HOME", "/home/ana"},
          {"XDG_DATA_HOME", "/d"},
          {"XDG_STATE_HOME", "/s"},
          {"XDG_CONFIG_HOME", "/c"},
          {"XDG_PICTURES_DIR", "/home/ana/Pictures"}},
         "/d/mirefang/prefs.json",
         "/s/mirefang/analytics.jsonl",
         "/home/ana/Pictures",
         "/c/mirefang/settings.json"},
        {"empty and relative count as unset",
         {{"HOME", "/h"},
          {"XDG_DATA_HOME", ""},
          {"XDG_STATE_HOME", "state"},
          {"XDG_CONFIG_HOME", "config"},
          {"XDG_PICTURES_DIR", "Pictures"}},
         "/h/.local/share/mirefang/prefs.json",
         "/h/.local/state/mirefang/analytics.jsonl",
         "/h/.local/share/mirefang",
         "/h/.config/mirefang/settings.json"},
        {"no home needed when the variables are set",
         {{"XDG_DATA_HOME", "/d"}, {"XDG_STATE_HOME", "/s"}, {"XDG_CONFIG_HOME", "/c"}},
         "/d/mirefang/prefs.json",
         "/s/mirefang/analytics.jsonl",
         "/d/mirefang",
         "/c/mirefang/settings.json"},
    };
    for (const auto& c : table) {
        // No account home is passed, so the last row shows that none is looked for when the three
        // base folders are set.
        const XdgPaths paths = pathsWith(c.variables);
        EXPECT_EQ(paths.prefsFile(), c.prefs) << c.what;
        EXPECT_EQ(paths.analyticsFile(), c.analytics) << c.what;
        EXPECT_EQ(paths.picturesDir(), c.pictures) << c.what;
        EXPECT_EQ(paths.settingsFile(), c.settings) << c.what;
    }
}

// Without a usable $HOME the account's home folder from the user database serves.
TEST(XdgPaths, NoHomeFallsBackToTheAccountsHome) {
    // Three forms of an unusable HOME: unset, empty and relative.
    for (const std::map<std::string, std::string>& variables :
         {std::map<std::string, std::string>{}, {{"HOME", ""}}, {{"HOME", "relative"}}}) {
        const XdgPaths paths = pathsWith(variables, "/home/acct");
        EXPECT_EQ(paths.prefsFile(), "/home/acct/.local/share/mirefang/prefs.json");
        EXPECT_EQ(paths.settingsFile(), "/home/acct/.config/mirefang/settings.json");
    }
    // The account's home must be absolute too; a relative one is no fallback.
    EXPECT_THROW(pathsWith({}, "not/absolute").prefsFile(), std::runtime_error);
}

TEST(XdgPaths, NoUsableHomeIsAClearError) {
    for (const std::string home : {"", "relative/home"}) {
        // Constructed outside the try block: the object can be made without a home, and the error
        // comes when a path is asked for.
        const XdgPaths paths = pathsWith({{"HOME", home}});
        try {
            paths.prefsFile();
            ADD_FAILURE() << "no error for HOME=" << home;
        } catch (const std::runtime_error& error) {
            // The message has to name the variable, so that the user can tell what to set.
            EXPECT_NE(std::string(error.what()).find("HOME"), std::string::npos) << error.what();
        }
        EXPECT_THROW(paths.analyticsFile(), std::runtime_error);
    }
}

}  // namespace
}  // namespace mf
