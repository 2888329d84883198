#pragma once

#include <string>

#include "platform/Component.h"

namespace mf {

// "FollowCamera": each frame its object glides behind and above the target and looks at
// it; when terrain or scenery would come between them it pulls in in front of it.
// The target is `target`, or else the first active object in the world tagged
// `targetTag`, looked up again whenever the one it had stops being active.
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

    SceneObject target_;
    std::string targetTag_;
    float distance_ = 6.0f;
    float height_ = 3.0f;
    float smoothing_ = 6.0f;   // how fast it closes the gap, per second; 0 snaps
    float lookHeight_ = 1.0f;  // the point looked at, above the target's feet
    SceneObject tagged_;
    bool placed_ = false;
};

}  // namespace mf
