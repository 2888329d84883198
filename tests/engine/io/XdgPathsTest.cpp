#include <gtest/gtest.h>

#include <map>

#include "engine/io/XdgPaths.h"

namespace mf {
namespace {

XdgPaths pathsWith(std::map<std::string, std::string> variables) {
    return XdgPaths([variables](const std::string& name) -> std::optional<std::string> {
        const auto found = variables.find(name);
        if (found == variables.end()) return std::nullopt;
        return found->second;
    });
}

TEST(XdgPaths, FollowsTheVariablesAndFallsBackUnderHome) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> variables;
        std::string prefs, analytics, pictures;
    };
    const std::vector<Case> table = {
        {"home only",
         {{"HOME", "/home/ana"}},
         "/home/ana/.local/share/mirefang/prefs.json",
         "/home/ana/.local/state/mirefang/analytics.jsonl",
         "/home/ana/.local/share/mirefang"},
        {"all set",
         {{"HOME", "/home/ana"},
          {"XDG_DATA_HOME", "/d"},
          {"XDG_STATE_HOME", "/s"},
          {"XDG_PICTURES_DIR", "/home/ana/Pictures"}},
         "/d/mirefang/prefs.json",
         "/s/mirefang/analytics.jsonl",
         "/home/ana/Pictures"},
        {"empty and relative count as unset",
         {{"HOME", "/h"},
          {"XDG_DATA_HOME", ""},
          {"XDG_STATE_HOME", "state"},
          {"XDG_PICTURES_DIR", "Pictures"}},
         "/h/.local/share/mirefang/prefs.json",
         "/h/.local/state/mirefang/analytics.jsonl",
         "/h/.local/share/mirefang"},
        {"no home needed when the variables are set",
         {{"XDG_DATA_HOME", "/d"}, {"XDG_STATE_HOME", "/s"}},
         "/d/mirefang/prefs.json",
         "/s/mirefang/analytics.jsonl",
         "/d/mirefang"},
    };
    for (const auto& c : table) {
        const XdgPaths paths = pathsWith(c.variables);
        EXPECT_EQ(paths.prefsFile(), c.prefs) << c.what;
        EXPECT_EQ(paths.analyticsFile(), c.analytics) << c.what;
        EXPECT_EQ(paths.picturesDir(), c.pictures) << c.what;
    }
}

TEST(XdgPaths, NoUsableHomeIsAClearError) {
    for (const std::string home : {"", "relative/home"}) {
        const XdgPaths paths = pathsWith({{"HOME", home}});
        try {
            paths.prefsFile();
            ADD_FAILURE() << "no error for HOME=" << home;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("HOME"), std::string::npos) << error.what();
        }
        EXPECT_THROW(paths.analyticsFile(), std::runtime_error);
    }
}

}  // namespace
}  // namespace mf
