#pragma once

#include <functional>
#include <string>

#include "platform/AndroidBridge.h"

namespace mf {

// What a finished share request carries to the desktop.
struct SharedText {
    std::string subject;
    std::string title;
    std::string body;
    std::string chooserTitle;
};

using ShareHandler = std::function<void(const SharedText&)>;

// The desktop's stand-in for the Android classes the game talks to: just enough of
// "android.content.Intent" and of the running activity to carry a plain-text share
// request. Starting the chooser hands the request's texts to the share handler (the
// trace headless, the share dialog in a window). Every other call throws GameError
// naming the call, as a missing class or method would on a device.
class DesktopBridge final : public AndroidBridge {
public:
    static constexpr const char* kIntentClass = "android.content.Intent";
    static constexpr const char* kActionSend = "android.intent.action.SEND";
    static constexpr const char* kExtraSubject = "android.intent.extra.SUBJECT";
    static constexpr const char* kExtraTitle = "android.intent.extra.TITLE";
    static constexpr const char* kExtraText = "android.intent.extra.TEXT";
    static constexpr const char* kPlainText = "text/plain";

    explicit DesktopBridge(ShareHandler onShare);

    BridgeRef findClass(const std::string& name) override;
    BridgeRef newObject(const std::string& className, const BridgeArgs& args) override;
    std::string staticText(const BridgeRef& cls, const std::string& field) override;
    BridgeRef staticObject(const BridgeRef& cls, const std::string& field) override;
    BridgeRef call(const BridgeRef& object, const std::string& method, const BridgeArgs& args) override;
    BridgeRef callStatic(const BridgeRef& cls, const std::string& method, const BridgeArgs& args) override;
    void callVoid(const BridgeRef& object, const std::string& method, const BridgeArgs& args) override;

private:
    // Runs a method of an object. A method without a result is refused before it runs
    // when the caller wants one, so nothing happens half-way.
    BridgeRef invoke(const BridgeRef& object, const std::string& method, const BridgeArgs& args,
                     bool wantsResult);

    ShareHandler onShare_;
};

class Trace;

// The headless end of a share: a `share "SUBJECT" "TITLE" "BODY" "CHOOSER-TITLE"` trace line.
ShareHandler traceShares(Trace& trace);

}  // namespace mf
