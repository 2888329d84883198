#include "engine/physics/FollowCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EngineContext.h"
#include "engine/core/InputState.h"
#include "engine/physics/PhysicsWorld.h"
#include "platform/Schema.h"

namespace mf {

namespace {
constexpr float kRadToDeg = 57.29577951308232f;
constexpr float kDegToRad = 1.0f / kRadToDeg;
constexpr float kWallGap = 0.2f;  // how far in front of an obstacle the camera stops

// The orbit's limits and pace.
constexpr float kMinReach = 2.0f;
constexpr float kMaxReach = 14.0f;
constexpr float kMinPitch = -10.0f;
constexpr float kMaxPitch = 70.0f;
constexpr float kZoomStep = 0.88f;    // the distance's share kept per step in
constexpr float kFollowDelay = 1.5f;  // seconds the player's own turn is left alone
constexpr float kFollowShare = 1.2f;  // per second, the share of the gap behind it closed
constexpr float kFollowRate = 80.0f;  // degrees per second at most: slower than any crocodile turns
constexpr float kCastRadius = 0.3f;   // the lens's room: it keeps this far from surfaces
constexpr float kCloseReach = 1.5f;   // nearer than this to the look point it rises above it
constexpr float kReachBack = 2.5f;    // per second, easing out again once an obstacle is passed
constexpr float kLookLag = 5.0f;      // per second, the look point's height following a jump
constexpr float kLookSlack = 1.0f;    // ... and never trailing it by more than this
constexpr float kMovingSpeed = 0.5f;  // metres per second that count as going somewhere

float wrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees + 180.0f, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    return wrapped - 180.0f;
}

float yawOf(Vec3 v) {
    return std::atan2(v.x, v.z) * kRadToDeg;
}

// The share of a gap that closes in `dt` at `rate` per second.
float eased(float dt, float rate) {
    return 1.0f - std::exp(-dt * rate);
}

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
    if (engineContext(*this).controls().cameraDriven()) {
        orbit(self, followed, dt);
    } else {
        follow(self, followed, dt);
    }
    placed_ = true;
}

void FollowCamera::follow(SceneObject& self, const SceneObject& followed, float dt) {
    Vec3 feet = followed.position();
    Vec3 ahead = followed.forward();
    ahead.y = 0.0f;
    ahead = ahead.length() > 1e-4f ? ahead.normalized() : kWorldForward;
    Vec3 wanted = feet - ahead * distance_ + kWorldUp * height_;

    Vec3 position = wanted;
    if (placed_ && smoothing_ > 0.0f) {
        Vec3 current = self.position();
        position = current + (wanted - current) * eased(dt, smoothing_);
    }

    Vec3 look = feet + kWorldUp * lookHeight_;
    Vec3 back = position - look;
    float reach = back.length();
    if (reach > 1e-4f) {
        CastHit hit = engineContext(*this).physicsWorld().raycast(look, back / reach, reach, followed);
        if (hit.hit) position = look + back / reach * std::max(hit.distance - kWallGap, 0.0f);
    }
    lookFrom(self, position, look);
}

void FollowCamera::orbit(SceneObject& self, const SceneObject& followed, float dt) {
    PhysicsWorld& physics = engineContext(*this).physicsWorld();
    Vec3 feet = followed.position();
    float lookAt = feet.y + lookHeight_;
    if (!orbiting_) {
        // Taking hold starts from where the plain follow has it (or would put it), so the
        // view does not jump.
        Vec3 ahead = followed.forward();
        ahead.y = 0.0f;
        ahead = ahead.length() > 1e-4f ? ahead.normalized() : kWorldForward;
        Vec3 eye = placed_ ? self.position() : feet - ahead * distance_ + kWorldUp * height_;
        Vec3 back = eye - (feet + kWorldUp * lookHeight_);
        yaw_ = back.length() > 1e-4f ? yawOf(back * -1.0f) : yawOf(ahead);
        pitch_ = std::clamp(std::atan2(back.y, std::hypot(back.x, back.z)) * kRadToDeg, kMinPitch, kMaxPitch);
        reach_ = std::clamp(std::hypot(distance_, height_ - lookHeight_), kMinReach, kMaxReach);
        clearReach_ = reach_;
        lookY_ = lookAt;
        lastFeet_ = feet;
        orbiting_ = true;
    }

    InputState::CameraTurn turn = engineContext(*this).controls().takeCameraTurn();
    sinceTurned_ = (turn.yaw != 0.0f || turn.pitch != 0.0f) ? 0.0f : sinceTurned_ + dt;
    yaw_ = wrapDegrees(yaw_ + turn.yaw);
    pitch_ = std::clamp(pitch_ + turn.pitch, kMinPitch, kMaxPitch);
    if (turn.zoom != 0.0f) reach_ = std::clamp(reach_ * std::pow(kZoomStep, turn.zoom), kMinReach, kMaxReach);

    // Behind a target that is going somewhere it swings back, gently and never faster than
    // the crocodile itself can turn, so the view never whips round on its own.
    Vec3 moved = feet - lastFeet_;
    moved.y = 0.0f;
    lastFeet_ = feet;
    if (sinceTurned_ > kFollowDelay && dt > 0.0f && moved.length() > kMovingSpeed * dt) {
        float gap = wrapDegrees(yawOf(followed.forward()) - yaw_);
        float most = kFollowRate * dt;
        yaw_ = wrapDegrees(yaw_ + std::clamp(gap * eased(dt, kFollowShare), -most, most));
    }

    // A jump lifts the look point late and only so far, so the crocodile stays in frame.
    lookY_ += (lookAt - lookY_) * eased(dt, kLookLag);
    lookY_ = std::clamp(lookY_, lookAt - kLookSlack, lookAt + kLookSlack);
    Vec3 look{feet.x, lookY_, feet.z};

    float yaw = yaw_ * kDegToRad;
    float pitch = pitch_ * kDegToRad;
    Vec3 back{-std::sin(yaw) * std::cos(pitch), std::sin(pitch), -std::cos(yaw) * std::cos(pitch)};
    float clear = reach_;
    CastHit hit = physics.sphereCast(look, kCastRadius, back, reach_, followed);
    if (hit.hit) clear = std::max(hit.distance, 0.0f);
    // In at once, out gently, so the view never pops back through a trunk.
    clearReach_ = clear < clearReach_ ? clear : clearReach_ + (clear - clearReach_) * eased(dt, kReachBack);
    Vec3 eye = look + back * clearReach_;
    if (clearReach_ < kCloseReach) {
        // Pressed against a wall it looks down from above rather than from inside a head.
        float lift = kCloseReach - clearReach_;
        CastHit above = physics.sphereCast(eye, kCastRadius, kWorldUp, lift, followed);
        eye += kWorldUp * (above.hit ? std::max(above.distance, 0.0f) : lift);
    }
    lookFrom(self, eye, look);
}

void FollowCamera::lookFrom(SceneObject& self, Vec3 eye, Vec3 look) {
    self.setPosition(eye);
    Vec3 view = look - eye;
    float flat = std::hypot(view.x, view.z);
    if (view.length() > 1e-4f) {
        self.setEulerAngles(
            {std::atan2(-view.y, flat) * kRadToDeg, std::atan2(view.x, view.z) * kRadToDeg, 0.0f});
    }
}

}  // namespace mf
