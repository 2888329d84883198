#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/bridge/DesktopBridge.h"
#include "engine/core/TraceLog.h"
#include "platform/Errors.h"

namespace mf {
namespace {

class DesktopBridgeTest : public ::testing::Test {
protected:
    // The handler captures the fixture and appends to shares, which is constructed after the
    // bridge. It must therefore not run before the fixture is complete; here it runs only from
    // within a test's own calls.
    DesktopBridge bridge{[this](const SharedText& shared) { shares.push_back(shared); }};
    std::vector<SharedText> shares;

    BridgeRef intentClass() { return bridge.findClass(DesktopBridge::kIntentClass); }
    // The activity is reached as a static field of its class, the same route Android code takes
    // through JNI, so both lookups are covered by each test that shares.
    BridgeRef activity() {
        return bridge.staticObject(bridge.findClass(AndroidBridge::kActivityClass), "currentActivity");
    }
    std::string field(const char* name) { return bridge.staticText(intentClass(), name); }

    // A request built the way the share button builds one.
    BridgeRef sendRequest(const std::string& subject, const std::string& body) {
        // The calls all change the one object behind the handle, so their returned references can
        // be dropped. The title is fixed, leaving the subject and body as the only texts that
        // vary.
        BridgeRef request = bridge.newObject(DesktopBridge::kIntentClass, {});
        bridge.call(request, "setAction", {field("ACTION_SEND")});
        bridge.call(request, "setType", {std::string("text/plain")});
        bridge.call(request, "putExtra", {field("EXTRA_SUBJECT"), subject});
        bridge.call(request, "putExtra", {field("EXTRA_TITLE"), std::string("TITLE")});
        bridge.call(request, "putExtra", {field("EXTRA_TEXT"), body});
        return request;
    }
    BridgeRef chooserOf(const BridgeRef& request) {
        // Only wraps the request; nothing reaches the handler until the activity starts the
        // chooser.
        return bridge.callStatic(intentClass(), "createChooser", {request, std::string("Share Via")});
    }
};

TEST_F(DesktopBridgeTest, IntentTextFieldsCarryTheirAndroidValues) {
    const std::vector<std::pair<const char*, const char*>> cases{
        {"ACTION_SEND", "android.intent.action.SEND"},
        {"EXTRA_SUBJECT", "android.intent.extra.SUBJECT"},
        {"EXTRA_TITLE", "android.intent.extra.TITLE"},
        {"EXTRA_TEXT", "android.intent.extra.TEXT"},
    };
    for (const auto& [name, value] : cases) {
        // The names are read through the bridge and not from constants, as the caller does, so a
        // wrong value here would put the extras under the wrong keys.
        EXPECT_EQ(field(name), value) << name;
    }
}

TEST_F(DesktopBridgeTest, StartingTheChooserHandsOverTheRequestTexts) {
    // Beside an ordinary text, the cases hold empty strings, a quote, a newline, a tab and the two
    // UTF-8 bytes of an accented letter. All must arrive byte for byte, with no escaping on the
    // way.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Mirefang", "Hunt in the swamp: https://mirefang.example/store"},
        {"", ""},
        {"quote \" and\nnewline", "tab\tand unicode \xc3\xa9"},
    };
    for (const auto& [subject, body] : cases) {
        // The list belongs to the fixture and outlives one case, so it is emptied to make the size
        // check count this case alone.
        shares.clear();
        BridgeRef chooser = chooserOf(sendRequest(subject, body));
        EXPECT_TRUE(shares.empty()) << "nothing is shared before the activity starts the chooser";
        bridge.callVoid(activity(), "startActivity", {chooser});
        ASSERT_EQ(shares.size(), 1u);
        EXPECT_EQ(shares[0].subject, subject);
        EXPECT_EQ(shares[0].title, "TITLE");
        EXPECT_EQ(shares[0].body, body);
        EXPECT_EQ(shares[0].chooserTitle, "Share Via");
    }
}

TEST_F(DesktopBridgeTest, ExtrasKeepTheLastValuePerKeyAndAbsentOnesAreEmpty) {
    BridgeRef request = bridge.newObject(DesktopBridge::kIntentClass, {});
    bridge.call(request, "setAction", {field("ACTION_SEND")});
    bridge.call(request, "setType", {std::string("text/plain")});
    // Both calls use the same key, so the second value replaces the first. Subject and title are
    // never set and must arrive as empty strings instead of causing an error.
    bridge.call(request, "putExtra", {field("EXTRA_TEXT"), std::string("first")});
    bridge.call(request, "putExtra", {field("EXTRA_TEXT"), std::string("second")});
    bridge.callVoid(activity(), "startActivity", {chooserOf(request)});
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0].body, "second");
    EXPECT_EQ(shares[0].subject, "");
    EXPECT_EQ(shares[0].title, "");
}

TEST_F(DesktopBridgeTest, SettersReturnTheRequestItself) {
    BridgeRef request = bridge.newObject(DesktopBridge::kIntentClass, {});
    // Returning the very same reference is what lets callers chain setters. The values are
    // arbitrary, which shows that a setter does not judge them; an unsuitable type is refused only
    // when the chooser is started.
    EXPECT_EQ(bridge.call(request, "setAction", {std::string("a")}), request);
    EXPECT_EQ(bridge.call(request, "setType", {std::string("b")}), request);
    EXPECT_EQ(bridge.call(request, "putExtra", {std::string("k"), std::string("v")}), request);
}

TEST_F(DesktopBridgeTest, CallsTheDesktopDoesNotKnowThrowNamingTheCall) {
    // One refused call: a label for failure messages, the call itself, and the text that the error
    // has to contain so a reader of the log can tell which call was not supported.
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* named;
    };
    const BridgeArgs none;
    // Each entry breaks one thing and keeps the rest valid, for instance a known method on the
    // wrong handle, a wrong argument type or too few arguments. The lambdas capture by reference
    // and run later in the loop, while the fixture and the empty argument list are still alive.
    const std::vector<Case> cases{
        {"unknown class", [&] { bridge.findClass("android.net.Uri"); }, "android.net.Uri"},
        {"new of a class that cannot be made", [&] { bridge.newObject(AndroidBridge::kActivityClass, none); },
         AndroidBridge::kActivityClass},
        {"new with arguments", [&] { bridge.newObject(DesktopBridge::kIntentClass, {std::string("x")}); },
         "android.content.Intent"},
        {"unknown text field", [&] { field("ACTION_VIEW"); }, "ACTION_VIEW"},
        {"text field of the activity class",
         [&] { bridge.staticText(bridge.findClass(AndroidBridge::kActivityClass), "ACTION_SEND"); },
         "ACTION_SEND"},
        {"text field of an empty handle", [&] { bridge.staticText(nullptr, "ACTION_SEND"); }, "ACTION_SEND"},
        {"unknown object field",
         [&] { bridge.staticObject(bridge.findClass(AndroidBridge::kActivityClass), "application"); },
         "application"},
        {"activity from the intent class", [&] { bridge.staticObject(intentClass(), "currentActivity"); },
         "currentActivity"},
        {"unknown intent method",
         [&] {
             bridge.call(bridge.newObject(DesktopBridge::kIntentClass, none), "setData", {std::string("x")});
         },
         "setData"},
        {"putExtra with a number",
         [&] {
             // The key is a proper text and only the value is a number, so it is the value's type
             // that gets the call refused.
             bridge.call(bridge.newObject(DesktopBridge::kIntentClass, none), "putExtra",
                         {std::string("k"), int32_t{3}});
         },
         "putExtra"},
        {"putExtra with one argument",
         [&] {
             bridge.call(bridge.newObject(DesktopBridge::kIntentClass, none), "putExtra", {std::string("k")});
         },
         "putExtra"},
        {"method on a class handle", [&] { bridge.call(intentClass(), "setAction", {std::string("x")}); },
         "setAction"},
        {"method on an empty handle", [&] { bridge.callVoid(nullptr, "startActivity", none); },
         "startActivity"},
        {"unknown static method", [&] { bridge.callStatic(intentClass(), "parseUri", none); }, "parseUri"},
        {"createChooser with a text for the request",
         [&] {
             bridge.callStatic(intentClass(), "createChooser", {std::string("x"), std::string("t")});
         },
         "createChooser"},
        {"createChooser on the activity class",
         [&] {
             bridge.callStatic(bridge.findClass(AndroidBridge::kActivityClass), "createChooser",
                               {bridge.newObject(DesktopBridge::kIntentClass, none), std::string("t")});
         },
         "createChooser"},
        {"unknown activity method", [&] { bridge.callVoid(activity(), "finish", none); }, "finish"},
        {"startActivity with a bare request",
         [&] { bridge.callVoid(activity(), "startActivity", {sendRequest("s", "b")}); }, "startActivity"},
        {"startActivity asked for a result",
         [&] { bridge.call(activity(), "startActivity", {chooserOf(sendRequest("s", "b"))}); },
         "startActivity"},
        {"startActivity with a request that is not a plain-text send",
         [&] {
             BridgeRef request = sendRequest("s", "b");
             // Overwrites the text/plain set by sendRequest(), leaving the type as the one thing
             // wrong with an otherwise complete request. The refusal comes from startActivity,
             // since wrapping it in a chooser still succeeds.
             bridge.call(request, "setType", {std::string("image/png")});
             bridge.callVoid(activity(), "startActivity", {chooserOf(request)});
         },
         "startActivity"},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            // Records the failure without leaving the loop, so one accepted call does not hide the
            // results of the later entries.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const GameError& error) {
            EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos)
                << c.what << ": " << error.what();
        }
    }
    // Matters most for the startActivity entries, where a full set of texts was ready: the error
    // must come before the handler is called, not after.
    EXPECT_TRUE(shares.empty()) << "a refused call shares nothing";
}

TEST(TraceShares, TracesTheFourTextsAsJsonStrings) {
    std::vector<std::string> lines;
    TraceLog trace(nullptr, &lines);
    const ShareHandler handler = traceShares(trace);
    // The texts go in as subject, title, body and chooser title, and are traced in that order.
    // Quotes inside a text are escaped and an empty text is still written as a pair of quotes, so
    // a line always splits into the same four fields.
    handler({"Mirefang", "TITLE", "say \"hi\"", "Share Via"});
    handler({"", "TITLE", "", "Share Via"});
    EXPECT_EQ(lines, (std::vector<std::string>{R"(0.000 share "Mirefang" "TITLE" "say \"hi\"" "Share Via")",
                                               R"(0.000 share "" "TITLE" "" "Share Via")"}));
}

}  // namespace
}  // namespace mf
