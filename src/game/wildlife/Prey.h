#pragma once

#include <optional>
#include <string>

#include "platform/Behaviour.h"
#include "platform/SceneObject.h"
#include "platform/Vec3.h"
#include "wildlife/SeededRandom.h"

namespace mf {

class Schema;

// An animal or person of a level: it idles, wanders about its home and runs from the
// crocodile at its kind's own speed until it runs out of breath. It moves its root object
// (no physics body), keeps to the ground under it, steers around scenery, and never leaves
// the circle of `range` about the place the level put it, so a swimmer set in water stays
// in water. Seeded: a headless run repeats exactly.
class Prey : public Behaviour {
public:
    static constexpr const char* kName = "Prey";
    static constexpr const char* kComponentName = kName;
    const char* componentName() const override { return kName; }
    void describe(Schema& s) override;

    void start() override;
    void fixedUpdate(float dt) override;

    enum class Mode { Idle, Wander, Flee, Rest };
    Mode mode() const { return mode_; }

    // Scene settings.
    float walkSpeed = 1.2f;    // m/s while wandering
    float fleeSpeed = 3.0f;    // m/s while running from the crocodile
    float alertRadius = 7.0f;  // how close the crocodile comes before it runs
    float range = 8.0f;        // how far from home it ever goes
    float stamina = 4.0f;      // seconds it can run before it must rest
    float rest = 2.5f;         // seconds it stands, winded, after running
    int32_t seed = 1;
    bool swimmer = false;  // keeps its height (the water line) instead of following the ground
    SceneObject model;     // optional: its ModelAnimator plays "idle", "walk" or "run"

private:
    void adoptHabitat(const SceneObject& self);
    void step(float dt);
    std::optional<Vec3> hunterPosition() const;
    Vec3 decide(Vec3 position, std::optional<Vec3> hunter, float dt);
    Vec3 keepInRange(Vec3 position, Vec3 direction, float reach) const;
    Vec3 avoidScenery(Vec3 position, Vec3 direction, float reach);
    float groundHeight(Vec3 position) const;
    void pickWanderTarget();
    void playModel(const char* state);

    Mode mode_ = Mode::Idle;
    Vec3 home_;
    Vec3 target_;
    float timer_ = 0.0f;
    float breath_ = 0.0f;
    float heading_ = 0.0f;  // yaw in degrees; 0 faces +z
    float sideBias_ = 1.0f;
    SeededRandom random_;
};

}  // namespace mf
