/*
 * Maps quality levels to settings and names, and picks a level by itself from measured frame
 * times. Each frame passes through warm-up, then sampling, then a verdict on the median, which may
 * raise the quality once or lower it step by step. A due step can be held until the renderer is
 * ready for it. The samples are dropped at each verdict, and the warm-up starts over after each
 * change.
 */
#include "view/GraphicsQuality.h"

#include <algorithm>

namespace mf {

namespace {

constexpr float kLowViewScale = 0.75f;

// What a medium frame costs next to high, measured where the cost is per pixel (a software
// renderer at 1280x720 on the heaviest level): high's multisampling is the other half.
constexpr double kMediumShareOfHigh = 0.5;

}  // namespace

LookSettings looksFor(GraphicsQuality quality) {
    switch (quality) {
        case GraphicsQuality::Low:
            return {0, 0, 0, false, kLowViewScale};
        case GraphicsQuality::Medium:
            return {1024, 1, 0, true, 1.0f};
        case GraphicsQuality::High:
            return {2048, 4, 4, true, 1.0f};
    }
    return {};
}

const char* qualityName(GraphicsQuality quality) {
    switch (quality) {
        case GraphicsQuality::Low:
            return "low";
        case GraphicsQuality::Medium:
            return "medium";
        case GraphicsQuality::High:
            return "high";
    }
    return "high";
}

std::optional<GraphicsQuality> parseQuality(const std::string& text) {
    for (GraphicsQuality q : {GraphicsQuality::Low, GraphicsQuality::Medium, GraphicsQuality::High}) {
        if (text == qualityName(q)) return q;
    }
    return std::nullopt;
}

bool AutoQuality::addFrame(double milliseconds, bool nextReady) {
    if (atFloor()) return false;
    // While a step is pending, frame times are ignored: the verdict is already in, and just
    // readiness counts.
    if (waiting_) {
        if (!nextReady) return false;
        waiting_ = false;
        stepDown();
        skipped_ = 0;
        return true;
    }
    if (skipped_ < kWarmupFrames) {
        ++skipped_;
        return false;
    }
    frames_.push_back(milliseconds);
    measuredMs_ += milliseconds;
    const int count = static_cast<int>(frames_.size());
    const bool measured = count >= kMeasuredFrames || (count >= kFewestFrames && measuredMs_ >= kMeasureMs);
    // Frames of 30 ms reach 240 ms after eight, so the ninth, at 270 ms, allows the early look; at
    // 30 ms they are far over the budget and get their verdict there.
    if (!measured && (count < kFewestFrames || measuredMs_ < kGlanceMs)) return false;
    auto middle = frames_.begin() + static_cast<std::ptrdiff_t>(frames_.size() / 2);
    // A median shrugs off a few hitches. This reorders the samples, which does no harm if sampling
    // goes on, as their order is not used.
    std::nth_element(frames_.begin(), middle, frames_.end());
    const double typical = *middle;
    if (!measured && typical <= kFarOverMs) return false;
    frames_.clear();
    measuredMs_ = 0.0;
    const bool first = !judged_;
    judged_ = true;
    // A medium median of 7 ms predicts 7 / 0.5 = 14 ms at high, just within the budget; 8 ms
    // predicts 16 and stays.
    if (first && quality_ == GraphicsQuality::Medium && typical / kMediumShareOfHigh <= kBudgetMs) {
        quality_ = GraphicsQuality::High;  // high would fit as well
        skipped_ = 0;                      // the next measure starts after the change has settled in
        settled_ = false;
        return true;
    }
    settled_ = typical <= kBudgetMs;
    if (settled_ || atFloor()) return false;
    if (!nextReady) {
        waiting_ = true;
        return false;
    }
    stepDown();
    skipped_ = 0;
    return true;
}

// Must predict the same step that stepDown takes, since the renderer prepares for these looks
// beforehand.
std::optional<LookSettings> AutoQuality::nextLooks() const {
    if (atFloor()) return std::nullopt;
    if (quality_ != GraphicsQuality::Low)
        return looksFor(quality_ == GraphicsQuality::High ? GraphicsQuality::Medium : GraphicsQuality::Low);
    LookSettings next = looksFor(GraphicsQuality::Low);
    next.viewScale = std::max(kLeastViewScale, viewScale_ - kViewScaleStep);
    return next;
}

bool AutoQuality::stepDown() {
    switch (quality_) {
        case GraphicsQuality::High:
            quality_ = GraphicsQuality::Medium;
            break;
        case GraphicsQuality::Medium:
            quality_ = GraphicsQuality::Low;
            break;
        case GraphicsQuality::Low:
            if (atFloor()) return false;
            // From low's 0.75 the steps go to 0.625 and then 0.5, the floor.
            viewScale_ = std::max(kLeastViewScale, viewScale_ - kViewScaleStep);
            return true;
    }
    // Entering low sets the scale to 0.75, where its own steps begin.
    viewScale_ = looksFor(quality_).viewScale;
    return true;
}

LookSettings AutoQuality::looks() const {
    LookSettings looks = looksFor(quality_);
    looks.viewScale = std::min(looks.viewScale, viewScale_);
    return looks;
}

}  // namespace mf
