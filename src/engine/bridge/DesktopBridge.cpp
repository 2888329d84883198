/*
 * Acts out a short Android share sequence with plain C++ objects. A caller finds the Intent class,
 * makes and fills an Intent, wraps it with createChooser and passes the result to the activity's
 * startActivity, which calls the share handler. Handles are BridgeRef pointers whose real kind is
 * found by dynamic_cast, and a call outside this sequence ends in refuse. The bridge itself keeps
 * just the handler; the request lives in the objects the caller holds.
 */
#include "engine/bridge/DesktopBridge.h"

#include <map>
#include <memory>
#include <utility>

#include "engine/core/Trace.h"
#include "platform/Errors.h"

namespace mf {

namespace {

// These three carry no data: their type alone tells what a handle stands for.
class IntentClass final : public BridgeObject {};
class ActivityClass final : public BridgeObject {};
class Activity final : public BridgeObject {};

class Intent final : public BridgeObject {
public:
    std::string action;
    std::string type;
    std::map<std::string, std::string> extras;

    // A key that was never put reads as an empty text, so an incomplete request can still be
    // shared.
    std::string extra(const std::string& key) const {
        auto found = extras.find(key);
        return found == extras.end() ? std::string() : found->second;
    }
};

class Chooser final : public BridgeObject {
public:
    // Holds its own copy of the request, so changes to the Intent after the chooser is made do not
    // reach it.
    Chooser(Intent request, std::string title) : request(std::move(request)), title(std::move(title)) {}
    Intent request;
    std::string title;
};

std::string describeCall(const std::string& what, const std::string& name) {
    return what + " '" + name + "'";
}

// Whoever asks for something the desktop does not have gets the call named back.
[[noreturn]] void refuse(const std::string& call, const std::string& why) {
    // Since this cannot return, functions with a result may end on it without a return statement.
    // An unknown class X reads "android bridge: findClass 'X': no such class".
    throw GameError("android bridge: " + call + ": " + why);
}

// Gives the object behind a handle as T, with separate messages for an empty handle and one of
// another kind. The reference points into the object, so it is good only while a handle keeps that
// object alive.
template <class T>
T& as(const BridgeRef& ref, const std::string& call, const char* expected) {
    if (!ref) refuse(call, "the handle is empty");
    if (auto* typed = dynamic_cast<T*>(ref.get())) return *typed;
    refuse(call, std::string("expects ") + expected);
}

// Has to run before textArg or objectArg: those index with at(), which on a short list would throw
// std::out_of_range and not a GameError that names the call.
void expectCount(const BridgeArgs& args, size_t count, const std::string& call) {
    if (args.size() != count) {
        refuse(call, "takes " + std::to_string(count) + " argument(s), got " + std::to_string(args.size()));
    }
}

const std::string& textArg(const BridgeArgs& args, size_t index, const std::string& call) {
    // Indexes count from 0 here and from 1 in the message, so a wrong args[0] is reported as
    // argument 1.
    if (const auto* text = std::get_if<std::string>(&args.at(index))) return *text;
    refuse(call, "argument " + std::to_string(index + 1) + " must be a text");
}

const BridgeRef& objectArg(const BridgeArgs& args, size_t index, const std::string& call) {
    // An empty handle is still an object argument and passes; the as() around the call is what
    // refuses it.
    if (const auto* ref = std::get_if<BridgeRef>(&args.at(index))) return *ref;
    refuse(call, "argument " + std::to_string(index + 1) + " must be an object");
}

// Links the field names a caller asks for to the values used as keys in an Intent's extras, or as
// its action. The table is built on the first call and then shared.
const std::map<std::string, std::string>& intentTextFields() {
    static const std::map<std::string, std::string> fields{
        {"ACTION_SEND", DesktopBridge::kActionSend},
        {"EXTRA_SUBJECT", DesktopBridge::kExtraSubject},
        {"EXTRA_TITLE", DesktopBridge::kExtraTitle},
        {"EXTRA_TEXT", DesktopBridge::kExtraText},
    };
    return fields;
}

}  // namespace

DesktopBridge::DesktopBridge(ShareHandler onShare) : onShare_(std::move(onShare)) {}

BridgeRef DesktopBridge::findClass(const std::string& name) {
    // Each lookup makes a new object, so two handles to the same class differ as pointers and are
    // recognised by type.
    if (name == kIntentClass) return std::make_shared<IntentClass>();
    if (name == kActivityClass) return std::make_shared<ActivityClass>();
    refuse(describeCall("findClass", name), "no such class");
}

BridgeRef DesktopBridge::newObject(const std::string& className, const BridgeArgs& args) {
    const std::string callName = describeCall("new", className);
    if (className != kIntentClass) refuse(callName, "no such class can be made");
    expectCount(args, 0, callName);
    return std::make_shared<Intent>();
}

std::string DesktopBridge::staticText(const BridgeRef& cls, const std::string& field) {
    const std::string callName = describeCall("static text field", field);
    // The temporary string lives until the whole call ends, so the pointer from c_str() stays
    // valid while as() may still need it.
    as<IntentClass>(cls, callName, std::string("the class ").append(kIntentClass).c_str());
    auto found = intentTextFields().find(field);
    if (found == intentTextFields().end()) refuse(callName, "no such field");
    return found->second;
}

BridgeRef DesktopBridge::staticObject(const BridgeRef& cls, const std::string& field) {
    const std::string callName = describeCall("static object field", field);
    as<ActivityClass>(cls, callName, std::string("the class ").append(kActivityClass).c_str());
    if (field != "currentActivity") refuse(callName, "no such field");
    // An activity has no state of its own, so a fresh one per request behaves the same as a shared
    // one.
    return std::make_shared<Activity>();
}

BridgeRef DesktopBridge::invoke(const BridgeRef& object, const std::string& method, const BridgeArgs& args,
                                bool wantsResult) {
    const std::string callName = describeCall("method", method);
    // Checked ahead of the casts, so an empty handle gets its own message and not the one about an
    // object without methods.
    if (!object) refuse(callName, "called on an empty handle");
    if (auto* intent = dynamic_cast<Intent*>(object.get())) {
        if (method == "setAction" || method == "setType") {
            expectCount(args, 1, callName);
            (method == "setAction" ? intent->action : intent->type) = textArg(args, 0, callName);
            // Hands back the same object, so setters can be chained; `wantsResult` does not matter
            // here, as callVoid just drops the handle.
            return object;
        }
        if (method == "putExtra") {
            expectCount(args, 2, callName);
            // The value is evaluated before the left side, so an argument of the wrong kind throws
            // before an entry is added. Putting a key again replaces its text.
            intent->extras[textArg(args, 0, callName)] = textArg(args, 1, callName);
            return object;
        }
        refuse(callName, std::string("no such method of ") + kIntentClass);
    }
    if (dynamic_cast<Activity*>(object.get())) {
        if (method != "startActivity") refuse(callName, "no such method of the activity");
        // Only callVoid gets past this; call() passes true and is refused before the handler can
        // run.
        if (wantsResult) refuse(callName, "returns nothing");
        expectCount(args, 1, callName);
        // A bare Intent is refused: it has to be wrapped by createChooser first.
        const auto& chooser = as<Chooser>(objectArg(args, 0, callName), callName, "a chooser request");
        const Intent& request = chooser.request;
        // Both must match exactly; an Intent whose type was never set still holds an empty text
        // and is turned down.
        if (request.action != kActionSend || request.type != kPlainText) {
            refuse(callName, "only a plain-text send request can be shared here");
        }
        // The handler runs before startActivity returns, and an exception from it reaches the
        // caller.
        onShare_(SharedText{request.extra(kExtraSubject), request.extra(kExtraTitle),
                            request.extra(kExtraText), chooser.title});
        return nullptr;
    }
    // Class handles and choosers end up here, since just intents and the activity have methods.
    refuse(callName, "the object has no methods");
}

BridgeRef DesktopBridge::call(const BridgeRef& object, const std::string& method, const BridgeArgs& args) {
    return invoke(object, method, args, true);
}

void DesktopBridge::callVoid(const BridgeRef& object, const std::string& method, const BridgeArgs& args) {
    invoke(object, method, args, false);
}

BridgeRef DesktopBridge::callStatic(const BridgeRef& cls, const std::string& method, const BridgeArgs& args) {
    const std::string callName = describeCall("static method", method);
    as<IntentClass>(cls, callName, std::string("the class ").append(kIntentClass).c_str());
    if (method != "createChooser") refuse(callName, "no such method");
    expectCount(args, 2, callName);
    const auto& request = as<Intent>(objectArg(args, 0, callName), callName, "a request");
    // The request is copied into the chooser at this point, which fixes its texts for the later
    // share.
    return std::make_shared<Chooser>(request, textArg(args, 1, callName));
}

ShareHandler traceShares(Trace& trace) {
    // The trace is captured by reference, so it must outlive the handler and the bridge that holds
    // it.
    return [&trace](const SharedText& shared) {
        trace.line("share", quoted(shared.subject) + " " + quoted(shared.title) + " " + quoted(shared.body) +
                                " " + quoted(shared.chooserTitle));
    };
}

}  // namespace mf
