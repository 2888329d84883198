#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace mf {

// A class handle or an object on the other side of the bridge.
class BridgeObject {
public:
    virtual ~BridgeObject() = default;
};
using BridgeRef = std::shared_ptr<BridgeObject>;
using BridgeValue = std::variant<std::string, int32_t, BridgeRef>;
using BridgeArgs = std::vector<BridgeValue>;

// The bridge to Android-style platform classes. A call the bridge does not understand
// throws GameError.
class AndroidBridge {
public:
    // The platform's activity class; its static field "currentActivity" is the running activity.
    static constexpr const char* kActivityClass = "app.mirefang.GameActivity";

    virtual ~AndroidBridge() = default;
    virtual BridgeRef findClass(const std::string& name) = 0;
    virtual BridgeRef newObject(const std::string& className, const BridgeArgs& args) = 0;
    virtual std::string staticText(const BridgeRef& cls, const std::string& field) = 0;
    virtual BridgeRef staticObject(const BridgeRef& cls, const std::string& field) = 0;
    virtual BridgeRef call(const BridgeRef& object, const std::string& method, const BridgeArgs& args) = 0;
    virtual BridgeRef callStatic(const BridgeRef& cls, const std::string& method, const BridgeArgs& args) = 0;
    virtual void callVoid(const BridgeRef& object, const std::string& method, const BridgeArgs& args) = 0;
};

}  // namespace mf
