#pragma once

#include <string>

#include "platform/Component.h"

namespace mf {

// Shows its object (a label with its value) only once the value's Text differs from
// `unset`, so a label that means nothing yet stays off the screen.
class ShowWhenSet final : public Component {
public:
    static constexpr const char* kName = "ShowWhenSet";
    static constexpr const char* kComponentName = kName;
    const char* componentName() const override { return kName; }
    void describe(Schema& schema) override;

    // Whether the value carries something; an unset or textless value counts as not.
    bool set() const;

private:
    SceneObject value_;
    std::string unset_;
};

}  // namespace mf
