#pragma once

#include <functional>
#include <string>

#include "platform/AppServices.h"

namespace mf {

class AudioOut;
class Log;
class Trace;

// The app-wide settings that outlive scenes. Every change is traced; the shell applies
// the values it reads here.
class AppState final : public AppServices {
public:
    using UrlOpener = std::function<void(const std::string&)>;

    AppState(Trace& trace, AudioOut& audio, Log& log, bool online, UrlOpener openUrl);

    float timeScale() const override { return timeScale_; }
    void setTimeScale(float scale) override;
    float masterVolume() const override { return volume_; }
    void setMasterVolume(float volume) override;
    bool audioPaused() const override { return audioPaused_; }
    void setAudioPaused(bool paused) override;
    void setScreenNeverSleeps() override;
    void quit() override;
    bool internetReachable() const override;
    void openUrl(const std::string& address) override;

    bool screenNeverSleeps() const { return screenNeverSleeps_; }
    bool quitRequested() const { return quit_; }

    // Whether a network interface other than loopback is up and running.
    static bool networkInterfaceUp();
    // Only http:// and https:// addresses are opened.
    static bool openable(const std::string& address);

private:
    Trace& trace_;
    AudioOut& audio_;
    Log& log_;
    bool online_;
    UrlOpener openUrl_;
    float timeScale_ = 1.0f;
    float volume_ = 1.0f;
    bool audioPaused_ = false;
    bool screenNeverSleeps_ = false;
    bool quit_ = false;
};

// A number as the trace writes it: the shortest text that reads back the same.
std::string traceNumber(float value);

}  // namespace mf
