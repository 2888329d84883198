#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ComponentRegistry.h"

namespace mf {

// The kinds of components scene files may name.
class Registry final : public ComponentRegistry {
public:
    using ComponentRegistry::add;
    // A name given twice is a programming error: throws std::logic_error.
    void add(const std::string& name, Factory make) override;
    bool has(const std::string& name) const { return factories_.count(name) != 0; }
    // A new component of that kind, or nullptr for an unknown name.
    std::shared_ptr<Component> make(const std::string& name) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, Factory> factories_;
};

}  // namespace mf
