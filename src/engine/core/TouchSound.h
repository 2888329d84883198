#pragma once

#include <string>

#include "platform/Component.h"

namespace mf {

// Plays a clip when an object with the given tag starts touching this object's trigger,
// and another when it stops (the crocodile going into and out of water).
class TouchSound final : public Component {
public:
    static constexpr const char* kName = "TouchSound";
    static constexpr const char* kComponentName = kName;
    const char* componentName() const override { return kName; }
    void describe(Schema& schema) override;

    void onTriggerEnter(SceneObject other) override;
    void onTriggerExit(SceneObject other) override;

private:
    void playFor(const SceneObject& other, const std::string& clip);

    std::string tag_ = "Player";
    std::string enter_;
    std::string exit_;
    float volume_ = 1.0f;
};

}  // namespace mf
