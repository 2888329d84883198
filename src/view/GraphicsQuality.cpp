#include "view/GraphicsQuality.h"

#include <algorithm>

namespace mf {

LookSettings looksFor(GraphicsQuality quality) {
    switch (quality) {
        case GraphicsQuality::Low:
            return {0, 0, 0, false};
        case GraphicsQuality::Medium:
            return {1024, 1, 2, true};
        case GraphicsQuality::High:
            return {2048, 4, 4, true};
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
    if (typical <= kBudgetMs || quality_ == GraphicsQuality::Low) {
        settled_ = true;
        return false;
    }
    quality_ = quality_ == GraphicsQuality::High ? GraphicsQuality::Medium : GraphicsQuality::Low;
    return true;
}

}  // namespace mf
