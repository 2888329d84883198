#pragma once

#include "AudioOut.h"

namespace mf {

class Trace;

// The sound output as the game sees it: every clip that starts is traced `sound CLIP`, so a
// headless run shows what a player would hear.
class TracedAudio final : public AudioOut {
public:
    TracedAudio(AudioOut& out, Trace& trace) : out_(out), trace_(trace) {}
    int play(const std::string& clip, bool loop, float volume) override;
    void stop(int voice) override { out_.stop(voice); }
    void setMasterVolume(float volume) override { out_.setMasterVolume(volume); }
    void setPaused(bool paused) override { out_.setPaused(paused); }

private:
    AudioOut& out_;
    Trace& trace_;
};

}  // namespace mf
