#include "engine/physics/FollowCamera.h"

#include <cmath>

#include "engine/core/EngineContext.h"
#include "engine/physics/PhysicsWorld.h"
#include "platform/Schema.h"

namespace mf {

namespace {
constexpr float kRadToDeg = 57.29577951308232f;
constexpr float kWallGap = 0.2f;  // how far in front of an obstacle the camera stops
}  // namespace

void FollowCamera::describe(Schema& schema) {
    schema.field("target", target_);
    schema.field("targetTag", targetTag_);
    schema.field("distance", distance_);
    schema.field("height", height_);
    schema.field("smoothing", smoothing_);
    schema.field("lookHeight", lookHeight_);
}

SceneObject FollowCamera::resolveTarget() {
    if (target_.valid()) return target_;
    if (targetTag_.empty()) return {};
    if (!tagged_.valid() || !tagged_.activeInHierarchy()) {
        tagged_ = engineContext(*this).physicsWorld().findTagged(targetTag_);
    }
    return tagged_;
}

void FollowCamera::update(float dt) {
    SceneObject followed = resolveTarget();
    if (!followed.valid()) return;
    SceneObject self = object();

    Vec3 feet = followed.position();
    Vec3 ahead = followed.forward();
    ahead.y = 0.0f;
    ahead = ahead.length() > 1e-4f ? ahead.normalized() : kWorldForward;
    Vec3 wanted = feet - ahead * distance_ + kWorldUp * height_;

    Vec3 position = wanted;
    if (placed_ && smoothing_ > 0.0f) {
        float share = 1.0f - std::exp(-dt * smoothing_);
        Vec3 current = self.position();
        position = current + (wanted - current) * share;
    }
    placed_ = true;

    Vec3 look = feet + kWorldUp * lookHeight_;
    Vec3 back = position - look;
    float reach = back.length();
    if (reach > 1e-4f) {
        CastHit hit = engineContext(*this).physicsWorld().raycast(look, back / reach, reach, followed);
        if (hit.hit) position = look + back / reach * std::max(hit.distance - kWallGap, 0.0f);
    }
    self.setPosition(position);

    Vec3 view = look - position;
    float flat = std::hypot(view.x, view.z);
    if (view.length() > 1e-4f) {
        self.setEulerAngles(
            {std::atan2(-view.y, flat) * kRadToDeg, std::atan2(view.x, view.z) * kRadToDeg, 0.0f});
    }
}

}  // namespace mf
