/*
 * Narrows a component's context to the engine's by a runtime-checked cast, so a mismatch throws.
 */
#include "EngineContext.h"

#include "platform/Errors.h"

namespace mf {

EngineContext& engineContext(const Component& component) {
    if (auto* engine = dynamic_cast<EngineContext*>(&component.context())) return *engine;
    throw GameError(std::string(component.componentName()) + " runs outside the engine");
}

}  // namespace mf
