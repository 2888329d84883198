/*
 * Plays synthesised clips on a fixed set of mixer channels. The constructor opens the device and
 * renders the clips up front; play() then picks a free channel and returns a voice number, which
 * stop() uses to find the sound again. Without a device the channel list stays empty, so the
 * volume and stop loops do nothing.
 */
#include "shell/audio/MixerAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "shell/window/Platform.h"
#include "view/AudioSynth.h"

namespace mf {

namespace {
constexpr int kChannels = 32;

}  // namespace

MixerAudio::MixerAudio(Log& log) {
    routeAudioMessages(&log);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudioDevice(AudioSynth::kSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        log.warn(std::string("no audio device (") + SDL_GetError() + "); the game runs silent");
        return;
    }
    open_ = true;
    Mix_AllocateChannels(kChannels);
    channels_.resize(kChannels);
    for (const std::string& name : AudioSynth::clipNames()) {
        Clip& clip = clips_[name];
        clip.samples = AudioSynth::render(name);
        // The chunk points into the samples without copying them, so the vector must not be
        // resized or freed while the chunk exists.
        clip.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip.samples.data()),
                                       static_cast<Uint32>(clip.samples.size() * sizeof(int16_t)));
    }
}

MixerAudio::~MixerAudio() {
    routeAudioMessages(nullptr);
    if (!open_) return;
    // Playback halts before the chunks are freed, and the chunks go before the mixer closes. The
    // sample vectors outlive all of this as members.
    Mix_HaltChannel(-1);
    for (auto& [name, clip] : clips_) {
        if (clip.chunk) Mix_FreeChunk(clip.chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerAudio::play(const std::string& clip, bool loop, float volume) {
    auto found = clips_.find(clip);
    // An unknown clip throws even when silent, so a wrong name shows up on machines without sound
    // too. Voice 0 means nothing is playing.
    if (!open_) {
        if (std::find(AudioSynth::clipNames().begin(), AudioSynth::clipNames().end(), clip) ==
            AudioSynth::clipNames().end()) {
            throw std::invalid_argument("unknown sound clip '" + clip + "'");
        }
        return 0;
    }
    if (found == clips_.end() || !found->second.chunk)
        throw std::invalid_argument("unknown sound clip '" + clip + "'");
    int channel = Mix_PlayChannel(-1, found->second.chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(channels_.size())) return 0;  // every channel busy
    Channel& slot = channels_[static_cast<size_t>(channel)];
    slot.voice = nextVoice_++;
    slot.volume = std::clamp(volume, 0.0f, 1.0f);
    applyVolume(channel);
    // A sound started during a pause waits on its channel until setPaused(false) resumes all of
    // them.
    if (paused_) Mix_Pause(channel);
    return slot.voice;
}

void MixerAudio::stop(int voice) {
    // Channels that have no voice hold 0, so 0 must not be searched for.
    if (voice <= 0) return;
    for (size_t i = 0; i < channels_.size(); ++i) {
        // A channel that finished and was reused holds another voice: leave it playing.
        if (channels_[i].voice == voice) {
            Mix_HaltChannel(static_cast<int>(i));
            channels_[i].voice = 0;
        }
    }
}

void MixerAudio::setMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.0f, 1.0f);
    for (size_t i = 0; i < channels_.size(); ++i) applyVolume(static_cast<int>(i));
}

void MixerAudio::setPlayerVolume(int percent) {
    // Scales the mixer's overall level, apart from the channel volumes: 50 percent gives 50 * 128
    // / 100 = 64.
    if (open_) Mix_MasterVolume(std::clamp(percent, 0, 100) * MIX_MAX_VOLUME / 100);
}

void MixerAudio::setPaused(bool paused) {
    paused_ = paused;
    if (!open_) return;
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

void MixerAudio::applyVolume(int channel) {
    const Channel& slot = channels_.at(static_cast<size_t>(channel));
    // Clip volume 0.5 under master 0.5 gives 0.25 * 128 = 32.
    Mix_Volume(channel, static_cast<int>(std::lround(slot.volume * master_ * MIX_MAX_VOLUME)));
}

}  // namespace mf
