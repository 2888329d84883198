#include "wildlife/SnapToGround.h"

#include "platform/Context.h"
#include "platform/Physics.h"
#include "platform/Schema.h"

namespace mf {

namespace {
// Above the tallest hill a level has, and deep enough to reach its lowest ground.
constexpr float kProbeHeight = 40.0f;
constexpr float kProbeLength = 80.0f;
}  // namespace

void SnapToGround::describe(Schema& s) {
    s.field("sink", sink);
}

void SnapToGround::start() {
    SceneObject self = object();
    Vec3 at = self.position();
    CastHit hit = context().physics().raycast({at.x, at.y + kProbeHeight, at.z}, {0.0f, -1.0f, 0.0f},
                                              kProbeLength, self);
    if (hit.hit) self.setPosition({at.x, hit.point.y - sink, at.z});
}

}  // namespace mf
