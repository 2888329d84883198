/*
 * Narrows a schema by runtime type; a mismatch throws, whereas EngineFields quietly skips
 * engine-only fields.
 */
#include "EngineSchema.h"

#include "platform/Errors.h"

namespace mf {

EngineSchema& engineSchema(Schema& schema) {
    if (auto* engine = dynamic_cast<EngineSchema*>(&schema)) return *engine;
    throw GameError("an engine component was described to a schema the engine did not make");
}

}  // namespace mf
