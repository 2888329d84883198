/*
 * Hands out frame times, either computed from a frame count or read from a list, until none are
 * left.
 */
#include "FrameClock.h"

namespace mf {

FixedFrames::FixedFrames(double frameSeconds, std::optional<double> lastSeconds)
    : frameSeconds_(frameSeconds), lastSeconds_(lastSeconds) {}

std::optional<double> FixedFrames::next() {
    // Multiplied rather than summed, so rounding errors do not build up.
    double at = static_cast<double>(frames_ + 1) * frameSeconds_;
    // The tolerance keeps a final frame that rounding puts just past the limit.
    if (lastSeconds_ && at > *lastSeconds_ + 1e-9) return std::nullopt;
    ++frames_;
    return at;
}

double FixedFrames::now() const {
    return static_cast<double>(frames_) * frameSeconds_;
}

std::optional<double> ListedFrames::next() {
    if (next_ >= times_.size()) return std::nullopt;
    return times_[next_++];
}

}  // namespace mf
