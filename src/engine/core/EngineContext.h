#pragma once

#include <filesystem>

#include "AudioOut.h"
#include "Trace.h"
#include "platform/Component.h"
#include "platform/Context.h"

namespace mf {

class InputState;
class PhysicsWorld;

// The context the engine's own components see: the platform services plus the engine's
// insides (the trace, the scene's physics world, the sound output, the content folder).
class EngineContext : public Context {
public:
    virtual Trace& trace() = 0;
    virtual PhysicsWorld& physicsWorld() = 0;
    virtual AudioOut& audio() = 0;
    // The controls with the engine's own parts (the follow camera's).
    virtual InputState& controls() = 0;
    virtual const std::filesystem::path& contentDir() = 0;
};

// The engine context of a component; throws GameError when the component runs elsewhere.
EngineContext& engineContext(const Component& component);

}  // namespace mf
