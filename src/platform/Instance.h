#pragma once

#include <memory>
#include <string>

#include "Errors.h"

namespace mf {

// A class's static `instance`: the most recently created behaviour of that class. It is
// never cleared by a scene change; using it once its object is gone throws.
template <class T>
class Instance {
public:
    void set(T& behaviour) { current_ = std::static_pointer_cast<T>(behaviour.shared_from_this()); }
    void reset() { current_.reset(); }

    // Set, and its object not destroyed.
    bool exists() const {
        auto locked = current_.lock();
        return locked && locked->object().valid();
    }

    T& get() const {
        auto locked = current_.lock();
        if (!locked || !locked->object().valid()) {
            throw MissingReference(std::string("no ") + T::kName + " instance");
        }
        return *locked;
    }
    T* operator->() const { return &get(); }

private:
    std::weak_ptr<T> current_;
};

}  // namespace mf
