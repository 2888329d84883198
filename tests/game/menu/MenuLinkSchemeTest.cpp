// A web address in the settings that is not http or https never leaves the game.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Game.h"
#include "MemoryAnalytics.h"
#include "engine/core/Engine.h"
#include "engine/core/TraceLog.h"
#include "engine/io/PrefFile.h"

namespace mf {
namespace {

namespace fs = std::filesystem;

// A content folder holding only the settings, with the given store address.
class LinkContent {
public:
    explicit LinkContent(const std::string& storeUrl) {
        std::string pattern = (fs::temp_directory_path() / "mf-links-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so pattern then holds the real path of a new
        // folder.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        dir_ = pattern;
        fs::create_directory(dir_ / "scenes");
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before an engine reads it.
        std::ofstream(dir_ / "settings.json") << nlohmann::json{
            {"storeUrl", storeUrl},
            {"privacyUrl", "https://mirefang.example/privacy"},
            {"developerUrl", "https://mirefang.example/games"},
            {"shareSubject", "Mirefang"},
            {"shareBody", "Hunt"}}.dump();
    }
    ~LinkContent() {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    // A copy would remove the same folder a second time, perhaps while the other object still uses
    // it.
    LinkContent(const LinkContent&) = delete;
    LinkContent& operator=(const LinkContent&) = delete;
    const fs::path& dir() const { return dir_; }

private:
    fs::path dir_;
};

TEST(MenuLinkScheme, OnlyWebAddressesAreOpened) {
    const std::vector<std::pair<std::string, bool>> addresses{
        {"https://mirefang.example/store", true},
        {"http://mirefang.example/store", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://mirefang.example/store", false},
        {"mirefang.example/store", false},
    };
    for (const auto& [address, opens] : addresses) {
        // Declared before everything that uses the folder, so it is removed last.
        LinkContent content(address);
        PrefFile prefs(content.dir() / "prefs.json");
        MemoryAnalytics analytics;
        std::vector<std::string> lines;
        TraceLog trace(nullptr, &lines);
        std::vector<std::string> opened;
        EngineOptions options;
        options.contentDir = content.dir();
        options.prefs = &prefs;
        options.analytics = &analytics;
        options.trace = &trace;
        // With a network present, a refusal can only come from the address.
        options.online = true;
        // Records the address instead of handing it to a browser.
        options.openUrl = [&opened](const std::string& url) { opened.push_back(url); };
        options.logLevel = LogLevel::Error;
        Engine engine(std::move(options), registerGameBehaviours);
        engine.openInline(
            R"({"scene":"Links","objects":[{"id":"Menu","components":[{"type":"GUIManager"}]}]})");
        engine.call("Menu", "rateUs");
        // An accepted address must arrive exactly once and unchanged.
        EXPECT_EQ(opened, opens ? std::vector<std::string>{address} : std::vector<std::string>{}) << address;
        // A refused address must not log an error either.
        for (const std::string& line : lines) EXPECT_EQ(line.find(" error "), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace mf
