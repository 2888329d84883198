#pragma once

#include <string>

namespace mf {

// App-wide state that belongs to no scene: it keeps its value across scene loads.
class AppServices {
public:
    virtual ~AppServices() = default;

    virtual float timeScale() const = 0;
    virtual void setTimeScale(float scale) = 0;

    virtual float masterVolume() const = 0;
    virtual void setMasterVolume(float volume) = 0;
    virtual bool audioPaused() const = 0;
    virtual void setAudioPaused(bool paused) = 0;

    virtual void setScreenNeverSleeps() = 0;
    virtual void quit() = 0;

    // Any network connection other than loopback.
    virtual bool internetReachable() const = 0;
    // Opens an http or https address in the player's browser; other schemes are refused.
    virtual void openUrl(const std::string& address) = 0;
};

}  // namespace mf
