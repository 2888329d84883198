#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mf {

// A square of the level seen from above, in metres along x and z.
struct GroundRect {
    float x0 = 0.0f, z0 = 0.0f, x1 = 0.0f, z1 = 0.0f;
    bool overlaps(const GroundRect& r) const { return x0 < r.x1 && r.x0 < x1 && z0 < r.z1 && r.z0 < z1; }
    GroundRect joined(const GroundRect& r) const;
    friend bool operator==(const GroundRect&, const GroundRect&) = default;
};

// Decides what the minimap's picture of the still level holds, frame by frame, so that only
// the rest is drawn over it live. The picture shows the ground, the water and the scenery that
// stood where it was for two frames running when it was last drawn whole. A shown thing that
// moves or goes is painted out only where it lay: that patch is cleared and drawn again with
// whatever else of the picture lies there, and the thing is drawn live from then on. New
// ground or water, many things going at once, or, now and then, much drawn live draws it whole.
class StillPicture {
public:
    static constexpr int kRedrawFrames = 30;   // at most this often only to take in what is live
    static constexpr size_t kMostLive = 8;     // drawn live before that is worth it
    static constexpr size_t kMostPatches = 4;  // separate patches; more and it is drawn whole

    // One piece of scenery this frame: what tells it apart (a moved thing is a new one) and the
    // square it can cover seen from above.
    struct Scenery {
        uint64_t key = 0;
        GroundRect lies;
    };
    struct Plan {
        bool whole = false;               // draw all of it afresh
        std::vector<GroundRect> patches;  // else these, cleared and drawn with what it shows
    };

    // This frame's scenery (any order) and what tells its grounds and waters apart.
    const Plan& update(uint64_t setting, const std::vector<Scenery>& seen);
    // Whether the picture shows the scenery with `key` once this frame's plan is drawn.
    bool shows(uint64_t key) const;
    // The picture was lost or made anew: it holds nothing.
    void forget() { valid_ = false; }

private:
    Plan plan_;
    bool valid_ = false;
    uint64_t setting_ = 0;
    int age_ = 0;                 // frames since it was drawn whole
    std::vector<Scenery> kept_;   // sorted by key: what it shows
    std::vector<Scenery> now_;    // this frame's, sorted by key, each once
    std::vector<uint64_t> last_;  // the last frame's keys, sorted
    std::vector<Scenery> still_;
};

}  // namespace mf
