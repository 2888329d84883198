/*
 * Gives components an empty default describe() and a context() that throws until attach() supplies
 * one.
 */
#include "Component.h"

#include "Errors.h"
#include "Schema.h"

namespace mf {

void Component::describe(Schema&) {}

Context& Component::context() const {
    if (!context_) throw MissingReference(std::string(componentName()) + " is not attached to a running scene");
    return *context_;
}

}  // namespace mf
