#pragma once

#include <SDL_mixer.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/AudioOut.h"
#include "engine/core/Log.h"

namespace mf {

// Sound through SDL2_mixer, with the synthesised clips. Without an audio device the game
// runs silent and says so once in the log.
class MixerAudio final : public AudioOut {
public:
    explicit MixerAudio(Log& log);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    bool available() const { return open_; }

    int play(const std::string& clip, bool loop, float volume) override;
    void stop(int voice) override;
    void setMasterVolume(float volume) override;
    void setPaused(bool paused) override;
    // The player's volume setting (0..100) over all sound; the game's own switch stays apart.
    void setPlayerVolume(int percent);

private:
    struct Clip {
        std::vector<int16_t> samples;
        Mix_Chunk* chunk = nullptr;
    };
    struct Channel {
        int voice = 0;
        float volume = 1.0f;
    };

    void applyVolume(int channel);

    bool open_ = false;
    bool paused_ = false;
    float master_ = 1.0f;
    int nextVoice_ = 1;
    std::map<std::string, Clip> clips_;
    std::vector<Channel> channels_;
};

}  // namespace mf
