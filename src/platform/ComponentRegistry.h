#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Component.h"

namespace mf {

// Where kinds of components are made by the name scene files use.
class ComponentRegistry {
public:
    using Factory = std::function<std::shared_ptr<Component>()>;
    virtual ~ComponentRegistry() = default;
    virtual void add(const std::string& name, Factory make) = 0;

    template <class T>
    void add() {
        add(T::kName, [] { return std::make_shared<T>(); });
    }
};

}  // namespace mf
