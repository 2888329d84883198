// The share button hands its texts to the platform's share chooser at the end of the frame.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/SettingsFile.h"
#include "platform/Component.h"
#include "services/ShareBtn.h"
#include "support/TestWorld.h"

namespace mf {
namespace {

// Reads the shipped settings afresh, so the expected texts follow the content. A missing key makes
// at() throw, which fails the test instead of comparing against an empty text.
std::string setting(const std::string& key) {
    std::ifstream in(std::string(MF_CONTENT_DIR) + "/settings.json");
    return nlohmann::json::parse(in).at(key).get<std::string>();
}

// dump() adds the quotes and escapes what is inside, so a text with a line break still fits on one
// trace line.
std::string quotedJson(const std::string& text) {
    return nlohmann::json(text).dump();
}

// Builds the trace line expected for one share. Subject "Swamp" and body "twice" give: share
// "Swamp" "TITLE" "twice" "Share Via". The title and the chooser's caption are the same for every
// share.
std::string shareLine(const std::string& subject, const std::string& body) {
    return "share " + quotedJson(subject) + " \"TITLE\" " + quotedJson(body) + " \"Share Via\"";
}

// Picks the share lines out of the trace, which records other things too, and keeps their order.
// Searching backwards from position 0 can match only at the start of a line.
std::vector<std::string> shares(const TestWorld& world) {
    std::vector<std::string> found;
    for (const std::string& line : world.trace()) {
        if (line.rfind("share ", 0) == 0) found.push_back(line);
    }
    return found;
}

// A share button whose ShareBtn carries the given settings (JSON members, may be empty).
std::string shareFixture(const std::string& fields) {
    // The comma is added only when there are fields to follow it, since a trailing comma would
    // make the scene invalid JSON. Button and ShareBtn sit on the same object, so the button
    // targets its own object.
    return R"({"scene":"ShareFixture","objects":[{"id":"Share","components":[
      {"type":"ShareBtn")" +
           (fields.empty() ? "" : "," + fields) + R"(},
      {"type":"Button","target":"Share","op":"OnAndroidTextSharingClick","label":"Share"}]}]})";
}

TEST(ShareBtn, SharesItsTextsAtTheEndOfTheFrame) {
    struct Case {
        const char* fields;
        std::string subject;
        std::string body;
    };
    // An omitted subject falls back to "Mirefang" and an omitted body to the store address, while
    // an empty text that is given stays empty. A setting's name in braces is replaced by that
    // setting. Empty braces, or a brace that is never closed, are shared as written.
    const std::vector<Case> cases{
        {R"("subject":"Swamp","body":"Come and hunt")", "Swamp", "Come and hunt"},
        {R"("subject":"","body":"Come and hunt")", "", "Come and hunt"},
        {R"("subject":"Swamp","body":"")", "Swamp", ""},
        {R"("body":"only a body")", "Mirefang", "only a body"},
        {"", "Mirefang", setting("storeUrl")},
        {R"("body":"{shareBody}")", "Mirefang", setting("shareBody")},
        {R"("subject":"{shareSubject}","body":"{storeUrl}")", setting("shareSubject"), setting("storeUrl")},
        {R"("subject":"{}","body":"{ shareBody")", "{}", "{ shareBody"},
    };
    for (const Case& c : cases) {
        TestWorld world;
        world.openJson(shareFixture(c.fields));
        world.frame();
        ASSERT_TRUE(world.click("OnAndroidTextSharingClick")) << c.fields;
        // The click only starts the routine; the share itself must wait for the frame below.
        EXPECT_TRUE(shares(world).empty()) << "nothing is shared before the frame ends: " << c.fields;
        world.frame();
        EXPECT_EQ(shares(world), std::vector<std::string>{shareLine(c.subject, c.body)}) << c.fields;
        // Half a second more gives a routine that wrongly repeats the time to show itself.
        world.advance(0.5);
        EXPECT_EQ(shares(world).size(), 1u) << "one press, one share: " << c.fields;
    }
}

// A word in braces that names no setting is text like any other, and the other field
// still takes its setting.
TEST(ShareBtn, AWordInBracesThatIsNoSettingIsSharedAsWritten) {
    TestWorld world;
    world.openJson(shareFixture(R"("subject":"{noSuchSetting}","body":"{storeUrl}")"));
    ASSERT_TRUE(world.click("OnAndroidTextSharingClick"));
    world.frame();
    EXPECT_EQ(shares(world), std::vector<std::string>{shareLine("{noSuchSetting}", setting("storeUrl"))});
}

// The default body is the store page address; a game without one shares its name and a
// line about it.
TEST(ShareBtn, DefaultBodyIsTheStoreAddressOrTheGameItself) {
    struct Case {
        const char* settings;
        const char* body;
        std::string expected;
    };
    // An absent and an empty storeUrl count the same: both turn the default body into the line
    // about the game. That fallback belongs to the default body alone, so an unknown {shareBody}
    // stays as written, and an empty body stays empty even though a store address is set.
    const std::vector<Case> cases{
        {R"({"storeUrl":"https://store.example/m"})", ShareBtn::kStoreBody, "https://store.example/m"},
        {"{}", ShareBtn::kStoreBody, ShareBtn::kAboutTheGame},
        {R"({"storeUrl":""})", ShareBtn::kStoreBody, ShareBtn::kAboutTheGame},
        {"{}", "{shareBody}", "{shareBody}"},
        {R"({"storeUrl":"https://store.example/m"})", "", ""},
    };
    for (const Case& c : cases) {
        // bodyText needs only the settings, so they are parsed from a string here and no world or
        // scene is built.
        SettingsFile settings = SettingsFile::parse(c.settings, "test settings");
        EXPECT_EQ(ShareBtn::bodyText(c.body, settings), c.expected) << c.settings << " " << c.body;
    }
    EXPECT_EQ(std::string(ShareBtn::kAboutTheGame).find('\n'), std::string::npos) << "one line";
    EXPECT_EQ(std::string(ShareBtn::kAboutTheGame).rfind("Mirefang", 0), 0u);
}

TEST(ShareBtn, TwoPressesInOneFrameShareTwice) {
    TestWorld world;
    world.openJson(shareFixture(R"("subject":"Swamp","body":"twice")"));
    ASSERT_TRUE(world.click("OnAndroidTextSharingClick"));
    ASSERT_TRUE(world.click("OnAndroidTextSharingClick"));
    world.frame();
    // Two equal lines are expected: each press starts its own routine, and the second neither
    // replaces nor joins the first.
    EXPECT_EQ(shares(world), std::vector<std::string>(2, shareLine("Swamp", "twice")));
}

TEST(ShareBtn, ButtonGoneBeforeTheFrameEndsSharesNothing) {
    TestWorld world;
    world.openJson(shareFixture(R"("subject":"Swamp","body":"gone")"));
    ASSERT_TRUE(world.click("OnAndroidTextSharingClick"));
    // The routine is already waiting for the end of the frame when its object goes, so destroying
    // the object must end it before it shares.
    world.object("Share").destroy();
    world.advance(0.2);
    EXPECT_TRUE(shares(world).empty());
}

TEST(ShareBtn, PlatformWithoutTheBridgeReportsTheFailedRoutineAndSharesNothing) {
    TestWorld::Options options;
    // Without the bridge the press itself still succeeds, and the failure appears only when the
    // routine reaches the platform call.
    options.androidBridge = false;
    TestWorld world(options);
    world.allowErrors();
    world.openJson(shareFixture(R"("subject":"Swamp","body":"nowhere")"));
    ASSERT_TRUE(world.click("OnAndroidTextSharingClick"));
    EXPECT_TRUE(world.errors().empty())
        << "starting the routine is fine; the bridge is used at the end of the frame";
    world.frame();
    EXPECT_TRUE(shares(world).empty());
    ASSERT_EQ(world.errors().size(), 1u);
    // The message has to name both the component and what it lacked, so that a log line alone is
    // enough to find the cause.
    EXPECT_NE(world.errors()[0].find("ShareBtn"), std::string::npos) << world.errors()[0];
    EXPECT_NE(world.errors()[0].find("bridge"), std::string::npos) << world.errors()[0];
    world.advance(0.5);
    EXPECT_EQ(world.errors().size(), 1u) << "the routine ended at the failed call";
}

TEST(ShareBtn, MainMenuShareButtonSharesTheGame) {
    TestWorld world;
    world.open("MainMenu");
    world.frame();  // set-up runs before the first frame
    // The reward panel is dealt with first, as a player would do, before the share button is
    // pressed.
    ASSERT_TRUE(world.click("CloseRewardPanel"));
    ASSERT_TRUE(world.click("OnAndroidTextSharingClick"));
    world.frame();
    EXPECT_EQ(shares(world),
              std::vector<std::string>{shareLine(setting("shareSubject"), setting("shareBody"))});
    // Compares the two shipped settings with each other, so changing the store address without
    // changing the shared text fails here.
    EXPECT_NE(setting("shareBody").find(setting("storeUrl")), std::string::npos)
        << "the shared text leads to the store page";
}

}  // namespace
}  // namespace mf
