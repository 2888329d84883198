#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <string>

#include "engine/physics/BodyShape.h"
#include "engine/physics/RigidBody.h"
#include "platform/Errors.h"
#include "platform/Schema.h"

namespace mf {

void CapsuleCollider::describe(Schema& schema) {
    schema.field("height", height_);
    schema.field("radius", radius_);
    schema.field("center", center_);
}

void CapsuleCollider::setHeight(float height) {
    if (!(height > 0.0f)) throw GameError("capsule height " + std::to_string(height) + " must be above 0");
    height_ = height;
    reshapeBody();
}

void CapsuleCollider::setCenter(Vec3 center) {
    center_ = center;
    reshapeBody();
}

void CapsuleCollider::setHeightAndCenter(float height, Vec3 center) {
    if (!(height > 0.0f)) throw GameError("capsule height " + std::to_string(height) + " must be above 0");
    height_ = height;
    // The body is placed for each size in turn, as two calls would, but it leaves Bullet's
    // pairs and joins them only after the second: nothing looks at the world in between,
    // and Bullet keeps its objects and pairs in the same order either way.
    reshapeBody(false);
    center_ = center;
    reshapeBody();
}

void CapsuleCollider::reshapeBody(bool rejoin) {
    if (!body_) body_ = object().find<RigidBody>();
    if (body_) body_->rebuildShape(rejoin);
}

BodyShape CapsuleCollider::makeShape() const {
    if (!(radius_ > 0.0f) || !(height_ > 0.0f)) {
        throw GameError("capsule of '" + object().id() + "' needs a radius and a height above 0");
    }
    // Bullet's capsule height is the straight part between the caps. A capsule shorter
    // than its width (a squat crocodile crouching) becomes a ball as tall as the height,
    // so the feet stay on the ground rather than the ball pushing the body up.
    float radius = std::min(radius_, 0.5f * height_);
    BodyShape made;
    made.shape = std::make_unique<btCapsuleShape>(radius, height_ - 2.0f * radius);
    made.center = center_;
    return made;
}

}  // namespace mf
