/*
 * Traces the clip before asking the wrapped output to play it.
 */
#include "TracedAudio.h"

#include "Trace.h"

namespace mf {

int TracedAudio::play(const std::string& clip, bool loop, float volume) {
    trace_.line("sound", clip);
    return out_.play(clip, loop, volume);
}

}  // namespace mf
