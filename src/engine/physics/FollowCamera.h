#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/SceneObject.h"
#include "platform/Vec3.h"

namespace mf {

// "FollowCamera": each frame its object glides behind and above the target and looks at
// it; when terrain or scenery would come between them it pulls in in front of it.
// The target is `target`, or else the first active object in the world tagged
// `targetTag`, looked up again whenever the one it had stops being active.
//
// Once the player drives it (mouse, keys, pad) it orbits: the player owns its turn, its
// tilt and its distance; it swings back behind a moving target only after the player has
// let it be for a while, and never faster than a crocodile turns; a sphere cast from the
// target keeps it out of terrain, trees and rocks.
class FollowCamera final : public Component {
public:
    static constexpr const char* kName = "FollowCamera";
    static constexpr const char* kComponentName = kName;
    const char* componentName() const override { return kName; }
    void describe(Schema& schema) override;

    void onEnable() override { placed_ = false; }
    void update(float dt) override;

private:
    SceneObject resolveTarget();
    void follow(SceneObject& self, const SceneObject& followed, float dt);
    void orbit(SceneObject& self, const SceneObject& followed, float dt);
    void lookFrom(SceneObject& self, Vec3 eye, Vec3 look);

    SceneObject target_;
    std::string targetTag_;
    float distance_ = 6.0f;
    float height_ = 3.0f;
    float smoothing_ = 6.0f;   // how fast it closes the gap, per second; 0 snaps
    float lookHeight_ = 1.0f;  // the point looked at, above the target's feet
    SceneObject tagged_;
    bool placed_ = false;

    // The orbit's state, once driven.
    bool orbiting_ = false;
    float yaw_ = 0.0f;          // degrees, the way the camera looks
    float pitch_ = 0.0f;        // degrees above the look point
    float reach_ = 0.0f;        // the distance the player asked for
    float clearReach_ = 0.0f;   // how far it may be now, obstacles considered
    float sinceTurned_ = 1e9f;  // seconds since the player last turned it
    float lookY_ = 0.0f;        // the look point's height, eased after jumps
    Vec3 lastFeet_;
};

}  // namespace mf
