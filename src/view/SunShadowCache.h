#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "view/SunShadow.h"

namespace mf {

// One thing that may cast into the sun's map this frame: what tells it apart (its mesh, place,
// size and tint, so a moved thing is a new one), the texels it can cover, whether it is fixed
// (the ground, which only ever changes its detail) and whether it is a plain shape (scenery,
// which seldom moves, unlike the models' animated parts).
struct ShadowCaster {
    uint64_t key = 0;
    TexelRect footprint;
    bool fixed = false;
    bool shape = false;
};

// Where texel `v` of the sun's grid lies in a map of `size` texels a side that wraps around.
int wrappedTexel(int v, int size);

// A piece of a rect of the sun's grid as it lies in a map that wraps: the rect's part that
// stays on one side of the seams, and where that part starts in the map.
struct WrappedPiece {
    TexelRect grid;
    int mapX = 0, mapY = 0;
};
// Up to four pieces of `rect` in a wrapping map of `size` texels a side.
std::vector<WrappedPiece> wrappedPieces(const TexelRect& rect, int size);

// Decides what the map of the still casters holds, so that each frame only what moves is
// drawn again. That map covers the live map's square and `margin` texels more each way, and
// wraps around: it follows the live square in steps of half the margin, and only the strips
// it newly covers are drawn. Things that stood still long enough (the ground at
// once, and plain shapes whenever all of it is drawn) join it, drawing only their own texels;
// a thing in it that moves or goes leaves it, and only its texels are drawn again. Everything
// else is drawn live every frame. What left is drawn before the live map is made from it; new
// strips, what joins and ground that changed its detail only after, so that the live map
// never waits for them to be drawn (the strips lie outside the live square, and what joins is
// drawn live once more).
class SunShadowCache {
public:
    static constexpr int kSteadyFrames = 30;     // frames a thing stands still before it joins
    static constexpr float kDepthDrift = 40.0f;  // metres the focus may wander along the rays
    static constexpr size_t kMostParts = 12;     // fresh parts drawn one by one, then as one

    struct Plan {
        TexelRect area;      // what the map of the still casters covers
        float depth = 0.0f;  // the depth every map is drawn around
        bool whole = false;  // all of it drawn afresh
        // Parts of `area` to clear and draw every caster in it over: before the live map is made
        // from it, and after.
        std::vector<TexelRect> fresh;
        std::vector<TexelRect> later;
        uint64_t version = 0;  // changes whenever what the map holds changes
    };

    // This frame's casters (any order) around a live square at `live` with the focus at
    // `focusDepth`; `frameKey` tells one sun and map size from another.
    const Plan& update(uint64_t frameKey, const TexelRect& live, float focusDepth, int margin,
                       const std::vector<ShadowCaster>& casters);
    // Whether the caster at `index` of the last update is in the map of the still casters as
    // the live map is made from it, and whether it is once the later parts are drawn.
    bool cached(size_t index) const { return index < cached_.size() && cached_[index] == kIn; }
    bool kept(size_t index) const { return index < cached_.size() && cached_[index] != kOut; }
    const Plan& plan() const { return plan_; }
    // The map was made anew: it holds nothing.
    void forget() { valid_ = false; }

private:
    struct Kept {
        uint64_t key = 0;
        TexelRect footprint;
        bool fixed = false;
        bool joining = false;  // this frame
    };
    struct Seen {
        uint64_t key = 0;
        int frames = 0;
    };
    enum : char { kOut, kIn, kJoining };
    void addFresh(const TexelRect& part);
    void leave(const Kept& gone);
    static void merge(std::vector<TexelRect>& parts);

    Plan plan_;
    bool valid_ = false;
    uint64_t frameKey_ = 0;
    int margin_ = 0;
    std::vector<Kept> kept_;  // sorted by key: what the map holds
    std::vector<Seen> seen_;  // sorted by key: how many frames each has stood where it is
    std::vector<Seen> nowSeen_;
    std::vector<Kept> nowKept_;
    std::vector<uint32_t> order_;  // the casters by key
    std::vector<char> cached_;
};

}  // namespace mf
