#include "view/GraphicsQuality.h"

#include <algorithm>

namespace mf {

namespace {

constexpr float kLowViewScale = 0.75f;

// What a frame costs at each level next to high, measured where the cost is per pixel (a
// software renderer at 1280x720 on the heaviest level): multisampling is half of high's cost,
// the shadow map a fifth.
double costShare(GraphicsQuality quality) {
    switch (quality) {
        case GraphicsQuality::Low:
            return 0.3;
        case GraphicsQuality::Medium:
            return 0.5;
        case GraphicsQuality::High:
            return 1.0;
    }
    return 1.0;
}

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

bool AutoQuality::addFrame(double milliseconds) {
    if (settled_) return false;
    if (skipped_ < kWarmupFrames) {
        ++skipped_;
        return false;
    }
    frames_.push_back(milliseconds);
    measuredMs_ += milliseconds;
    const int count = static_cast<int>(frames_.size());
    if (count < kMeasuredFrames && (count < kFewestFrames || measuredMs_ < kMeasureMs)) return false;
    auto middle = frames_.begin() + static_cast<std::ptrdiff_t>(frames_.size() / 2);
    std::nth_element(frames_.begin(), middle, frames_.end());
    const double typical = *middle;
    frames_.clear();
    measuredMs_ = 0.0;
    skipped_ = 0;  // the next measure starts after the change has settled in
    if (typical <= kBudgetMs || (quality_ == GraphicsQuality::Low && viewScale_ <= kLeastViewScale)) {
        settled_ = true;
        return false;
    }
    if (quality_ == GraphicsQuality::Low) {
        viewScale_ = std::max(kLeastViewScale, viewScale_ - kViewScaleStep);
        return true;
    }
    const double highMs = typical / costShare(quality_);
    GraphicsQuality next = GraphicsQuality::Low;
    if (quality_ == GraphicsQuality::High && highMs * costShare(GraphicsQuality::Medium) <= kBudgetMs)
        next = GraphicsQuality::Medium;
    quality_ = next;
    viewScale_ = looksFor(next).viewScale;
    return true;
}

LookSettings AutoQuality::looks() const {
    LookSettings looks = looksFor(quality_);
    looks.viewScale = std::min(looks.viewScale, viewScale_);
    return looks;
}

}  // namespace mf
