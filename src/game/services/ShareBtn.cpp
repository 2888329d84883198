/*
 * Settles the shared words once, at creation, by overwriting subject and body with their resolved
 * texts. Each click then starts a routine that builds a fresh Android send intent from them and
 * hands it to the chooser.
 */
#include "services/ShareBtn.h"

#include <string>

#include "platform/AndroidBridge.h"
#include "platform/Errors.h"
#include "platform/Schema.h"

namespace mf {

void ShareBtn::describe(Schema& s) {
    s.field("subject", subject);
    s.field("body", body);
    s.operation("OnAndroidTextSharingClick", [this] { OnAndroidTextSharingClick(); });
}

std::string ShareBtn::withSetting(const std::string& text, const Settings& settings) {
    // A key needs at least one character between the braces, so "{}" is returned as it stands.
    if (text.size() < 3 || text.front() != '{' || text.back() != '}') return text;
    try {
        // Drops the two braces: "{storeUrl}" has 10 characters, and the 8 from index 1 give
        // "storeUrl".
        return settings.text(text.substr(1, text.size() - 2));
    } catch (const GameError&) {
        return text;  // not a setting: a word in braces
    }
}

std::string ShareBtn::bodyText(const std::string& body, const Settings& settings) {
    std::string text = withSetting(body, settings);
    // The fallback covers the default body alone: an unknown key comes back unchanged and a blank
    // setting comes back empty. Any other body is kept, even when it resolves to nothing.
    if (body == kStoreBody && (text == kStoreBody || text.empty())) return kAboutTheGame;
    return text;
}

void ShareBtn::awake() {
    subject = withSetting(subject, context().settings());
    body = bodyText(body, context().settings());
}

void ShareBtn::OnAndroidTextSharingClick() {
    startRoutine(ShareAndroidText());
}

// No guard past the first wait: a bridge that cannot share ends the routine, and the
// routine runner reports it.
Routine ShareBtn::ShareAndroidText() {
    co_await endOfFrame();
    AndroidBridge& bridge = context().bridge();
    const char* const intentName = "android.content.Intent";
    BridgeRef intentClass = bridge.findClass(intentName);
    BridgeRef request = bridge.newObject(intentName, {});
    // The intent's setters change the request in place, so their return values are not needed.
    bridge.call(request, "setAction", {bridge.staticText(intentClass, "ACTION_SEND")});
    bridge.call(request, "setType", {std::string("text/plain")});
    bridge.call(request, "putExtra", {bridge.staticText(intentClass, "EXTRA_SUBJECT"), subject});
    bridge.call(request, "putExtra", {bridge.staticText(intentClass, "EXTRA_TITLE"), std::string("TITLE")});
    bridge.call(request, "putExtra", {bridge.staticText(intentClass, "EXTRA_TEXT"), body});
    BridgeRef activityClass = bridge.findClass(AndroidBridge::kActivityClass);
    BridgeRef currentActivity = bridge.staticObject(activityClass, "currentActivity");
    // The chooser is itself an intent wrapping the request, and it is the one the current activity
    // starts.
    BridgeRef chooser = bridge.callStatic(intentClass, "createChooser", {request, std::string("Share Via")});
    bridge.callVoid(currentActivity, "startActivity", {chooser});
}

}  // namespace mf
