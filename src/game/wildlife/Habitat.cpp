/*
 * Exposes both multipliers to the schema; 1 leaves a kind's values unchanged.
 */
#include "wildlife/Habitat.h"

#include "platform/Schema.h"

namespace mf {

void Habitat::describe(Schema& s) {
    s.field("pace", pace);
    s.field("wariness", wariness);
}

}  // namespace mf
