#pragma once

#include <string>

#include "platform/Component.h"

namespace mf {

// A line that names the keys (or pad inputs, once a pad is used) of some controls, set
// beside a panel's own text; `actions` lists them, space-separated, by the front end's
// names for them.
class KeyHint final : public Component {
public:
    static constexpr const char* kName = "KeyHint";
    static constexpr const char* kComponentName = kName;
    const char* componentName() const override { return kName; }
    void describe(Schema& schema) override;

    const std::string& actions() const { return actions_; }

private:
    std::string actions_;
};

}  // namespace mf
