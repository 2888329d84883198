#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace mf {

// Where the frames' times come from: the wall clock in a window, fixed steps headless.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    // The app time of the next frame, in seconds since launch; none once the run is over.
    virtual std::optional<double> next() = 0;
};

// Frames of one fixed length, so that a run is the same every time: frame n happens at
// n * frameSeconds. With `lastSeconds`, no frame goes past that time.
class FixedFrames final : public FrameClock {
public:
    explicit FixedFrames(double frameSeconds, std::optional<double> lastSeconds = std::nullopt);

    std::optional<double> next() override;

    double frameSeconds() const { return frameSeconds_; }
    // The time of the frame last handed out (0 before the first).
    double now() const;

private:
    double frameSeconds_;
    std::optional<double> lastSeconds_;
    int64_t frames_ = 0;
};

// Frames at the given app times (rising), as a recorded run had them; then the run is over.
class ListedFrames final : public FrameClock {
public:
    explicit ListedFrames(std::vector<double> times) : times_(std::move(times)) {}

    std::optional<double> next() override;

private:
    std::vector<double> times_;
    size_t next_ = 0;
};

}  // namespace mf
