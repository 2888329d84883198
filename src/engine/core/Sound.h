#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "platform/Component.h"

namespace mf {

// The clips the shell's synthesiser makes; scenes and buttons name one of these.
inline constexpr std::array<std::string_view, 10> kSoundClips{"coin",  "complete", "fail", "bite", "splash",
                                                              "click", "ambient",  "eat",  "tick", "drip"};
inline bool isSoundClip(std::string_view clip) {
    return std::find(kSoundClips.begin(), kSoundClips.end(), clip) != kSoundClips.end();
}

// A sound that plays whenever its object becomes shown; a looping one stops when it is hidden.
class Sound final : public Component {
public:
    static constexpr const char* kName = "Sound";
    static constexpr const char* kComponentName = kName;
    const char* componentName() const override { return kName; }
    void describe(Schema& schema) override;

    void onEnable() override;
    void onDisable() override;

    const std::string& clip() const { return clip_; }
    bool loop() const { return loop_; }
    float volume() const { return volume_; }
    bool playing() const { return voice_ != 0; }

private:
    std::string clip_ = "click";
    bool loop_ = false;
    float volume_ = 1.0f;
    int voice_ = 0;
};

}  // namespace mf
