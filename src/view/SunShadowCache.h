#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "view/SunShadow.h"

namespace mf {

// One thing that may cast into the sun's map this frame: what tells it apart (its mesh, place,
// size and tint, so a moved thing is a new one), the texels it can cover, whether it is fixed
// (the ground, which only ever changes its detail), whether it is a plain shape (scenery,
// which seldom moves, unlike the models' animated parts) and what drawing it costs (its
// triangles, say).
struct ShadowCaster {
    uint64_t key = 0;
    TexelRect footprint;
    bool fixed = false;
    bool shape = false;
    int cost = 1;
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
// A map made anew (a new level, sun or map size, a far jump) starts cleared and fills over
// the next frames, the casters nearest the live square first, a few at a time as their cost
// allows: drawing a level's whole map at once takes several frames' worth of time. Until a
// caster is in, it is drawn live, so the shadows are whole from the first frame.
class SunShadowCache {
public:
    static constexpr int kSteadyFrames = 30;     // frames a thing stands still before it joins
    static constexpr float kDepthDrift = 40.0f;  // metres the focus may wander along the rays
    static constexpr size_t kMostParts = 12;     // fresh parts drawn one by one, then as one
    static constexpr int64_t kFillCost = 3000;   // of casters' cost a frame while the map fills

    struct Plan {
        TexelRect area;      // what the map of the still casters covers
        float depth = 0.0f;  // the depth every map is drawn around
        bool whole = false;  // all of it drawn afresh
        // Parts of `area` to clear and draw every caster in it over: before the live map is made
        // from it, and after.
        std::vector<TexelRect> fresh;
        std::vector<TexelRect> later;
        // Casters (by index) drawn into it as they are, nothing cleared, after the view: the
        // map's next share while it fills.
        std::vector<uint32_t> added;
        bool filling = false;  // some of what it is to hold is still to come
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
        bool added = false;    // this frame, drawn as it is while the map fills
    };
    struct Seen {
        uint64_t key = 0;
        int frames = 0;
    };
    enum : char { kOut, kIn, kJoining };
    void addFresh(const TexelRect& part);
    void leave(const Kept& gone);
    static void merge(std::vector<TexelRect>& parts);
    // While the map fills: the waiting casters' next share joins it, drawn as they are.
    void addShare(const TexelRect& live, const std::vector<ShadowCaster>& casters);

    Plan plan_;
    bool valid_ = false;
    uint64_t frameKey_ = 0;
    int margin_ = 0;
    std::vector<Kept> kept_;  // sorted by key: what the map holds
    std::vector<Seen> seen_;  // sorted by key: how many frames each has stood where it is
    std::vector<Seen> nowSeen_;
    std::vector<Kept> nowKept_;
    std::vector<uint32_t> order_;    // the casters by key
    std::vector<uint32_t> waiting_;  // while the map fills: this frame's casters still to come in
    std::vector<char> cached_;
};

}  // namespace mf
