/*
 * Walks one animal through idling, wandering, fleeing and resting. Each physics step runs decide()
 * first, which sets mode_ and returns a wanted direction; keepInRange() and avoidScenery() then
 * bend it, heading_ turns toward it at a limited rate, and the animal moves along heading_.
 * start() must come first, since it sets home_ and seeds random_. The modes other than Flee share
 * timer_, so a change into one of them sets it anew.
 */
#include "wildlife/Prey.h"

#include <algorithm>
#include <cmath>

#include "gameplay/GameManager.h"
#include "gameplay/LevelManager.h"
#include "platform/Animator.h"
#include "platform/Context.h"
#include "platform/Physics.h"
#include "platform/Schema.h"
#include "wildlife/Habitat.h"

namespace mf {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegrees = 180.0f / kPi;
constexpr float kArrived = 0.4f;
// Eye height of the look-ahead ray: above the grass, below a low branch.
constexpr float kEyeHeight = 0.5f;
// How far above its feet an animal finds ground it can step onto (no climbing a wall),
// and how far below it looks.
constexpr float kGroundProbeUp = 1.0f;
constexpr float kGroundProbeLength = 12.0f;

Vec3 flat(Vec3 v) {
    return {v.x, 0.0f, v.z};
}

// Positive degrees turn +z toward +x, matching yawOf(): (0, 0, 1) turned by 90 gives (1, 0, 0).
// Any height in v is dropped.
Vec3 rotatedY(Vec3 v, float degrees) {
    float r = degrees / kDegrees;
    float c = std::cos(r);
    float s = std::sin(r);
    return {v.x * c + v.z * s, 0.0f, -v.x * s + v.z * c};
}

float yawOf(Vec3 direction) {
    return std::atan2(direction.x, direction.z) * kDegrees;
}

// Brings an angle into [-180, 180). fmod keeps the sign of its input, hence the extra turn for
// negatives: -190 becomes -10, then 350, then 170.
float wrapDegrees(float angle) {
    angle = std::fmod(angle + 180.0f, 360.0f);
    if (angle < 0.0f) angle += 360.0f;
    return angle - 180.0f;
}

}  // namespace

void Prey::describe(Schema& s) {
    s.field("walkSpeed", walkSpeed);
    s.field("fleeSpeed", fleeSpeed);
    s.field("alertRadius", alertRadius);
    s.field("range", range);
    s.field("stamina", stamina);
    s.field("rest", rest);
    s.field("seed", seed);
    s.field("swimmer", swimmer);
    s.field("model", model);
}

// The order of the random draws matters: swapping sideBias_ and timer_ would change what a given
// seed and id replay.
void Prey::start() {
    SceneObject self = object();
    adoptHabitat(self);
    home_ = self.position();
    heading_ = self.eulerAngles().y;
    random_ = SeededRandom(SeededRandom::mix(seed, self.id()));
    sideBias_ = random_.range(0.0f, 1.0f) < 0.5f ? -1.0f : 1.0f;
    breath_ = stamina;
    timer_ = random_.range(0.5f, 2.5f);
    mode_ = Mode::Idle;
    playModel("idle");
}

void Prey::fixedUpdate(float dt) {
    // The pause menu leaves the game running; an animal stands still until it closes, so
    // one close at the pause is still there at the resume.
    if (dt <= 0.0f || GameManager::paused()) return;
    step(dt);
}

void Prey::step(float dt) {
    SceneObject self = object();
    Vec3 position = self.position();
    Vec3 wanted = decide(position, hunterPosition(), dt);
    float speed = mode_ == Mode::Flee ? fleeSpeed : (mode_ == Mode::Wander ? walkSpeed : 0.0f);
    if (speed <= 0.0f || wanted.length() < 1e-4f) {
        playModel("idle");
        return;
    }
    playModel(mode_ == Mode::Flee ? "run" : "walk");

    float reach = std::max(1.0f, speed * 0.6f);
    Vec3 direction = avoidScenery(position, keepInRange(position, wanted, speed * dt), reach);
    if (direction.length() < 1e-4f) return;

    // Animals turn quickly when frightened, lazily when grazing.
    float turnRate = mode_ == Mode::Flee ? 540.0f : 200.0f;
    // Wrapping the difference turns the short way round: from 170 to -170 it gives 20, not -340.
    // With a 0.02 s step a fleeing animal turns at most 10.8 degrees.
    float turn = std::clamp(wrapDegrees(yawOf(direction) - heading_), -turnRate * dt, turnRate * dt);
    heading_ = wrapDegrees(heading_ + turn);
    Vec3 facing = rotatedY(kWorldForward, heading_);
    // Held to the range a second time, because the limited turn and the detour round scenery can
    // leave facing pointed outward.
    Vec3 next = position + keepInRange(position, facing, speed * dt) * (speed * dt);
    next.y = swimmer ? home_.y : groundHeight(next);

    self.setPosition(next);
    Vec3 euler = self.eulerAngles();
    self.setEulerAngles({euler.x, heading_, euler.z});
}

// The nearest level root above that says how skittish its animals are; none leaves the
// kind's own figures.
void Prey::adoptHabitat(const SceneObject& self) {
    // The search begins at the parent, so a Habitat on the animal itself is not consulted. The
    // fields are scaled in place; a second call would scale them twice.
    for (SceneObject at = self; at.node().parentNode();) {
        at = at.parent();
        if (const auto* habitat = at.find<Habitat>()) {
            walkSpeed *= habitat->pace;
            fleeSpeed *= habitat->pace;
            alertRadius *= habitat->wariness;
            return;
        }
    }
}

std::optional<Vec3> Prey::hunterPosition() const {
    if (!LevelManager::instance.exists()) return std::nullopt;
    const SceneObject& player = LevelManager::instance.get().player;
    if (!player.valid() || !player.activeInHierarchy()) return std::nullopt;
    return player.position();
}

Vec3 Prey::decide(Vec3 position, std::optional<Vec3> hunter, float dt) {
    // With no hunter the huge distance keeps the alarm from going off and ends a flight at the 1.5
    // radius test, before *hunter is read.
    float hunterDistance = hunter ? flat(position - *hunter).length() : 1e9f;
    // Breath returns at half the rate it is spent. With stamina 4, an animal run to exhaustion
    // needs about 4 s to get above 2 and be able to flee again.
    if (mode_ != Mode::Flee) breath_ = std::min(stamina, breath_ + dt * 0.5f);

    if (hunterDistance < alertRadius && mode_ != Mode::Rest && mode_ != Mode::Flee &&
        breath_ > stamina * 0.5f) {
        mode_ = Mode::Flee;
    }
    switch (mode_) {
        case Mode::Flee: {
            breath_ -= dt;
            if (breath_ <= 0.0f) {
                mode_ = Mode::Rest;
                timer_ = rest;
                return {};
            }
            // Fleeing starts inside alertRadius but stops only beyond 1.5 times it, 7 and 10.5 by
            // default, so the mode does not flicker at the edge.
            if (hunterDistance > alertRadius * 1.5f) {
                mode_ = Mode::Idle;
                timer_ = random_.range(0.5f, 1.5f);
                return {};
            }
            Vec3 away = flat(position - *hunter).normalized();
            return away.length() > 0.0f ? away : rotatedY(kWorldForward, heading_);
        }
        case Mode::Rest:
            timer_ -= dt;
            if (timer_ <= 0.0f) {
                mode_ = Mode::Idle;
                timer_ = random_.range(0.2f, 1.0f);
            }
            return {};
        case Mode::Idle:
            timer_ -= dt;
            if (timer_ <= 0.0f) {
                pickWanderTarget();
                mode_ = Mode::Wander;
            }
            return {};
        case Mode::Wander: {
            Vec3 toTarget = flat(target_ - position);
            timer_ -= dt;
            if (toTarget.length() < kArrived || timer_ <= 0.0f) {
                mode_ = Mode::Idle;
                timer_ = random_.range(1.0f, 3.5f);
                return {};
            }
            return toTarget.normalized();
        }
    }
    return {};
}

void Prey::pickWanderTarget() {
    float angle = random_.range(-180.0f, 180.0f);
    // The square root spreads targets evenly over the circle's area instead of crowding them near
    // home; 0.9 keeps them inside the edge, at most 7.2 for a range of 8.
    float distance = range * std::sqrt(random_.range(0.0f, 1.0f)) * 0.9f;
    target_ = home_ + rotatedY(kWorldForward, angle) * distance;
    // Give up on a target it cannot reach (scenery in the way) after a while.
    timer_ = distance / std::max(walkSpeed, 0.1f) * 2.0f + 1.0f;
}

// At the edge of its range an animal slides along the edge instead of leaving it: that is
// where a crocodile corners it.
Vec3 Prey::keepInRange(Vec3 position, Vec3 direction, float reach) const {
    Vec3 fromHome = flat(position - home_);
    Vec3 next = fromHome + direction * reach;
    if (next.length() <= range) return direction;
    Vec3 outward = fromHome.normalized();
    if (outward.length() == 0.0f) return direction;
    // Drops only the outward part: with outward (1, 0, 0), direction (0.6, 0, 0.8) becomes (0, 0,
    // 0.8).
    Vec3 along = direction - outward * std::max(0.0f, dot(direction, outward));
    if (fromHome.length() > range) along = along - outward * 0.5f;  // pulled back in
    // Heading almost straight out leaves next to nothing to slide along, so sideBias_ picks which
    // way round the edge.
    if (along.length() < 0.2f) along = Vec3{-outward.z, 0.0f, outward.x} * sideBias_;
    return along.normalized();
}

Vec3 Prey::avoidScenery(Vec3 position, Vec3 direction, float reach) {
    Physics& physics = context().physics();
    SceneObject self = object();
    Vec3 eye = position + kWorldUp * kEyeHeight;
    static constexpr float kTurns[] = {0.0f, 35.0f, -35.0f, 70.0f, -70.0f, 110.0f, -110.0f, 150.0f, -150.0f};
    for (float turn : kTurns) {
        Vec3 candidate = rotatedY(direction, turn * sideBias_);
        if (!physics.raycast(eye, candidate, reach, self).hit) {
            // Remembers the side that was clear, so the next step tries it first rather than
            // swinging between both sides of an obstacle.
            if (turn != 0.0f) sideBias_ = turn > 0.0f ? sideBias_ : -sideBias_;
            return candidate;
        }
    }
    // All nine directions are blocked; step() takes the zero vector as a sign to stay put.
    return {};
}

float Prey::groundHeight(Vec3 position) const {
    CastHit hit = context().physics().raycast(position + kWorldUp * kGroundProbeUp, Vec3{0.0f, -1.0f, 0.0f},
                                              kGroundProbeLength, object());
    return hit.hit ? hit.point.y : position.y;
}

void Prey::playModel(const char* state) {
    if (!model.valid()) return;
    if (auto* animator = model.find<ModelAnimator>()) animator->play(state);
}

}  // namespace mf
