#pragma once

#include <cstdint>
#include <map>
#include <memory>

namespace mf {

// What the renderer keeps on the GPU for things it was asked to draw lately, by key: each
// entry remembers the last frame that asked for it, and one no frame asked for in `keepFrames`
// frames goes, buffers and all. Every level shows only a few of the models, so what the levels
// left behind would otherwise stay for the run; a model shown again is sent up once more.
template <typename Key, typename T>
class RecentlyDrawn {
public:
    explicit RecentlyDrawn(uint64_t keepFrames) : keepFrames_(keepFrames) {}

    // Starts a frame: what the last `keepFrames` frames did not ask for goes now.
    void startFrame() {
        ++frame_;
        std::erase_if(kept_, [this](const auto& kept) { return frame_ - kept.second.usedAt > keepFrames_; });
    }
    // The slot for `key`, asked for this frame: empty until something is built into it.
    std::unique_ptr<T>& use(const Key& key) {
        Entry& entry = kept_[key];
        entry.usedAt = frame_;
        return entry.value;
    }
    size_t size() const { return kept_.size(); }

private:
    struct Entry {
        std::unique_ptr<T> value;
        uint64_t usedAt = 0;
    };
    uint64_t keepFrames_;
    uint64_t frame_ = 0;
    std::map<Key, Entry> kept_;
};

}  // namespace mf
