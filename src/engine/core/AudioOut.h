#pragma once

#include <string>

namespace mf {

// Where sounds go: the shell's mixer in a window, nowhere headless.
class AudioOut {
public:
    virtual ~AudioOut() = default;
    // Returns a voice number for stop(), or 0 when nothing plays.
    virtual int play(const std::string& clip, bool loop, float volume) = 0;
    virtual void stop(int voice) = 0;
    virtual void setMasterVolume(float volume) = 0;
    virtual void setPaused(bool paused) = 0;
};

class SilentAudio final : public AudioOut {
public:
    int play(const std::string&, bool, float) override { return 0; }
    void stop(int) override {}
    void setMasterVolume(float) override {}
    void setPaused(bool) override {}
};

}  // namespace mf
