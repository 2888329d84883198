/*
 * Maps component names to the factories that build them; make() runs the factory on each call, and
 * names() comes out sorted because the map is ordered.
 */
#include "Registry.h"

#include <stdexcept>

namespace mf {

void Registry::add(const std::string& name, Factory make) {
    // When the name is taken, emplace leaves the earlier factory in place.
    if (!factories_.emplace(name, std::move(make)).second) {
        throw std::logic_error("component '" + name + "' is registered twice");
    }
}

std::shared_ptr<Component> Registry::make(const std::string& name) const {
    auto found = factories_.find(name);
    return found == factories_.end() ? nullptr : found->second();
}

std::vector<std::string> Registry::names() const {
    std::vector<std::string> all;
    for (const auto& entry : factories_) all.push_back(entry.first);
    return all;
}

}  // namespace mf
